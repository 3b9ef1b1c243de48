#include "cli/run.h"

#include <algorithm>
#include <cerrno>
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
#include "decorators/scripted_keys.h"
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

std::string drawn_values(const tracer::run& run)
{
    std::string values;
    for (const std::int32_t v : run.drawn) {
        values += (values.empty() ? "" : ", ") + std::to_string(v);
    }
    return values;
}

page_facts page_of(const request& r, const tracer::run& run, const sheet& shown)
{
    const texts::language& w = run.words();
    return {w.code,          "seltrace: " + tracer::variant_name(run) + ", n = " + std::to_string(run.n),
            w.page_data,     drawn_values(run),
            w.page_selected, w.page_sorted,
            w.page_command,  repeat_command(r, run.settings.data.seed),
            shown.steps,     w.page_number,
            w.page_number_of};
}

}  // namespace

int run_batch(const request& r)
{
    tracer::run run = run_of(r);
    decorators::record_backend record(record_width(r));
    decorators::scripted_keys answers(record, record, r.answer_keys());
    console::start(answers, answers);
    try {
        tracer::run_dialogue(run);
    } catch (const decorators::record_backend::process_ended& e) {
        return e.status;
    }

    sheet shown{record.rows(), record.steps()};
    if (r.no_dialogue) {
        shown = without_dialogue(shown, run.words());
    }
    const page_facts page = page_of(r, run, shown);
    const std::string content = r.worksheet
                                    ? render_worksheet(shown, record.fill_attr(), format_of(r), page, run.words())
                                    : render(shown.rows, record.fill_attr(), format_of(r), page);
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
