/*
 * Turns one ended practice into the record kept of it: the learner's facts, the run's variant and
 * data, the answers and the score go into one value, stamped with the current time and the
 * program's version.
 */
#include "documents/practice_record.h"

#include <chrono>
#include <string>
#include <utility>

#ifndef SELTRACE_VERSION
#define SELTRACE_VERSION "0"
#endif

namespace documents {

classroom::practice_record record_of(const record_facts& facts, const tracer::run& run, const quiz::attempt& done,
                                     std::int64_t seconds)
{
    classroom::practice_record out;
    out.name = facts.name;
    const auto now = std::chrono::system_clock::now();
    out.time = classroom::utc_time(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    out.version = SELTRACE_VERSION;
    // A run without a variant is recorded as choice 0.
    out.variant = run.variant != nullptr ? run.variant->choice : 0;
    out.language = facts.language;
    out.values = run.drawn;
    out.seed = facts.seed;
    for (const quiz::answered& a : done.answers) {
        out.questions.push_back(quiz::record_of(a));
    }
    out.right = done.sc.right;
    out.answered = done.sc.answered;
    // With nothing asked, 0 >= 0 holds and the practice counts as finished.
    out.asked = done.sc.asked;
    // Finished: every question answered, though the learner left before the last step.
    out.finished = done.sc.answered >= done.sc.asked;
    out.seconds = seconds;
    return out;
}

}  // namespace documents
