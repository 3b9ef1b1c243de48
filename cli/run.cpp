#include "cli/run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/export.h"
#include "cli/output_file.h"
#include "console/layer.h"
#include "console/record_backend.h"
#include "console/scripted_keys.h"
#include "tracer/dialogue.h"
#include "tracer/settings.h"
#include "tracer/state.h"

namespace cli {
namespace {

constexpr int usual_width = 80;

void apply(const request& r)
{
    tracer::settings.words = r.words;
    tracer::settings.data = r.data;
    if (r.data.kind == tracer::data_kind::random && !r.seed_given) {
        tracer::settings.data.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
}

// Wide enough that no table row of the learner's own values wraps.
int record_width(const request& r)
{
    int widest = 2;
    for (const std::int32_t v : r.data.values) {
        widest = std::max(widest, tracer::number_width(v));
    }
    const int table_row = 11 + static_cast<int>(r.data.values.size()) * (widest + 3);
    return std::max(usual_width, table_row + 1);
}

bool write_standard_output(std::string_view content)
{
    std::fwrite(content.data(), 1, content.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

}  // namespace

void open_terminal(const request& r)
{
    apply(r);
    console::init_console();
    const std::string keys = r.answer_keys();
    if (!keys.empty()) {
        static console::scripted_keys answers(console::current_backend(), keys);
        console::start(answers);
    }
}

int run_batch(const request& r)
{
    apply(r);
    console::record_backend record(record_width(r));
    console::scripted_keys answers(record, r.answer_keys());
    console::start(answers);
    tracer::reset_state();
    try {
        tracer::run_dialogue();
    } catch (const console::record_backend::process_ended& e) {
        return e.status;
    }

    const page_facts page{r.words->code,
                          "seltrace: " + tracer::variant_name() + ", n = " + std::to_string(tracer::state.n)};
    const std::string content = render(record.rows(), record.fill_attr(), format_of(r), page);
    if (!r.output || *r.output == "-") {
        if (!write_standard_output(content)) {
            std::fprintf(stderr, "seltrace: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return 0;
    }
    const std::string failure = replace_file(*r.output, content);
    if (!failure.empty()) {
        std::fprintf(stderr, "seltrace: cannot write '%s': %s\n", r.output->c_str(), failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace cli
