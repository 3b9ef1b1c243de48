#include "cli/summary.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classroom/record_stream.h"
#include "classroom/summary.h"
#include "cli/output_file.h"
#include "cli/quote.h"
#include "cli/run.h"
#include "documents/summary_page.h"

namespace cli {
namespace {

constexpr int some_lines_skipped = 3;

// Each note on standard error as it comes, in the order of the files and
// their lines; the status they make.
class said final : public classroom::reading_notes {
public:
    explicit said(const request& r) : r_(r) {}
    int status() const { return status_; }

    void not_a_record(const std::string& file, std::size_t line) override
    {
        std::fprintf(stderr, "seltrace: %s:%zu: not a practice record, skipped\n", shown(file).c_str(), line);
        status_ = status_ == 0 ? some_lines_skipped : status_;
    }
    void cannot_read(const std::string& file, int error) override
    {
        std::fprintf(stderr, "seltrace: cannot read '%s': %s\n", shown(file).c_str(), std::strerror(error));
        status_ = 1;
    }
    void named_again(const std::string& file, const std::string& first) override
    {
        std::fprintf(stderr, "seltrace: '%s' is the file '%s' named before, read once\n", shown(file).c_str(),
                     shown(first).c_str());
    }

private:
    std::string shown(const std::string& file) const { return cli::quoted(file, r_.messages); }

    const request& r_;
    int status_ = 0;
};

// The threads and the block size that reading takes, for the tests that
// hold every choice to the same summary: SELTRACE_SUMMARY_THREADS=N,
// SELTRACE_SUMMARY_BLOCK=BYTES; anything else is left to the defaults.
classroom::reading_settings reading_settings()
{
    classroom::reading_settings s;
    const auto number = [](const char* name, unsigned long long most) -> unsigned long long {
        const char* text = std::getenv(name);
        if (text == nullptr || *text < '1' || *text > '9') {
            return 0;
        }
        char* end = nullptr;
        const unsigned long long n = std::strtoull(text, &end, 10);
        return *end == '\0' && n <= most ? n : 0;
    };
    if (const auto threads = number("SELTRACE_SUMMARY_THREADS", 256); threads > 0) {
        s.threads = static_cast<unsigned>(threads);
    }
    if (const auto block = number("SELTRACE_SUMMARY_BLOCK", std::size_t{1} << 30); block > 0) {
        s.block = static_cast<std::size_t>(block);
    }
    return s;
}

std::string rendered(const request& r, const classroom::class_summary& s)
{
    switch (format_of(r)) {
    case output_format::html: return documents::summary_page(s, *r.words);
    case output_format::csv: return classroom::summary_csv(s);
    default: return classroom::summary_text(s, *r.words);
    }
}

}  // namespace

int run_summary(const request& r)
{
    classroom::summary_builder builder;
    said notes(r);
    classroom::read_record_files(r.summary_files, builder, notes, reading_settings());
    const int status = notes.status();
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
