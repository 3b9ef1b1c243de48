/*
 * Turns a finished practice into one record line and appends it to the request's file.
 * keep_record() does nothing for a request without such a file; otherwise record_of() gathers the
 * facts, classroom::record_line() makes them a line, and a line the file does not take is handed
 * to the exit notes.
 */
#include "cli/practice_record.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "classroom/record.h"
#include "classroom/record_file.h"
#include "cli/exit_notes.h"
#include "cli/quote.h"

#ifndef SELTRACE_VERSION
#define SELTRACE_VERSION "0"
#endif

namespace cli {
namespace {

classroom::practice_record record_of(const request& r, const tracer::run& run, const quiz::sheet& done,
                                     std::int64_t seconds)
{
    classroom::practice_record out;
    out.name = r.name.value_or("");
    const auto now = std::chrono::system_clock::now();
    out.time = classroom::utc_time(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
    out.version = SELTRACE_VERSION;
    // A run without a variant is recorded as choice 0.
    out.variant = run.variant != nullptr ? run.variant->choice : 0;
    out.language = std::string(r.words->code);
    out.values = run.drawn;
    // A seed word is kept whatever the kind of data. Without one, only random data gets a seed,
    // wrapped to a signed 32-bit number: 4294967295 is kept as -1.
    if (r.seed_word) {
        out.seed = *r.seed_word;
    } else if (r.data.kind == tracer::data_kind::random) {
        // As --seed reads it back.
        out.seed =
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(run.settings.data.seed)));
    }
    for (const quiz::answered& a : done.answers) {
        out.questions.push_back(quiz::record_of(a));
    }
    out.right = done.sc.right;
    out.answered = done.sc.asked;
    out.asked = done.sc.questions;
    out.finished = done.finished;
    out.seconds = seconds;
    return out;
}

}  // namespace

void keep_record(const request& r, const tracer::run& run, const quiz::sheet& done, std::int64_t seconds)
{
    if (!r.record) {
        return;
    }
    const std::string line = classroom::record_line(record_of(r, run, done, seconds));
    const classroom::append_result result = classroom::append_record(*r.record, line);
    // The practice is over by now, so the note carries the line itself and the result is not lost.
    if (!result.written) {
        note_record_at_exit("seltrace: '" + cli::quoted(*r.record, r.messages) + "': " + result.reason +
                            "; the record follows on standard error\n" + line);
    }
}

}  // namespace cli
