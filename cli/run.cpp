#include "cli/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/export.h"
#include "cli/output_file.h"
#include "cli/quote.h"
#include "cli/sheet.h"
#include "cli/worksheet.h"
#include "console/binding.h"
#include "decorators/record_backend.h"
#include "decorators/record_tee.h"
#include "decorators/scripted_keys.h"
#include "quiz/quiz.h"
#include "tracer/dialogue.h"
#include "tracer/settings.h"
#include "tracer/state.h"
#include "tracer/table.h"
#include "tracer/trace.h"
#include "viewer/viewer.h"

namespace cli {
namespace {

constexpr int usual_width = 80;

void apply(const request& r)
{
    tracer::settings.words = r.words;
    tracer::settings.data = r.data;
    if (r.data.kind == tracer::data_kind::random && !r.seed_given) {
        // Below 2^31, so that --seed takes it back as it is shown.
        tracer::settings.data.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % (1ULL << 31);
    }
}

// Wide enough that no table row of the learner's own values wraps.
int record_width(const request& r)
{
    const auto cells = static_cast<std::int32_t>(r.data.values.size());
    return std::max(usual_width, tracer::table_columns(cells, tracer::value_width(r.data.values)) + 1);
}

// The seed apply() chose, for a run of random data given none.
std::optional<std::uint64_t> chosen_seed(const request& r)
{
    if (r.data.kind == tracer::data_kind::random && !r.seed_given) {
        return tracer::settings.data.seed;
    }
    return std::nullopt;
}

viewer::session session_of(const decorators::record_backend& record, const texts::language& words, int delay_ms,
                           std::optional<std::uint64_t> seed)
{
    const selection::variant& code = *tracer::state.variant;
    viewer::session s = viewer::make_session(record, code, words.viewer, delay_ms, tracer::sorted_values());
    s.chosen_seed = seed;
    return s;
}

// The data as drawn: the generator from its start again, as the dialogue
// drew them.
std::string drawn_values()
{
    console::reset_generator();
    tracer::fill_data(tracer::settings.data);
    std::string values;
    for (std::int32_t e = 1; e <= tracer::state.n; ++e) {
        values += (e > 1 ? ", " : "") + std::to_string(tracer::state.D[static_cast<std::size_t>(e)]);
    }
    return values;
}

page_facts page_of(const request& r, const sheet& run)
{
    const texts::language& w = *r.words;
    return {w.code,          "seltrace: " + tracer::variant_name() + ", n = " + std::to_string(tracer::state.n),
            w.page_data,     drawn_values(),
            w.page_selected, w.page_sorted,
            w.page_command,  repeat_command(r, tracer::settings.data.seed),
            run.steps,       w.page_number,
            w.page_number_of};
}

}  // namespace

bool write_standard_output(std::string_view content)
{
    std::fwrite(content.data(), 1, content.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// The trace goes to the terminal as in every run and into a record too,
// which the viewer shows at the final wait, before the wait goes on.
console::backend& with_viewer(console::backend& terminal, const request& r)
{
    static decorators::record_tee tee(terminal,
                                      [delay = r.delay_ms.value_or(0), &words = *r.words, seed = chosen_seed(r)](
                                          console::backend& screen, const decorators::record_backend& record) {
                                          viewer::show(screen, session_of(record, words, delay, seed));
                                      });
    return tee;
}

// As the viewer, asking before it shows; the score line then follows the
// plain run on the normal screen, at the final wait's cursor.
console::backend& with_quiz(console::backend& terminal, const request& r)
{
    static std::optional<quiz::score> score;
    static const texts::language& words = *r.words;
    static decorators::record_tee tee(
        terminal,
        [seed = chosen_seed(r)](console::backend& screen, const decorators::record_backend& record) {
            score = quiz::show(screen, session_of(record, words, 0, seed), words.practice);
        },
        [] {
            if (score) {
                quiz::write_score(*score, words.practice);
            }
        });
    return tee;
}

void open_terminal(const request& r)
{
    apply(r);
    console::init_console();
    console::backend* front = &console::current_backend();
    if (r.quiz) {
        front = &with_quiz(*front, r);
    } else if (r.step) {
        front = &with_viewer(*front, r);
    }
    if (r.count || r.choice) {
        static decorators::scripted_keys answers(*front, r.answer_keys());
        front = &answers;
    }
    if (front != &console::current_backend()) {
        console::start(*front);
    }
}

int run_batch(const request& r)
{
    apply(r);
    decorators::record_backend record(record_width(r));
    decorators::scripted_keys answers(record, r.answer_keys());
    console::start(answers);
    tracer::reset_state();
    try {
        tracer::run_dialogue();
    } catch (const decorators::record_backend::process_ended& e) {
        return e.status;
    }

    sheet run{record.rows(), record.steps()};
    if (r.no_dialogue) {
        run = without_dialogue(run, *r.words);
    }
    const page_facts page = page_of(r, run);
    const std::string content = r.worksheet ? render_worksheet(run, record.fill_attr(), format_of(r), page, *r.words)
                                            : render(run.rows, record.fill_attr(), format_of(r), page);
    if (!r.output || *r.output == "-") {
        if (!write_standard_output(content)) {
            std::fprintf(stderr, "seltrace: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    const std::string failure = replace_file(*r.output, content);
    if (!failure.empty()) {
        std::fprintf(stderr, "seltrace: cannot write '%s': %s\n", quoted(*r.output, r.messages).c_str(),
                     failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace cli
