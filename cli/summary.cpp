/*
 * Reads practice records from a list of files into one class summary and writes it as text, HTML
 * or CSV, or writes a row form built while reading. run_summary() sets up the builder, the
 * optional row writer and the notes, and has classroom::read_record_files() drive all three. Notes
 * pass through named_as, which swaps paths for source names, to said, which prints them and
 * settles the exit status. That status is returned after the output, unless the exercise is not
 * found or writing fails, which gives 1.
 */
#include "cli/summary.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "classroom/record_stream.h"
#include "classroom/summary.h"
#include "cli/quote.h"
#include "cli/run.h"
#include "documents/summary_page.h"

namespace cli {
namespace {

// The exit status when lines were skipped but every file could be read.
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
        // Set only from 0, so a skipped line does not hide an unreadable file: whichever comes
        // first, the two together end as 1.
        status_ = status_ == 0 ? some_lines_skipped : status_;
    }
    void cannot_read(const std::string& file, int error) override
    {
        std::fprintf(stderr, "seltrace: cannot read '%s': %s\n", shown(file).c_str(), std::strerror(error));
        status_ = 1;
    }
    void named_again(const std::string& file, const std::string& first) override
    {
        // A file named twice is told but leaves the status as it is.
        std::fprintf(stderr, "seltrace: '%s' is the file '%s' named before, read once\n", shown(file).c_str(),
                     shown(first).c_str());
    }

private:
    std::string shown(const std::string& file) const { return cli::quoted(file, r_.messages); }

    const request& r_;
    int status_ = 0;
};

// The notes with each file named as its source names it, where a page
// that holds the files' bytes reads them from paths of its own.
class named_as final : public classroom::reading_notes {
public:
    named_as(classroom::reading_notes& to, const std::vector<summary_source>& sources) : to_(to), sources_(sources) {}

    void not_a_record(const std::string& file, std::size_t line) override { to_.not_a_record(name_of(file), line); }
    void cannot_read(const std::string& file, int error) override { to_.cannot_read(name_of(file), error); }
    void named_again(const std::string& file, const std::string& first) override
    {
        to_.named_again(name_of(file), name_of(first));
    }

private:
    const std::string& name_of(const std::string& path) const
    {
        // The first source with this path gives the name; a path that no source has is shown as it
        // stands.
        const auto found =
            std::find_if(sources_.begin(), sources_.end(), [&](const summary_source& s) { return s.path == path; });
        return found == sources_.end() ? path : found->name;
    }

    classroom::reading_notes& to_;
    const std::vector<summary_source>& sources_;
};

// The threads and the block size that reading takes, for the tests that
// hold every choice to the same summary: SELTRACE_SUMMARY_THREADS=N,
// SELTRACE_SUMMARY_BLOCK=BYTES; anything else is left to the defaults.
classroom::reading_settings reading_settings()
{
    classroom::reading_settings s;
    const auto number = [](const char* name, unsigned long long most) -> unsigned long long {
        const char* text = std::getenv(name);
        // strtoull() would take leading blanks and a sign, so the first character must be 1 to 9.
        // This also turns away 0, which stands for "not set" here.
        if (text == nullptr || *text < '1' || *text > '9') {
            return 0;
        }
        char* end = nullptr;
        const unsigned long long n = std::strtoull(text, &end, 10);
        // The whole text must be a number within the limit: "64k" stops at the k and gives 0, as
        // does 257 for threads. A number too large for the type comes back as the largest value,
        // which is over either limit.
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

// Takes a language it does not use, so that it fits the table's function pointer.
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
    // The table is searched by format, so the order of its entries does not matter.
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
        // Counted before the exercise is tested, so a run keeps its number among all of that
        // name's runs: if only the first and third match, the rows say 1 and 3. Records with the
        // same name share one count.
        const int run = ++runs_[record.name];
        if (r_.exercise && !classroom::exercise_named(e, *r_.exercise)) {
            return;
        }
        text_ += classroom::question_rows(record, run);
        // Tested after a whole record is added, so a record's rows are not split between writes
        // and a block may run over 65536 bytes. For a file nothing is flushed here, and text()
        // ends up holding everything.
        if (to_standard_output_ && text_.size() >= block) {
            flush();
        }
    }
    bool flush()
    {
        // After one failure nothing more is written, yet the text is still cleared, so memory does
        // not grow while reading goes on. The failure is kept, and the last flush reports it.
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
    std::vector<summary_source> sources;
    // Files named on the command line are read from the very path they are shown by.
    for (const std::string& name : r.summary_files) {
        sources.push_back({name, name});
    }
    return run_summary(r, sources);
}

int run_summary(const request& r, const std::vector<summary_source>& sources)
{
    classroom::summary_builder builder;
    std::optional<question_rows> rows;
    if (r.question_rows) {
        rows.emplace(r);
        // Set before reading starts, since the rows are made from the records as they pass.
        builder.watch(
            [&](const classroom::practice_record& record, const classroom::exercise_row& e) { rows->take(record, e); });
    }
    said notes(r);
    named_as shown(notes, sources);
    std::vector<std::string> paths;
    for (const summary_source& source : sources) {
        paths.push_back(source.path);
    }
    // The reader knows only the paths; shown turns them back into the sources' names in each note.
    classroom::read_record_files(paths, builder, shown, reading_settings());
    // Valid only after reading, when every note has come. Skipped lines and unreadable files do
    // not stop the output: what could be read is still summed up.
    const int status = notes.status();
    const classroom::class_summary summary = builder.result(r.exercise.value_or(""));
    // Tested before the last flush or the writing of a file, so an unknown exercise returns
    // without sending out the text still held.
    if (r.exercise && std::none_of(summary.exercises.begin(), summary.exercises.end(),
                                   [](const classroom::exercise_row& e) { return e.shown; })) {
        std::fprintf(stderr, "seltrace: no exercise '%s' in the records (%zu exercises: --exercise=1 to %zu)\n",
                     cli::quoted(*r.exercise, r.messages).c_str(), summary.exercises.size(), summary.exercises.size());
        return 1;
    }
    // Earlier blocks may already be out, so only the rest is flushed here; rows for a file go
    // through write_output() below in one piece.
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
