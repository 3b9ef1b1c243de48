#include "documents/practice_record.h"

#include <chrono>
#include <string>

#include "stream/cp437.h"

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
    out.variant = run.variant != nullptr ? run.variant->choice : 0;
    out.language = facts.language;
    out.values = run.drawn;
    out.seed = facts.seed;
    for (const quiz::answered& a : done.answers) {
        // The question's words as the learner read them, in UTF-8.
        out.questions.push_back({static_cast<int>(a.step), a.kind == quiz::ask::outcome, stream::console_utf8(a.asked),
                                 a.expected, a.given, a.right, std::string(quiz::slip_id(a.kind_of_slip))});
    }
    out.right = done.sc.right;
    out.answered = done.sc.answered;
    out.asked = done.sc.asked;
    // Finished: every question answered, though the learner left before the last step.
    out.finished = done.sc.answered >= done.sc.asked;
    out.seconds = seconds;
    return out;
}

}  // namespace documents
