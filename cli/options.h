// The command line: what a run is asked to do, read with getopt_long.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/lists.h"
#include "stream/charset.h"
#include "texts/names.h"
#include "tracer/data.h"

namespace cli {

struct request {
    enum class action { run, help, version, usage_error };
    action what = action::run;
    std::string error;  // usage_error: what is wrong, without the program's name

    const texts::language* words = &texts::indonesian;
    tracer::data_plan data;
    bool seed_given = false;
    // The seed as a word (a learner's name or number), which the data's
    // seed is the hash of; none for a seed given as a number.
    std::optional<std::string> seed_word;
    // The answers as they are typed at their prompts.
    std::optional<std::string> count;
    std::optional<std::string> choice;
    std::optional<std::string> output;  // a file, or "-" for standard output
    std::optional<output_format> format;
    // The trace shown step by step once it is done; with a delay the steps
    // play by themselves, one every delay_ms milliseconds.
    bool step = false;
    std::optional<int> delay_ms;
    // Practice mode: the viewer, each comparison and swap asked before it
    // shows, and the score at the end.
    bool quiz = false;
    // The set the messages are read in, which decides what of an argument
    // they spell out.
    stream::charset messages = stream::charset::utf8;
    // A worksheet with its answer key, written to the output file.
    bool worksheet = false;
    // The prompts and the menu left out of a run written out.
    bool no_dialogue = false;
    // With --quiz: the file the practice record is appended to, and the
    // learner's name in it.
    std::optional<std::string> record;
    std::optional<std::string> name;
    // With --worksheet: the answer key written to a file of its own.
    std::optional<std::string> key;
    // A class summary of record files instead of a run ("-" standard input),
    // of every exercise or of the one named; as CSV, one row a learner or
    // one row a question.
    bool summary = false;
    std::vector<std::string> summary_files;
    std::optional<std::string> exercise;
    bool question_rows = false;

    // The run ends in the viewer, stepped through or practised.
    bool viewing() const { return step || quiz; }

    // A count or values, and a choice: nothing is left to ask.
    bool answers_complete() const { return count.has_value() && choice.has_value(); }
    // The keys that answer the count and the choice, each ended by Enter;
    // none for an entry left to the keyboard.
    std::vector<std::optional<std::string>> answer_keys() const;
};

// argv[0] is the program's name and is not read. Messages quote arguments
// for a terminal that shows the set `messages`.
request parse(int argc, char* const* argv, stream::charset messages = stream::charset::utf8);

// Whether the run needs no terminal: every answer given, and the output a
// file or a standard output that is not a terminal. Usage errors that
// depend on it are set on r.
bool decide_batch(request& r, bool stdout_is_terminal);

// --step and --quiz want a terminal to show the steps on. Sets the usage
// error when there is none.
void require_terminal(request& r, bool terminal_available);

// The format of a batch run: the one asked for, else from the file's
// extension (.html/.htm html, .ans ansi), else text.
output_format format_of(const request& r);

// The command line, each word quoted for a POSIX shell where it needs it,
// that gives the same run again: the same answers, language, data, format
// and output, random data from `seed` (or from the seed's word).
std::string repeat_command(const request& r, std::uint64_t seed);

std::string help_text();
std::string version_text();
// "seltrace: <error>. Try 'seltrace --help'." and a line end.
std::string usage_error_line(const request& r);

}  // namespace cli
