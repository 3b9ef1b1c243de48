#include "cli/summary.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "classroom/summary.h"
#include "cli/output_file.h"
#include "cli/quote.h"
#include "cli/run.h"
#include "documents/summary_page.h"

namespace cli {
namespace {

constexpr int some_lines_skipped = 3;

// The whole of a file read in blocks through stdio: the program links no
// C++ streams, whose locale tables the web edition would carry too.
std::string whole(std::FILE* in)
{
    std::string text;
    char chunk[1 << 16];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, in)) > 0;) {
        text.append(chunk, got);
    }
    return text;
}

std::string csv_of(const classroom::class_summary& s, const texts::language&) { return classroom::summary_csv(s); }

struct summary_writer {
    output_format format;
    std::string (*write)(const classroom::class_summary& s, const texts::language& words);
};
constexpr std::array<summary_writer, 3> summary_writers{{
    {output_format::text, classroom::summary_text},
    {output_format::html, documents::summary_page},
    {output_format::csv, csv_of},
}};
static_assert(one_writer_each(&format_name::summary, summary_writers), "a writer for each format of the summary");

std::string rendered(const request& r, const classroom::class_summary& s)
{
    for (const summary_writer& w : summary_writers) {
        if (w.format == format_of(r)) {
            return w.write(s, *r.words);
        }
    }
    return {};
}

}  // namespace

int run_summary(const request& r)
{
    classroom::summary_builder builder;
    int status = 0;
    for (const std::string& name : r.summary_files) {
        std::vector<classroom::bad_line> bad;
        if (name == "-") {
            bad = classroom::read_records(whole(stdin), "-", builder);
        } else {
            const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), std::fclose);
            if (!in) {
                std::fprintf(stderr, "seltrace: cannot read '%s': %s\n", cli::quoted(name, r.messages).c_str(),
                             std::strerror(errno));
                status = 1;
                continue;
            }
            bad = classroom::read_records(whole(in.get()), name, builder);
        }
        for (const classroom::bad_line& b : bad) {
            std::fprintf(stderr, "seltrace: %s:%zu: not a practice record, skipped\n",
                         cli::quoted(b.file, r.messages).c_str(), b.line);
        }
        if (!bad.empty() && status == 0) {
            status = some_lines_skipped;
        }
    }
    const std::string content = rendered(r, builder.result());
    if (!r.output || *r.output == "-") {
        if (!write_standard_output(content)) {
            std::fprintf(stderr, "seltrace: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return status;
    }
    const std::string failure = replace_file(*r.output, content);
    if (!failure.empty()) {
        std::fprintf(stderr, "seltrace: cannot write '%s': %s\n", cli::quoted(*r.output, r.messages).c_str(),
                     failure.c_str());
        return 1;
    }
    return status;
}

}  // namespace cli
