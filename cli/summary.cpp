#include "cli/summary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

#include "classroom/summary.h"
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

// The long form's rows, written as the records are read: to standard
// output a block at a time; to a file once whole, as every file is.
class question_rows {
public:
    explicit question_rows(const request& r) : r_(r), to_standard_output_(!r.output || *r.output == "-")
    {
        text_ = classroom::question_rows_head();
    }
    void take(const classroom::practice_record& record, const classroom::exercise_row& e)
    {
        const int run = ++runs_[record.name];
        if (r_.exercise && !classroom::exercise_named(e, *r_.exercise)) {
            return;
        }
        text_ += classroom::question_rows(record, run);
        if (to_standard_output_ && text_.size() >= block) {
            flush();
        }
    }
    bool flush()
    {
        failed_ = failed_ || !write_standard_output(text_);
        text_.clear();
        return !failed_;
    }
    bool to_standard_output() const { return to_standard_output_; }
    const std::string& text() const { return text_; }

private:
    static constexpr std::size_t block = 1 << 16;
    const request& r_;
    bool to_standard_output_;
    bool failed_ = false;
    std::string text_;
    std::map<std::string, int> runs_;
};

}  // namespace

int run_summary(const request& r)
{
    classroom::summary_builder builder;
    std::optional<question_rows> rows;
    if (r.question_rows) {
        rows.emplace(r);
        builder.watch(
            [&](const classroom::practice_record& record, const classroom::exercise_row& e) { rows->take(record, e); });
    }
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
    const classroom::class_summary summary = builder.result(r.exercise.value_or(""));
    if (r.exercise && std::none_of(summary.exercises.begin(), summary.exercises.end(),
                                   [](const classroom::exercise_row& e) { return e.shown; })) {
        std::fprintf(stderr, "seltrace: no exercise '%s' in the records (%zu exercises: --exercise=1 to %zu)\n",
                     cli::quoted(*r.exercise, r.messages).c_str(), summary.exercises.size(), summary.exercises.size());
        return 1;
    }
    if (rows && rows->to_standard_output()) {
        if (!rows->flush()) {
            std::fprintf(stderr, "seltrace: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return status;
    }
    return write_output(r, rows ? rows->text() : rendered(r, summary), status);
}

}  // namespace cli
