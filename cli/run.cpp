/*
 * Sets up a run from a request and stacks the layers it needs on the open terminal. run_of()
 * settles language, data and seed; terminal_run then opens the console and, as asked, puts a
 * recording tee over it for practice or the viewer, and scripted keys over that. The tee's
 * callbacks turn the record into a viewer session, and after practice they keep the score, append
 * the record and write the review.
 */
#include "cli/run.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "classroom/record.h"
#include "classroom/record_file.h"
#include "cli/exit_notes.h"
#include "cli/quote.h"
#include "console/binding.h"
#include "decorators/record_backend.h"
#include "decorators/record_tee.h"
#include "decorators/scripted_keys.h"
#include "documents/practice_record.h"
#include "quiz/quiz.h"
#include "quiz/review.h"
#include "texts/language.h"
#include "tracer/dialogue.h"
#include "tracer/run.h"
#include "tracer/table.h"
#include "tracer/trace.h"
#include "viewer/viewer.h"

namespace cli {
namespace {

// The seed run_of() chose, for a run of random data given none.
std::optional<std::uint64_t> chosen_seed(const request& r, const tracer::run& run)
{
    // Empty when the data is not random or the request brought its own seed: nothing was chosen
    // that the user would need to be told.
    if (r.data.kind == tracer::data_kind::random && !r.seed_given) {
        return run.settings.data.seed;
    }
    return std::nullopt;
}

// The run's record after its trace, as the viewer and practice mode show it.
viewer::session session_of(const decorators::record_backend& record, const tracer::run& run, int delay_ms,
                           std::optional<std::uint64_t> seed, std::string_view seed_word)
{
    // The variant is dereferenced without a test, so a session may be made only once the run has
    // one.
    viewer::session s =
        viewer::make_session(record.recorded(), *run.variant, run.words().viewer, delay_ms, run.values());
    s.chosen_seed = seed;
    s.seed_word = std::string(seed_word);
    return s;
}

// The record of a practice that ended, appended to the request's file; a
// file that does not take it gets it said on standard error at exit.
void keep_record(const request& r, const tracer::run& run, const quiz::attempt& done, std::int64_t seconds)
{
    if (!r.record) {
        return;
    }
    documents::record_facts facts{r.name.value_or(""), std::string(r.words->code), {}};
    if (r.seed_word) {
        facts.seed = *r.seed_word;
    } else if (r.data.kind == tracer::data_kind::random) {
        // As --seed reads it back.
        facts.seed =
            static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(run.settings.data.seed)));
    }
    const std::string line = classroom::record_line(documents::record_of(facts, run, done, seconds));
    const classroom::append_result result = classroom::append_record(*r.record, line);
    if (!result.written) {
        note_record_at_exit("seltrace: '" + quoted(*r.record, r.messages) + "': " + result.reason +
                            "; the record follows on standard error\n" + line);
    }
}

}  // namespace

tracer::run run_of(const request& r)
{
    tracer::run run;
    run.settings.words = r.words;
    run.settings.data = r.data;
    if (r.data.kind == tracer::data_kind::random && !r.seed_given) {
        // The remainder keeps the clock's count within 0 to 2^31 - 1: a count of 2^31 + 5 gives
        // seed 5.
        run.settings.data.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % (1ULL << 31);
    }
    return run;
}

bool write_standard_output(std::string_view content)
{
    std::fwrite(content.data(), 1, content.size(), stdout);
    // The flush brings out errors that buffering would hide until later, and ferror() also reports
    // one left by an earlier write to the stream.
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// The member run is declared before seed_, so it is complete when chosen_seed() reads it. The
// callbacks set here keep this and a reference to r, so the request must outlive the object, and
// the object must stay where it is.
terminal_run::terminal_run(const request& r, void (*open_console)()) : run(run_of(r)), seed_(chosen_seed(r, run))
{
    // The notes' turn at exit comes after the terminal's hand-back; the
    // seed only once there is a terminal to run on.
    note_at_exit(std::nullopt, r.messages);
    open_console();
    note_at_exit(seed_, r.messages);
    // These two name the outermost layer so far; each layer added below wraps them and then takes
    // their place.
    console::backend* front = &console::current_backend();
    console::run_observer* events = &console::current_observer();
    // Practice is tested first, so a request with both quiz and step set gets practice.
    if (r.quiz) {
        tee_.emplace(
            *front, *events,
            [this, &r](console::backend& screen, console::run_observer& shown,
                       const decorators::record_backend& record) {
                const auto started = std::chrono::steady_clock::now();
                const viewer::session s = session_of(record, run, 0, seed_, r.seed_word.value_or(""));
                const std::optional<quiz::attempt> done = quiz::practise(screen, shown, s, run.words().practice);
                // Practice without a result leaves score_ empty, so no record is appended and the
                // second callback writes nothing.
                if (!done) {
                    return;
                }
                score_ = done->sc;
                review_ = done->review;
                // Taken from the steady clock, so a change of the system time during practice does
                // not count. The cast drops fractions: 59.9 seconds are recorded as 59.
                const auto spent = std::chrono::steady_clock::now() - started;
                keep_record(r, run, *done, std::chrono::duration_cast<std::chrono::seconds>(spent).count());
            },
            [this] {
                if (score_) {
                    quiz::write_review(*score_, review_, run.words().practice);
                }
            });
    } else if (r.step) {
        tee_.emplace(*front, *events,
                     [this, &r, delay = r.delay_ms.value_or(0)](console::backend& screen, console::run_observer& shown,
                                                                const decorators::record_backend& record) {
                         viewer::show(screen, shown, session_of(record, run, delay, seed_, r.seed_word.value_or("")));
                     });
    }
    if (tee_) {
        front = &*tee_;
        events = &*tee_;
    }
    // Put on last, so the scripted keys sit outside the tee and the tee is the front they are
    // given.
    if (r.count || r.choice) {
        answers_.emplace(*front, *events, r.answer_keys());
        front = &*answers_;
        events = &*answers_;
    }
    // With no layer added, front is still the backend that open_console() left current, and
    // nothing has to be started anew.
    if (front != &console::current_backend()) {
        console::start(*front, *events);
    }
}

}  // namespace cli
