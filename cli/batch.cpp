/*
 * Runs the whole dialogue with no terminal: scripted keys answer it, a recording back end keeps
 * the rows, and the result goes out as a plain document, a worksheet with its answers, or a key
 * and a sheet apart. Nothing is written until the dialogue has ended normally, and the exit status
 * comes from the dialogue or from the write.
 */
#include <algorithm>
#include <string>

#include "cli/output_file.h"
#include "cli/run.h"
#include "console/binding.h"
#include "decorators/record_backend.h"
#include "decorators/scripted_keys.h"
#include "documents/export.h"
#include "documents/sheet.h"
#include "documents/worksheet.h"
#include "selection/table_layout.h"
#include "tracer/dialogue.h"
#include "tracer/run.h"

namespace cli {
namespace {

// Wide enough that no table row of the learner's own values wraps.
int record_width(const request& r)
{
    constexpr int usual_width = 80;
    const auto cells = static_cast<std::int32_t>(r.data.values.size());
    const selection::table_layout usual{.width = selection::value_width(r.data.values)};
    return std::max(usual_width, selection::row_columns(usual, cells) + 1);
}

}  // namespace

int run_batch(const request& r)
{
    tracer::run run = run_of(r);
    decorators::record_backend record(record_width(r));
    decorators::scripted_keys answers(record, record, r.answer_keys());
    console::start(answers, answers);
    try {
        // A run that ends early arrives here as an exception; its status is returned and the rows
        // recorded so far are dropped.
        tracer::run_dialogue(run);
    } catch (const console::process_ended& e) {
        return e.status;
    }

    console::recorded_run shown = record.recorded();
    if (r.no_dialogue) {
        shown = documents::without_dialogue(shown, run.words());
    }
    // The steps are taken after the dialogue is cut, so they belong to the same recording as the
    // rows rendered.
    const documents::page_facts page = documents::page_of(run, repeat_command(r, run.settings.data.seed), shown.steps);
    if (!r.worksheet) {
        return write_output(r, documents::render(shown.rows, record.fill_attr(), format_of(r), page));
    }
    // The seed as the learner's data came from it: the word, or the number.
    const std::string seed =
        r.seed_word ? *r.seed_word
        : r.data.kind == tracer::data_kind::random
            ? std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(run.settings.data.seed)))
            : std::string();
    const documents::sheet_owner owner{r.name.value_or(""), seed};
    if (!r.key) {
        return write_output(
            r, documents::render_worksheet(shown, record.fill_attr(), format_of(r), page, run.words(), owner));
    }
    // The key first: a sheet is never handed out without its key kept.
    request key_request = r;
    // Only the destination differs in the copy, so the key comes out in the sheet's format.
    key_request.output = r.key;
    const int key_status = write_output(
        key_request, documents::render_key_only(shown, record.fill_attr(), format_of(r), page, run.words()));
    // A key that could not be written ends the run before the sheet is begun; a sheet that fails
    // later leaves the key already written.
    if (key_status != 0) {
        return key_status;
    }
    return write_output(
        r, documents::render_sheet_only(shown, record.fill_attr(), format_of(r), page, run.words(), owner));
}

}  // namespace cli
