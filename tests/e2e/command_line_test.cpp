// The command line of the real program: help, version and usage errors that
// leave the terminal untouched, batch runs with no terminal anywhere, output
// files written whole, and answers and own values on the terminal.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef SELTRACE_VERSION
#error "the tests need the project's version"
#endif

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The program's own arguments come first, so element 0 stays the path to run; two tests below take
// the path from with_args({})[0].
std::vector<std::string> with_args(const std::vector<std::string>& args)
{
    auto argv = seltrace_argv();
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Puts a blank before each argument once there is text, so {"-n", "3"} gives "-n 3". Nothing is
// quoted: the result is for test names and failure messages, not for a shell.
std::string join(const std::vector<std::string>& args)
{
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + a;
    return out;
}

// --- help, version and usage errors -----------------------------------------

struct argument_case {
    std::vector<std::string> args;
    // The exit code: 0 for help and version, 2 for a usage error.
    int status;
    std::string standard_error;   // whole
    // Compared with its newline still on; empty when nothing may be printed there.
    std::string standard_output;  // its first line
};

// GoogleTest finds this by the argument's type and prints the command line where it would
// otherwise dump the bytes of the struct.
void PrintTo(const argument_case& c, std::ostream* os) { *os << "'" << join(c.args) << "'"; }

class arguments : public ::testing::TestWithParam<argument_case> {};

// Keeps the newline, so a line that was cut short does not pass for a whole one. On empty output
// find gives npos, npos + 1 wraps to 0 and the result is empty.
std::string first_line(const std::string& s) { return s.substr(0, s.find('\n') + 1); }

// The tail shared by the usage messages, with the full stop that closes the problem before it.
const std::string try_help = ". Try 'seltrace --help'.\n";

TEST_P(arguments, status_messages_and_not_a_byte_to_the_terminal)
{
    const auto& c = GetParam();
    pty_terminal term(25, 80);
    launch_options o;
    // With standard output in a file, bytes that still reach the terminal were written to it
    // directly, which is what the check of raw_output looks for.
    o.output = output_to::file;
    term.start(with_args(c.args), o);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, c.status) << term.status().describe();
    EXPECT_EQ(term.stderr_text(), c.standard_error);
    EXPECT_EQ(first_line(term.stdout_file_text()), c.standard_output);
    EXPECT_EQ(term.raw_output(), "");
    // The settings are compared as well as the output, since a program can switch echo or line
    // mode without writing a byte.
    EXPECT_TRUE(same_termios(term.termios_before(), term.termios_now()));
}

// Builds a case for a refused command line. For "unknown option '-x'" the whole of standard error
// is "seltrace: unknown option '-x'. Try 'seltrace --help'." and a newline, with standard output
// empty and status 2.
argument_case usage(std::vector<std::string> args, std::string problem)
{
    return {std::move(args), 2, "seltrace: " + problem + try_help, ""};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    table, arguments,
    ::testing::Values(
        argument_case{{"--help"}, 0, "", "Usage: seltrace [OPTION]... [VALUE]...\n"},
        argument_case{{"-h"}, 0, "", "Usage: seltrace [OPTION]... [VALUE]...\n"},
        argument_case{{"-n", "3", "--help"}, 0, "", "Usage: seltrace [OPTION]... [VALUE]...\n"},
        argument_case{{"--version"}, 0, "", "seltrace " SELTRACE_VERSION "\n"},
        argument_case{{"-V"}, 0, "", "seltrace " SELTRACE_VERSION "\n"},
        usage({"--colour"}, "unknown option '--colour'"),
        usage({"-x"}, "unknown option '-x'"),
        usage({"--help=all"}, "option '--help' takes no value"),
        // '-' and a digit, '$' or '%' is a value, so a bad one is a bad value.
        usage({"3", "-5x"}, "'-5x' is not a number"),
        usage({"3", "-$"}, "'-$' is not a number"),
        usage({"3", "-%2"}, "'-%2' is not a number"),
        usage({"-n"}, "option '--count' needs a value"),
        usage({"--choice"}, "option '--choice' needs a value"),
        usage({"--count=12abc"}, "'12abc' is not a number (--count)"),
        usage({"-c", "3.5"}, "'3.5' is not a number (--choice)"),
        usage({"-n", ""}, "'' is not a number (--count)"),
        usage({"5", "x7"}, "'x7' is not a number"),
        usage({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"},
              "at most 12 values, and '13' is a 13th"),
        usage({"-n", "3", "4", "5"}, "--count and values can't go together"),
        usage({"--data=sorted", "4", "5"}, "--data and values can't go together"),
        usage({"--lang=fr"}, "unknown language 'fr' (id or en)"),
        usage({"-f", "pdf", "-n", "3", "-c", "1"}, "unknown format 'pdf' (text, ansi or html)"),
        usage({"--data=shuffled"}, "unknown kind of data 'shuffled' (sorted, reversed, equal or random)"),
        usage({"--seed=7"}, "--seed goes with --data=random"),
        usage({"--data=random", "--seed="}, "--seed needs a number or a word, not ''"),
        usage({"--data=random", "--seed=a\tb"}, "--seed takes a word without control characters, not 'a\\011b'"),
        usage({"--record=class.jsonl", "-n", "3"}, "--record goes with --quiz"),
        usage({"--quiz", "--name=Ani"}, "--name goes with --record or --worksheet"),
        usage({"--key=key.html", "-n", "3", "-c", "1", "-o", "run.html"}, "--key goes with --worksheet"),
        usage({"--exercise=1", "-n", "3"}, "--exercise goes with --summary"),
        usage({"--questions"}, "--questions goes with --summary"),
        usage({"--summary", "--questions", "class.jsonl"}, "--questions writes CSV: with -f csv or -o FILE.csv"),
        usage({"--summary", "--exercise= ", "class.jsonl"}, "--exercise needs a number of the list, a seed or values"),
        usage({"--summary"}, "--summary needs record files ('-' for standard input)"),
        usage({"--summary", "-n", "3", "class.jsonl"}, "--summary takes record files and -o, -f, -l, --exercise, --questions, no options of a run"),
        usage({"--summary", "-f", "ansi", "class.jsonl"}, "--summary writes text, html or csv, not ansi"),
        usage({"-f", "csv", "-n", "3", "-c", "1"}, "unknown format 'csv' (text, ansi or html); csv is for --summary"),
        usage({"-o", "run.txt", "-n", "3"}, "--output needs every answer: --count or values, and --choice"),
        usage({"-o", ""}, "--output needs a file name"),
        usage({"--worksheet", "-n", "3", "-c", "1"}, "--worksheet needs --output=FILE"),
        usage({"--worksheet=yes"}, "option '--worksheet' takes no value"),
        usage({"--worksheet", "-o", "sheet.txt", "-n", "3", "-c", "1", "--step"},
              "--step can't go with --worksheet, which is written out"),
        usage({"--worksheet", "-o", "sheet.txt", "-n", "3", "-c", "1", "--quiz"},
              "--quiz can't go with --worksheet, which is written out"),
        usage({"--worksheet", "-o", "sheet.ans", "-n", "3", "-c", "1"},
              "--worksheet is written as text or html, not ansi"),
        usage({"--worksheet", "-f", "ansi", "-o", "sheet.txt", "-n", "3", "-c", "1"},
              "--worksheet is written as text or html, not ansi"),
        usage({"--no-dialogue", "-n", "3"},
              "--no-dialogue needs --output or a standard output that is not a terminal, and every answer"),
        // Abbreviations that more than one long option begins with.
        usage({"--c=3"}, "option '--c' is ambiguous: --count, --choice"),
        usage({"--d=3"}, "option '--d' is ambiguous: --data, --delay"),
        usage({"--s"}, "option '--s' is ambiguous: --seed, --step, --summary")));
// clang-format on

// --- messages on a terminal that is not UTF-8 ---------------------------------

// Bytes that are UTF-8 (U+00DB) and, read one at a time by an 8-bit
// terminal, CSI 2 J and CSI H: a cleared screen.
const std::string csi_in_utf8 = "\xc3\x9b"
                                "2J\xc3\x9b"
                                "H";

struct eight_bit_case {
    const char* name;
    std::vector<std::string> args;
    // 2 when the command line itself is refused, 1 when the run's file can't be written.
    int status;
};

void PrintTo(const eight_bit_case& c, std::ostream* os) { *os << c.name; }

// Each case gets the same awkward bytes into a message by another way: as a count, a language, a
// value and a file name.
class eight_bit_messages : public ::testing::TestWithParam<eight_bit_case> {};

TEST_P(eight_bit_messages, spell_out_every_byte_from_0x80_up)
{
    const auto& c = GetParam();
    // The C locale, an 8-bit set chosen, and a locale named for one.
    for (const char* setting : {"LC_ALL=C", "SELTRACE_CHARSET=latin-1", "LC_ALL=de_DE.ISO-8859-15"}) {
        SCOPED_TRACE(setting);
        pty_terminal term(25, 80);
        launch_options o;
        o.output = output_to::file;
        // The emulator reads one byte a character here, as such a terminal would.
        o.utf8 = false;
        o.environment = {setting};
        term.start(with_args(c.args), o);
        ASSERT_TRUE(term.wait_for_exit());
        EXPECT_EQ(term.status().code, c.status) << term.stderr_text();
        const std::string& err = term.stderr_text();
        // The cast matters where char is signed: 0xC3 would be negative there and compare below
        // 0x80.
        EXPECT_EQ(std::count_if(err.begin(), err.end(), [](char b) { return static_cast<unsigned char>(b) >= 0x80; }),
                  0)
            << err;
        // The bytes must be spelled out, not dropped: 0xC3 is 303 in octal and 0x9B is 233, and
        // the plain characters between them stay as they are.
        EXPECT_NE(err.find("\\303\\233"
                           "2J\\303\\233"
                           "H"),
                  std::string::npos)
            << err;
        EXPECT_EQ(term.raw_output(), "");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    table, eight_bit_messages,
    ::testing::Values(
        eight_bit_case{"count", {"-n", csi_in_utf8}, 2},
        eight_bit_case{"lang", {"--lang=" + csi_in_utf8}, 2},
        eight_bit_case{"value", {"3", csi_in_utf8}, 2},
        eight_bit_case{"cannot_write", {"-n", "3", "-c", "1", "-o", "/nonexistent-" + csi_in_utf8 + "/run.txt"}, 1}));
// clang-format on

// --- batch runs --------------------------------------------------------------

// The run's rows as the text format gives them: from the count prompt to the
// sorted table, no blanks at a row's end.
std::string expected_text(const run_entries& entries)
{
    // The model's rows include blank ones above the count prompt, which the text format leaves
    // out; they go here so that the two can be compared byte for byte.
    auto lines = expected_run(entries);
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    std::string out;
    for (const auto& l : lines) out += text_of(l) + "\n";
    return out;
}

struct batch_case {
    const char* name;
    // Given after the program's name, with nothing typed later, so they must answer both the count
    // and the choice.
    std::vector<std::string> args;
    // What the model needs to draw the same run: each answer as text and as the number it stands
    // for, then own values and the language where they differ from the usual ones.
    run_entries entries;
};

void PrintTo(const batch_case& c, std::ostream* os) { *os << c.name; }

// With no terminal anywhere: no controlling terminal, keys from the null
// device, output to a file.
pty_terminal& run_without_terminal(pty_terminal& term, const std::vector<std::string>& args)
{
    launch_options o;
    // The null device is at its end from the first read, so a program that did ask for a key would
    // get none instead of hanging the test.
    o.input = input_from::null_device;
    o.output = output_to::file;
    // Standard output in a file is not enough: with a controlling terminal the program could still
    // open /dev/tty.
    o.controlling_terminal = false;
    term.start(with_args(args), o);
    return term;
}

class batch : public ::testing::TestWithParam<batch_case> {};

TEST_P(batch, text_is_every_row_of_the_run)
{
    const auto& c = GetParam();
    pty_terminal term(25, 80);
    run_without_terminal(term, c.args);
    ASSERT_TRUE(term.wait_for_exit()) << term.stderr_text();
    EXPECT_EQ(term.status().code, 0) << term.status().describe() << term.stderr_text();
    EXPECT_EQ(term.stderr_text(), "");
    // The whole output is compared, so a missing row, an extra one or a blank at a row's end fails
    // the case.
    EXPECT_EQ(term.stdout_file_text(), expected_text(c.entries));
    EXPECT_EQ(term.raw_output(), "");
}

// The model's side of --data=sorted and --data=reversed: the first n generated values put in order
// here, so that the program's own sorting is not used to check itself.
std::vector<int> sorted_generated(int n, bool descending)
{
    auto d = generated_data(n);
    std::sort(d.begin(), d.end());
    if (descending) std::reverse(d.begin(), d.end());
    return d;
}

// Converts element by element to the width the entries hold.
std::vector<std::int32_t> ints(const std::vector<int>& v) { return {v.begin(), v.end()}; }

// Shared by the plain text runs and the ANSI runs below, so a case added here is checked in both
// formats. An answer stands twice, as typed and as read: "$9" is hexadecimal and gives 9. Values
// follow the same forms, so $1F is 31, %101 is 5 and 007 is 7.
const std::vector<batch_case> batch_cases{
    {"count_12_choice_1", {"-n", "12", "-c", "1"}, {"12", 12, "1", 1}},
    {"count_12_choice_2", {"--count=12", "--choice=2"}, {"12", 12, "2", 2}},
    {"count_12_choice_3", {"-n12", "-c3"}, {"12", 12, "3", 3}},
    {"count_12_choice_4", {"-c", "4", "-n", "12"}, {"12", 12, "4", 4}},
    {"answers_cut_as_typed", {"-n", "13", "-c", "$9"}, {"13", 13, "$9", 9}},
    {"choice_0_runs_as_3", {"-n", "5", "-c", "0"}, {"5", 5, "0", 0}},
    {"count_0_has_no_cells", {"-n", "0", "-c", "1"}, {"0", 0, "1", 1}},
    {"english_choice_1", {"--lang=en", "-n", "12", "-c", "1"}, {"12", 12, "1", 1, {}, "en"}},
    {"english_choice_3", {"-l", "en", "-n", "12", "-c", "3"}, {"12", 12, "3", 3, {}, "en"}},
    {"own_values", {"-c", "1", "23", "5", "17", "9", "41"}, {"5", 5, "1", 1, {23, 5, 17, 9, 41}}},
    {"own_values_in_every_form",
     {"-c", "4", "--", "-9", "+99", "$1F", "%101", "007"},
     {"5", 5, "4", 4, {-9, 99, 31, 5, 7}}},
    {"negative_values_without_dashes", {"23", "-5", "17", "-c", "1"}, {"3", 3, "1", 1, {23, -5, 17}}},
    {"negative_values_in_every_form",
     {"-c", "2", "-9", "-$1F", "-%101", "-007", "-0"},
     {"5", 5, "2", 2, {-9, -31, -5, -7, 0}}},
    {"negative_values_in_every_form_after_dashes",
     {"-c", "3", "--", "-9", "-$1F", "-%101", "-007"},
     {"4", 4, "3", 3, {-9, -31, -5, -7}}},
    {"negative_values_around_options",
     {"-$A", "-l", "en", "-c", "-1", "4", "-%11"},
     {"3", 3, "-1", -1, {-10, 4, -3}, "en"}},
    {"widest_values",
     {"-c", "2", "--", "-2147483648", "2147483647", "0", "-1", "100"},
     {"5", 5, "2", 2, {-2147483648, 2147483647, 0, -1, 100}}},
    {"mixed_widths_in_english",
     {"-l", "en", "-c", "3", "--", "1000", "-50", "7", "12345", "-3", "99", "0", "8", "64", "-128", "255", "42"},
     {"12", 12, "3", 3, {1000, -50, 7, 12345, -3, 99, 0, 8, 64, -128, 255, 42}, "en"}},
    {"one_value", {"-c", "1", "42"}, {"1", 1, "1", 1, {42}}},
    {"data_sorted", {"--data=sorted", "-n", "12", "-c", "1"}, {"12", 12, "1", 1, ints(sorted_generated(12, false))}},
    {"data_reversed", {"--data=reversed", "-n", "7", "-c", "4"}, {"7", 7, "4", 4, ints(sorted_generated(7, true))}},
    {"data_equal", {"--data=equal", "-n", "4", "-c", "2"}, {"4", 4, "2", 2, {70, 70, 70, 70}}},
};

// clang-format off
INSTANTIATE_TEST_SUITE_P(runs, batch, ::testing::ValuesIn(batch_cases));
// clang-format on

// What a cell written after a reset shows in: the terminal's own colours,
// which no attribute of the program stands for.
constexpr std::uint8_t terminal_colours = 0xFF;

// ANSI text read back into cells: SGR colour changes and resets, UTF-8.
std::vector<expected_line> cells_of_ansi(const std::string& bytes)
{
    // The way back from an SGR colour pair to the attribute it was made from, built by running the
    // forward conversion over the attributes.
    std::map<std::pair<int, int>, std::uint8_t> attr_of;
    for (int a = 0; a < 256; ++a) {
        const auto c = ansi_of(static_cast<std::uint8_t>(a));
        // Bits 3 and 7 are left out, which keeps the 64 attributes with both colours from 0 to 7.
        // Attribute 0x70, black on light grey, is filed under {30, 47}.
        if ((a & 0x88) == 0) attr_of[{30 + c.fg, 40 + c.bg}] = static_cast<std::uint8_t>(a);
    }
    // One row is open from the start, so a cell always has a row to go into.
    std::vector<expected_line> rows(1);
    std::uint8_t attr = terminal_colours;
    // The loop header does not advance: each branch moves past exactly what it read, one newline,
    // one whole sequence or one character.
    for (std::size_t at = 0; at < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (b == '\n') {
            rows.emplace_back();
            ++at;
        } else if (b == 0x1b) {
            const auto end = bytes.find('m', at);
            // Anything but a sequence that begins with ESC [ and has an m further on ends the test
            // with its offset, so that stray controls can't pass as text.
            if (end == std::string::npos || bytes[at + 1] != '[')
                throw std::runtime_error("not an SGR at " + std::to_string(at));
            // Cuts out what stands between the bracket and the m: in ESC[30;47m at offset 0 the m
            // is at 7, and the 5 characters from 2 are "30;47".
            const std::string params = bytes.substr(at + 2, end - at - 2);
            if (params == "0") {
                // After a reset the attribute is one the table above can't give, so a cell painted
                // without its colours differs from the model.
                attr = terminal_colours;
            } else {
                int fg = 0, bg = 0;
                char semicolon = 0;
                std::istringstream in(params);
                in >> fg >> semicolon >> bg;
                // The pair is looked up with count first, because operator[] on an unknown pair
                // would insert attribute 0 and hide the error.
                if (!in || semicolon != ';' || !attr_of.count({fg, bg})) throw std::runtime_error("SGR " + params);
                attr = attr_of[{fg, bg}];
            }
            at = end + 1;
        } else {
            // The lead byte tells the length of a UTF-8 sequence. The input is taken to be valid;
            // a stray continuation byte is not singled out here.
            const std::size_t len = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            // The mask drops the length bits of the lead byte, and each later byte adds six bits.
            // For E2 94 80 the mask is 0x0F: 2, then 0x94, then 0x2500, the horizontal line.
            char32_t ch = len == 1 ? b : (b & (0xFFU >> (len + 1)));
            for (std::size_t k = 1; k < len; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3F);
            rows.back().push_back({ch, attr});
            at += len;
        }
    }
    // A newline at the end of the output has opened a row that holds nothing; it is not a row of
    // the run.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// A row of the model as wide as the window: blanks in the window's colours
// up to its end.
expected_line to_width(expected_line l, int width)
{
    // Short rows are filled with default cells, which stand for the blanks; a row longer than the
    // width would be cut.
    l.resize(static_cast<std::size_t>(width));
    return l;
}

TEST(batch_ansi, cells_and_colours_are_the_screens_to_each_rows_end)
{
    for (const auto& c : batch_cases) {
        SCOPED_TRACE(c.name);
        auto args = c.args;
        // The format goes in front because some cases hold "--", after which it would be read as a
        // value.
        args.insert(args.begin(), {"--format", "ansi"});
        pty_terminal term(25, 80);
        run_without_terminal(term, args);
        ASSERT_TRUE(term.wait_for_exit());
        ASSERT_EQ(term.status().code, 0) << term.stderr_text();
        auto lines = expected_run(c.entries);
        while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
        // ANSI rows are painted to the window's edge, so the model's rows are brought to the width
        // this run needs before comparing.
        for (auto& l : lines) l = to_width(l, columns_needed(c.entries));
        EXPECT_EQ(cells_of_ansi(term.stdout_file_text()), lines);
    }
}

// --- random data and standard input ---------------------------------------------

std::string batch_text(const std::vector<std::string>& args)
{
    pty_terminal term(25, 80);
    run_without_terminal(term, args);
    // EXPECT and not ASSERT: an ASSERT returns without a value, which a function that returns a
    // string can't do.
    EXPECT_TRUE(term.wait_for_exit());
    EXPECT_EQ(term.status().code, 0) << join(args) << ": " << term.stderr_text();
    return term.stdout_file_text();
}

TEST(random_data, the_same_seed_gives_the_same_run_and_another_seed_another)
{
    const auto with_seed = [](const char* seed) {
        return batch_text({"--data=random", std::string("--seed=") + seed, "-n", "12", "-c", "1"});
    };
    const std::string first = with_seed("7");
    // Makes sure a table was printed at all; two empty outputs would also be equal to each other.
    EXPECT_NE(first.find("D = |"), std::string::npos) << first;
    EXPECT_EQ(with_seed("7"), first);
    EXPECT_EQ(with_seed("$7"), first) << "the seed in another number form";
    EXPECT_NE(with_seed("8"), first);
    EXPECT_NE(with_seed("-7"), first);
}

// A learner's word as the seed: the data the manual page's rule gives, the
// same each time, other data for another word, and the word in the command
// the handout gives.
TEST(random_data, a_seed_word_gives_the_rules_data_and_another_word_others)
{
    // A plain word, one with a blank in it, and one that starts with digits but is not a number
    // and so counts as a word.
    for (const char* word : {"ani", "Budi Santoso", "17a"}) {
        const std::string got = batch_text({"--data=random", std::string("--seed=") + word, "-n", "12", "-c", "1"});
        EXPECT_EQ(got, expected_text({"12", 12, "1", 1, seed_word_data(word, 12)})) << word;
    }
    // Compares the model's data first: if the rule gave both words the same values, the two runs
    // below could not differ either.
    EXPECT_NE(seed_word_data("ani", 12), seed_word_data("budi", 12));
    EXPECT_NE(batch_text({"--data=random", "--seed=ani", "-n", "12", "-c", "1"}),
              batch_text({"--data=random", "--seed=budi", "-n", "12", "-c", "1"}));
    // The blank in the word is what makes the command on the page need quotes; without them a
    // shell would split it into two arguments.
    const std::string page = batch_text({"--data=random", "--seed=Budi Santoso", "-n", "5", "-c", "1", "-f", "html"});
    EXPECT_NE(page.find("--seed='Budi Santoso'"), std::string::npos) << page;
}

// A batch run answers everything from the command line: standard input, a
// pipe that stays open and never brings a byte, is not waited for.
TEST(batch_input, a_run_to_standard_output_does_not_read_an_open_pipe)
{
    pty_terminal term(25, 80);
    launch_options o;
    // Unlike the null device, an open pipe with nothing in it makes a read wait, so a program that
    // read it would not end.
    o.input = input_from::pipe;
    o.output = output_to::file;
    o.controlling_terminal = false;
    term.start(with_args({"-n", "3", "-c", "1"}), o);
    ASSERT_TRUE(term.wait_for_exit()) << "still waiting for standard input";
    EXPECT_EQ(term.status().code, 0) << term.stderr_text();
    EXPECT_EQ(term.stdout_file_text(), expected_text({"3", 3, "1", 1}));
    // Closed only after the run has ended: an earlier close would give a reader its end of file
    // and let the test pass.
    term.close_input();
}

// --- output files --------------------------------------------------------------

class output_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("seltrace-output-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left, since the tests
        // compare the folder's whole contents.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The names of everything in the folder, which is how a leftover temporary file shows. They
    // are sorted because a directory gives them in no fixed order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Read in binary, byte for byte. A file that is missing gives an empty string, not an error.
    static std::string contents(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Runs the program on a terminal and expects silence on both the terminal and standard output,
    // since the run belongs in the file. The caller judges the exit status, and gets the messages
    // when it passes a place for them.
    exit_status run(const std::vector<std::string>& args, std::string* standard_error = nullptr)
    {
        pty_terminal term(25, 80);
        launch_options o;
        o.output = output_to::file;
        term.start(with_args(args), o);
        EXPECT_TRUE(term.wait_for_exit());
        EXPECT_EQ(term.raw_output(), "");
        if (standard_error) *standard_error = term.stderr_text();
        EXPECT_EQ(term.stdout_file_text(), "");
        return term.status();
    }

    fs::path folder_;
};

TEST_F(output_file, a_new_file_holds_the_run_and_nothing_else_is_left)
{
    const auto target = folder_ / "run.txt";
    EXPECT_EQ(run({"-n", "12", "-c", "1", "-o", target.string()}).code, 0);
    EXPECT_EQ(contents(target), expected_text({"12", 12, "1", 1}));
    // The lone name shows that no temporary file stayed behind.
    EXPECT_EQ(names(), std::vector<std::string>{"run.txt"});
}

TEST_F(output_file, an_existing_file_is_replaced_whole)
{
    const auto target = folder_ / "run.ans";
    // Far longer than the new run, so that writing over the start of the file would leave some of
    // these characters at its end.
    std::ofstream(target) << std::string(100000, '#');
    EXPECT_EQ(run({"-n", "3", "-c", "2", "--output=" + target.string()}).code, 0);
    const std::string got = contents(target);
    EXPECT_NE(got.find("\x1b["), std::string::npos) << ".ans gives ansi";
    EXPECT_EQ(got.find('#'), std::string::npos);
    EXPECT_EQ(names(), std::vector<std::string>{"run.ans"});
}

TEST_F(output_file, is_replaced_by_a_new_file_so_a_hard_link_keeps_the_old_contents)
{
    const auto target = folder_ / "run.txt";
    const std::string old = "the old trace\n";
    std::ofstream(target) << old;
    // Both names lead to the same file on disk. Writing into it would change kept.txt too, while a
    // new file put under the name run.txt leaves it alone.
    fs::create_hard_link(target, folder_ / "kept.txt");
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", target.string()}).code, 0);
    EXPECT_EQ(contents(target), expected_text({"3", 3, "1", 1}));
    EXPECT_EQ(contents(folder_ / "kept.txt"), old) << "the old file was written over in place";
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.txt", "run.txt"}));
}

// The program in a child with no terminal, keys and standard output from
// and to the null device, standard error captured: `in_child` runs before
// it starts, `watch` while it runs and gives the wait status when it reaped
// the child itself. The status as a shell gives it.
int run_in_child(const std::vector<std::string>& args, const std::function<void()>& in_child,
                 const std::function<std::optional<int>(pid_t)>& watch, std::string& standard_error)
{
    int err[2];
    if (::pipe(err) != 0) throw std::runtime_error("pipe");
    // Kept in a variable of its own because the pointers below point into these strings until
    // execv has read them.
    const auto argv_strings = with_args(args);
    std::vector<char*> argv;
    // execv takes pointers to non-const characters but does not change them, which is what makes
    // the cast sound.
    for (const auto& a : argv_strings) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Runs between fork and execv, so limits, signals, tracing and filters set here apply to
        // the child and not to the tests. A step that fails ends the child with a status of its
        // own, 124 or 125, apart from the 127 of a failed execv.
        in_child();
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(err[1], 2);
        ::setsid();
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(err[1]);
    // Called before the pipe is read, so what the child writes while it is watched has to fit in
    // the pipe's buffer.
    std::optional<int> status = watch(pid);
    standard_error.clear();
    char buffer[512];
    // Reads until the last copy of the write end is closed. That is why the parent gives up its
    // own copy before this; otherwise the end of file would not come.
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
        standard_error.append(buffer, static_cast<std::size_t>(n));
    ::close(err[0]);
    // A child can be reaped just once. After a watch that did so, a second waitpid would fail and
    // leave 0 behind, which reads as a clean exit.
    if (!status) {
        int waited = 0;
        ::waitpid(pid, &waited, 0);
        status = waited;
    }
    // A child ended by SIGTERM, signal 15, gives 143. An exit with code 143 looks the same to the
    // caller.
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
}

const auto nothing_in_child = [] {};
// Gives no status, which leaves the waiting to run_in_child.
const auto just_wait = [](pid_t) { return std::optional<int>(); };

// Files may not grow past `limit` bytes; SIGXFSZ ignored, so that the write
// fails, or with its default action, which ends the run.
std::function<void()> file_size_limit(rlim_t limit, bool ignore_signal)
{
    // Captures by value, because the function returned is called after these parameters are gone.
    return [=] {
        // Soft and hard limit alike, so the program can't raise it again without privileges. The
        // limit and an ignored signal both carry over execv.
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        ::signal(SIGXFSZ, ignore_signal ? SIG_IGN : SIG_DFL);
    };
}

// The program traced: at its first write into `folder`, held at the write,
// it is sent `sig` and let go, so that the signal comes while it writes.
const auto trace_me = [] {
    // Makes the test the tracer of its child, which then stops with SIGTRAP at execv. Status 125
    // says that tracing was refused, and the test skips on it.
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
};

// Steps the child from one system call to the next until it is about to write to a file under the
// folder. An empty result means the child was let go and still has to be waited for; a status
// means it ended earlier and is already reaped.
std::function<std::optional<int>(pid_t)> signal_at_write(int sig, const fs::path& folder)
{
    return [=](pid_t pid) -> std::optional<int> {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The first stop is the one at execv. A child that ended instead, as with status 125, has
        // nothing to trace.
        if (!WIFSTOPPED(status)) return status;
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        // Each turn lets the child run to the next entry to or exit from a system call. The option
        // set above marks those stops with 0x80, which tells them from a real SIGTRAP; pass is the
        // signal handed on when the child goes on, 0 for none.
        for (int pass = 0;;) {
            ::ptrace(PTRACE_SYSCALL, pid, nullptr, pass);
            // The child has ended without such a write; its status goes back because this call has
            // reaped it.
            if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return status;
            // A signal for the program goes on to it; the trace's own do not.
            pass = WSTOPSIG(status) == (SIGTRAP | 0x80) || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
            __ptrace_syscall_info call{};
            // Lets go by whatever is not the entry of a write. At the entry no byte of that write
            // has gone out yet, so the signal comes before the file is complete.
            if (WSTOPSIG(status) != (SIGTRAP | 0x80) ||
                ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof call, &call) <= 0 ||
                call.op != PTRACE_SYSCALL_INFO_ENTRY || call.entry.nr != SYS_write)
                continue;
            // With an error code the lookup does not throw: a descriptor without a link gives an
            // empty path, which fails the test below.
            std::error_code ec;
            const auto file =
                fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(call.entry.args[0]), ec);
            // The slash keeps out a folder whose name merely begins alike. An unnamed file passes
            // too, since the link Linux shows for it starts with its folder. The signal is sent
            // before the detach, so it is pending when the child runs on.
            if (file.string().rfind(folder.string() + "/", 0) == 0) {
                ::kill(pid, sig);
                ::ptrace(PTRACE_DETACH, pid, nullptr, 0);
                return std::nullopt;
            }
        }
    };
}

TEST_F(output_file, a_write_that_fails_leaves_the_old_file_whole_and_no_other)
{
    // Two formats, so that both writers of rows meet the limit.
    for (const char* name : {"run.html", "run.txt"}) {
        SCOPED_TRACE(name);
        const auto target = folder_ / name;
        const std::string old(3000, '#');
        std::ofstream(target) << old;
        std::string err;
        // The run takes more than 4096 bytes in either format.
        EXPECT_EQ(
            run_in_child({"-n", "12", "-c", "1", "-o", target.string()}, file_size_limit(4096, true), just_wait, err),
            1);
        // rfind from 0 tests the beginning alone. With the count of newlines below it, this asks
        // for a single message of one line, even though the write failed partway.
        EXPECT_EQ(err.rfind("seltrace: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(contents(target), old);
        EXPECT_EQ(names(), std::vector<std::string>{name});
        // The next turn lists the folder again and expects its own file and no other.
        fs::remove(target);
    }
}

// Ended by a signal while it writes: the old file stays whole, and no
// other file is left beside it.
// A system without unnamed files (an older kernel, a file system that has
// none): opening one fails as it would there, and every other call is left
// alone. Status 124 when the filter can't be set.
const auto no_unnamed_files = [] {
#if defined(__x86_64__)
    // Instructions 0 to 5 test the architecture, the call's number and its flags; 6 allows and 7
    // refuses. A jump counts from the next instruction, so another architecture goes from 1 by 4
    // to 6, and another call from 3 by 2 to 6. Argument 2 of openat holds the flags. JSET fires on
    // one shared bit, so O_DIRECTORY is masked out; otherwise opening a plain directory would be
    // refused as well.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, __O_TMPFILE & ~O_DIRECTORY, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
    };
    // The length counts instructions, not bytes.
    const sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    // Without privileges the kernel takes a filter only after the process has given up gaining new
    // ones. The filter stays in force over execv. When either call fails, or on another
    // architecture, the exit below is reached.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0)
        return;
#endif
    ::_exit(124);
};

TEST_F(output_file, a_run_ended_while_it_writes_leaves_the_old_file_and_no_other)
{
    struct ending {
        const char* name;
        int signal;
        // Set up in the child before the program starts.
        std::function<void()> in_child;
        // Gets the signal to the running child, or just waits where the kernel sends it.
        std::function<std::optional<int>(pid_t)> watch;
    };
    // For SIGXFSZ the kernel sends the signal itself once the file would pass 1024 bytes, so no
    // tracing is needed; the other two are sent by the tracer at the first write.
    const ending endings[] = {
        {"SIGXFSZ at a file size limit", SIGXFSZ, file_size_limit(1024, false), just_wait},
        {"SIGTERM during the write", SIGTERM, trace_me, signal_at_write(SIGTERM, folder_)},
        {"SIGHUP during the write", SIGHUP, trace_me, signal_at_write(SIGHUP, folder_)},
    };
    // With unnamed files, and without: then the file with a name of its own
    // is removed on the signal.
    for (const bool unnamed : {true, false}) {
        // The folder is shared by the turns, so a file left by one ending would also show in the
        // list of names of the next.
        for (const ending& e : endings) {
            SCOPED_TRACE(std::string(e.name) + (unnamed ? "" : ", without unnamed files"));
            const auto target = folder_ / "run.txt";
            const std::string old(3000, '#');
            std::ofstream(target) << old;
            std::string err;
            // Captures by reference, which holds because run_in_child uses it before it returns.
            // Tracing is asked for first, then the filter, and each keeps its own exit status.
            const auto in_child = [&] {
                e.in_child();
                if (!unnamed) no_unnamed_files();
            };
            const int status = run_in_child({"-n", "12", "-c", "1", "-o", target.string()}, in_child, e.watch, err);
            if (status == 125) GTEST_SKIP() << "this system does not let a test trace its child";
            if (status == 124) GTEST_SKIP() << "this system has no system call filter for a test to use";
            // The expected values are 153 for SIGXFSZ, 143 for SIGTERM and 129 for SIGHUP: a
            // program that cleaned up and then exited with 0 or 1 would hide why it ended.
            EXPECT_EQ(status, 128 + e.signal) << err;
            EXPECT_EQ(contents(target), old);
            EXPECT_EQ(names(), std::vector<std::string>{"run.txt"});
        }
    }
}

// Without unnamed files the run is written all the same.
TEST_F(output_file, a_system_without_unnamed_files_writes_through_a_name_of_its_own)
{
    const auto target = folder_ / "run.txt";
    std::ofstream(target) << "old";
    // Set with chmod because the mode a new file gets depends on the umask. The check at the end
    // then shows that the mode was carried over on this way of writing too.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::string err;
    const int status = run_in_child({"-n", "3", "-c", "1", "-o", target.string()}, no_unnamed_files, just_wait, err);
    if (status == 124) GTEST_SKIP() << "this system has no system call filter for a test to use";
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(contents(target), expected_text({"3", 3, "1", 1}));
    EXPECT_EQ(names(), std::vector<std::string>{"run.txt"});
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
}

// A name as long as a folder takes, and a path as long as the system takes:
// the temporary file's name must fit too.
TEST_F(output_file, the_longest_names_are_written)
{
    // PATH_MAX counts the null at the end, so the longest path has one character fewer.
    const std::size_t path_max = PATH_MAX - 1;
    fs::path deep = folder_;
    while (deep.string().size() + 200 + 12 < path_max) deep /= std::string(199, 'd');
    // Each turn above adds 200 characters, a slash and 199 letters. This last folder takes what is
    // left after its own slash and the 8 of "/run.txt": from 4060 characters with a limit of 4095
    // it gets 26 letters, and 4060 + 1 + 26 + 8 is 4095. The loop's margin keeps it from 4 to 203
    // letters, within what a name may have.
    deep /= std::string(path_max - deep.string().size() - 1 - 8, 'e');
    struct long_name {
        const char* what;
        fs::path target;
    };
    // 251 letters and ".txt" make 255, so a temporary name made by adding to the target's would be
    // too long. In the second case the whole path has no room to grow, though the name itself is
    // short.
    for (const long_name& n : {long_name{"255 characters", folder_ / (std::string(251, 'a') + ".txt")},
                               long_name{"PATH_MAX", deep / "run.txt"}}) {
        SCOPED_TRACE(n.what);
        fs::create_directories(n.target.parent_path());
        ASSERT_EQ(n.target.filename().string().size() <= NAME_MAX, true);
        std::string err;
        EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", n.target.string()}, &err).code, 0) << err;
        EXPECT_EQ(contents(n.target), expected_text({"3", 3, "1", 1}));
        // Gathered here because names() looks at the top folder and the second target lies far
        // below it.
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(n.target.parent_path())) left.push_back(e.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{n.target.filename().string()});
    }
    // Proves that the sum above came out exactly; a shorter path would test less than the name
    // promises.
    EXPECT_EQ((deep / "run.txt").string().size(), path_max);
}

TEST_F(output_file, the_extension_chooses_the_format_unless_one_is_given)
{
    // The extension counts in capitals as well. The second run has an extension of HTML but asks
    // for text, and the option wins.
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", (folder_ / "a.HTML").string()}).code, 0);
    EXPECT_EQ(contents(folder_ / "a.HTML").rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-f", "text", "-o", (folder_ / "b.htm").string()}).code, 0);
    EXPECT_EQ(contents(folder_ / "b.htm"), expected_text({"3", 3, "1", 1}));
}

TEST_F(output_file, a_folder_that_does_not_exist_is_named_and_nothing_is_written)
{
    const auto target = folder_ / "missing" / "run.txt";
    std::string err;
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", target.string()}, &err).code, 1);
    // The message names the path as it was given and ends with the system's own reason, so the
    // program can't replace it with a general one.
    EXPECT_EQ(err, "seltrace: cannot write '" + target.string() + "': No such file or directory\n");
    // The missing folder is not made on the way.
    EXPECT_EQ(names(), std::vector<std::string>{});
}

TEST_F(output_file, a_folder_in_the_way_is_left_as_it_was)
{
    // A directory can't be replaced by a file, so the run must fail and take its temporary file
    // away again.
    fs::create_directory(folder_ / "run.txt");
    std::string err;
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", (folder_ / "run.txt").string()}, &err).code, 1);
    EXPECT_EQ(err, "seltrace: cannot write '" + (folder_ / "run.txt").string() + "': Is a directory\n");
    EXPECT_TRUE(fs::is_directory(folder_ / "run.txt"));
    EXPECT_EQ(names(), std::vector<std::string>{"run.txt"});
}

// Files that are not regular files are written into as they stand, never
// replaced; a replaced file keeps its mode, owner and group; a link's target
// is never written.
TEST_F(output_file, a_fifo_is_written_into_and_stays_a_fifo)
{
    const auto fifo = folder_ / "run.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader waits for a writer without blocking, so that a program
    // that never opens the FIFO fails the test instead of hanging it.
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Written by this thread and read by the reader, hence atomic.
    std::atomic<bool> ended{false};
    std::string got;
    // Reads while the program runs: a FIFO holds a limited amount, and a writer with no one
    // emptying it would block.
    std::thread reader([&] {
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 20);
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<std::size_t>(n));
            // A read of 0 alone may mean that no writer has come yet; with POLLHUP it means that
            // one was there and left. The second condition ends the loop when the program is gone
            // and nothing more can be read, even if it never opened the FIFO.
            if ((n == 0 && (p.revents & POLLHUP) != 0) || (n <= 0 && ended)) break;
        }
    });
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", fifo.string()}).code, 0);
    ended = true;
    // After the join the reader no longer touches the string, so it can be read below without a
    // lock.
    reader.join();
    ::close(fd);
    EXPECT_EQ(got, expected_text({"3", 3, "1", 1}));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(names(), std::vector<std::string>{"run.fifo"});
}

// As a user who may not replace anything in /dev: a root run would replace
// the device node for everyone. The full device refuses the run.
TEST_F(output_file, a_character_device_is_written_into_and_stays_a_device)
{
    // Put in front of the command line; stays empty when the tests already run as an ordinary
    // user.
    std::vector<std::string> as_user;
    if (::geteuid() == 0) {
        as_user = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
        if (::access(as_user[0].c_str(), X_OK) != 0) GTEST_SKIP() << "no setpriv to run as a user";
    }
    struct device_case {
        const char* path;
        int status;
        std::string standard_error;
    };
    // The null device takes whatever it is given, while the full device answers each write with
    // "no space left", which must come out as status 1 and a message.
    for (const device_case& d :
         {device_case{"/dev/null", 0, ""},
          device_case{"/dev/full", 1, "seltrace: cannot write '/dev/full': No space left on device\n"}}) {
        SCOPED_TRACE(d.path);
        auto argv = with_args({"-n", "3", "-c", "1", "-o", d.path});
        // The prefix goes ahead of the program's path, so that setpriv is what starts and then
        // runs the program.
        argv.insert(argv.begin(), as_user.begin(), as_user.end());
        pty_terminal term(25, 80);
        launch_options o;
        o.output = output_to::file;
        term.start(argv, o);
        ASSERT_TRUE(term.wait_for_exit());
        EXPECT_EQ(term.status().code, d.status) << term.stderr_text();
        EXPECT_EQ(term.stderr_text(), d.standard_error);
        EXPECT_TRUE(fs::is_character_file(d.path));
    }
}

TEST_F(output_file, a_name_for_standard_output_writes_there)
{
    // Does not go through the fixture's run(), which expects standard output to stay empty; here
    // the run has to arrive there.
    pty_terminal term(25, 80);
    launch_options o;
    o.output = output_to::file;
    term.start(with_args({"-n", "3", "-c", "1", "-o", "/dev/stdout"}), o);
    ASSERT_TRUE(term.wait_for_exit());
    EXPECT_EQ(term.status().code, 0) << term.stderr_text();
    EXPECT_EQ(term.stdout_file_text(), expected_text({"3", 3, "1", 1}));
    EXPECT_EQ(term.raw_output(), "");
}

// Standard output or error closed: a name for it is refused with the
// reason and left as it was. In a private mount namespace over a scratch
// /dev, so that a run that replaces the link harms nothing else.
TEST_F(output_file, a_name_for_a_closed_descriptor_is_refused_and_left_alone)
{
    struct closed_case {
        const char* name;
        // Shell syntax that closes one descriptor for the program alone.
        const char* redirection;
        std::string standard_error;
    };
    // Called with the program as $0, the name as $1 and the redirection as $2. The redirection
    // passes through eval, since a shell does not treat the contents of a variable as one. It
    // applies to that single command, so the echoes after it still have their output. "ready" is
    // printed once the private /dev stands, and the last loop shows where the links point after
    // the run.
    const std::string script = R"sh(mount -t tmpfs scratch /dev && ln -s /proc/self/fd/1 /dev/stdout &&
ln -s /proc/self/fd/2 /dev/stderr && ln -s /proc/self/fd/1 /dev/own || exit 1
echo ready
eval '"$0" -n 3 -c 1 -o "$1"' "$2"
echo "status $?"
for f in stdout stderr own; do echo "$f $(readlink /dev/$f)"; done)sh";
    // What the last loop prints when no link was replaced or removed.
    const std::string links = "stdout /proc/self/fd/1\nstderr /proc/self/fd/2\nown /proc/self/fd/1\n";
    // With standard error closed the reason has nowhere to go, so those two cases expect an empty
    // text and rely on the status.
    for (const closed_case& c :
         {closed_case{"/dev/stdout", ">&-", "seltrace: cannot write '/dev/stdout': Bad file descriptor\n"},
          closed_case{"/dev/own", ">&-", "seltrace: cannot write '/dev/own': Bad file descriptor\n"},
          closed_case{"/proc/self/fd/1", ">&-", "seltrace: cannot write '/proc/self/fd/1': Bad file descriptor\n"},
          closed_case{"/dev/stderr", "2>&-", ""}, closed_case{"/proc/self/fd/2", "2>&-", ""}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.redirection);
        pty_terminal term(25, 80);
        launch_options o;
        o.output = output_to::file;
        o.controlling_terminal = false;
        // Mapped to root in a user namespace of its own, an ordinary user may mount there as well,
        // where the system permits it.
        term.start({"/usr/bin/unshare", "--mount", "--map-root-user", "/bin/sh", "-c", script, with_args({})[0], c.name,
                    c.redirection},
                   o);
        ASSERT_TRUE(term.wait_for_exit());
        const std::string out = term.stdout_file_text();
        // Without "ready" the mounts or links could not be made, and the program was not started;
        // that says nothing about it, so the case is skipped.
        if (out.rfind("ready\n", 0) != 0) GTEST_SKIP() << "no private mount namespace: " << term.stderr_text();
        EXPECT_EQ(out, "ready\nstatus 1\n" + links);
        EXPECT_EQ(term.stderr_text(), c.standard_error);
    }
}

TEST_F(output_file, a_replaced_file_keeps_its_mode_owner_and_group)
{
    // Root may give the file away; anyone else keeps their own.
    const bool root = ::geteuid() == 0;
    // As root the file goes to an id other than root's, so a replacement created by root shows if
    // its owner was not set. Otherwise the ids are the user's own, which chown accepts without
    // privileges.
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    // Modes that differ in the group's, others' and execute bits, so no single default for new
    // files could match them all.
    for (const mode_t mode : {0600U, 0640U, 0751U}) {
        const auto target = folder_ / "run.txt";
        std::ofstream(target) << "old";
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        ASSERT_EQ(::chown(target.c_str(), owner, group), 0);
        EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", target.string()}).code, 0);
        EXPECT_EQ(contents(target), expected_text({"3", 3, "1", 1}));
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // The mask removes the file type: 0100640 for a regular file becomes 0640.
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, group);
    }
}

TEST_F(output_file, a_link_is_replaced_and_its_target_left_as_it_was)
{
    const auto target = folder_ / "target.txt";
    std::ofstream(target) << "kept";
    // The link and its target both lie in the folder, so a run that followed the link would show
    // in target.txt.
    fs::create_symlink(target, folder_ / "run.txt");
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", (folder_ / "run.txt").string()}).code, 0);
    EXPECT_EQ(contents(target), "kept");
    EXPECT_FALSE(fs::is_symlink(folder_ / "run.txt"));
    EXPECT_EQ(contents(folder_ / "run.txt"), expected_text({"3", 3, "1", 1}));
}

// The file's name in the page's command: every control spelled out, and
// the command, run in a shell, writes the same page again.
TEST_F(output_file, a_pages_command_spells_out_the_controls_of_its_name)
{
    // Holds a sequence that sets a terminal's title, one that clears the screen, a quote and a
    // backslash: characters that trouble a terminal, a shell or both.
    const std::string name = "esc\x1b]0;TITLE\x07\x1b[2J'\\.html";
    EXPECT_EQ(run({"-n", "3", "-c", "1", "-o", (folder_ / name).string()}).code, 0);
    const std::string page = contents(folder_ / name);
    for (const char c : page) {
        // Compared as unsigned, so the bytes of UTF-8 characters count as 0x80 and up and pass.
        // Newlines are the one control the page may hold.
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "byte " << int(c) << " in the page";
        EXPECT_NE(c, '\x7f');
    }
    const std::size_t from = page.find("<code>seltrace ");
    ASSERT_NE(from, std::string::npos);
    // 6 is the length of "<code>", so the command starts at the program's name and ends before the
    // closing tag.
    std::string command = page.substr(from + 6, page.find("</code>", from) - from - 6);
    EXPECT_NE(command.find("--output=$'"), std::string::npos) << command;
    // ESC is 033 and BEL 007 in octal, and the quote and the backslash each get a backslash in
    // front, as the $'...' form asks.
    EXPECT_NE(command.find(R"(/esc\033]0;TITLE\007\033[2J\'\\.html')"), std::string::npos) << command;
    // Turns the page's entities back into characters, as a browser does for someone who copies the
    // command.
    for (const auto& [entity, c] : std::map<std::string, std::string>{
             {"&#39;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at; (at = command.find(entity)) != std::string::npos;) command.replace(at, entity.size(), c);
    // Moved away so that the file compared at the end can only come from the second run.
    fs::rename(folder_ / name, folder_ / "first.html");
    // The command calls the program by its bare name, so its folder is put at the front of PATH
    // for this command.
    const std::string shell = "cd '" + folder_.string() + "' && PATH='" +
                              fs::path(with_args({})[0]).parent_path().string() + "':\"$PATH\" " + command;
    pty_terminal term(25, 80);
    launch_options o;
    o.output = output_to::file;
    // bash by name, because the $'...' quoting is not known to each system's /bin/sh.
    term.start({"/bin/bash", "-c", shell}, o);
    ASSERT_TRUE(term.wait_for_exit());
    EXPECT_EQ(term.status().code, 0) << term.stderr_text();
    // Equal pages also mean equal commands on them, so the command gives itself back.
    EXPECT_EQ(contents(folder_ / name), page);
}

// --- answers and own values on the terminal -------------------------------------

struct terminal_case {
    const char* name;
    std::vector<std::string> args;
    std::string count_keys;  // typed at the count prompt, when not answered
    // The same for the choice prompt; empty when the arguments hold the choice.
    std::string choice_keys;
    run_entries entries;
};

void PrintTo(const terminal_case& c, std::ostream* os) { *os << c.name; }

class answered_on_the_terminal : public ::testing::TestWithParam<terminal_case> {};

TEST_P(answered_on_the_terminal, shows_the_run_as_typed_and_waits_for_enter)
{
    const auto& c = GetParam();
    // A case that sets no width gets a window just wide enough for its rows; the cases at 80
    // columns fix it, to see the table made narrower or wrapped.
    const int width = c.entries.cols > 0 ? c.entries.cols : columns_needed(c.entries);
    const auto rows = wrap_to_rows(expected_run(c.entries), width);
    // The rows are counted after wrapping, and 4 spare ones keep the run from scrolling, so that
    // the whole of it is still in the window at the end.
    pty_terminal term(static_cast<int>(rows.size()) + 4, width);
    term.start(with_args(c.args));
    // With both answers on the command line no prompt waits for keys, and nothing may be typed
    // before the final wait.
    if (!c.count_keys.empty() || !c.choice_keys.empty()) {
        const bool english = c.entries.lang == "en";
        // The rows to wait for are the prompts in the run's own language; with the other
        // language's the wait would not be met.
        ASSERT_TRUE(type_entries(term, c.count_keys, c.choice_keys,
                                 fixtures::count_row({}, english ? texts::english : texts::indonesian),
                                 fixtures::choice_row({}, english ? texts::english : texts::indonesian)));
    }
    // Enter is typed only once the finished run is on the screen, so that it answers the final
    // wait and nothing before it.
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    // Checked after the exit, so it also covers what the program does to the window on its way
    // out.
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    EXPECT_TRUE(terminal_restored(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, answered_on_the_terminal,
    ::testing::Values(
        terminal_case{"count_and_choice", {"-n", "12", "-c", "2"}, "", "", {"12", 12, "2", 2}},
        terminal_case{"own_values", {"-c", "3", "23", "5", "17", "9", "41"}, "", "", {"5", 5, "3", 3, {23, 5, 17, 9, 41}}},
        terminal_case{"wide_values",
                      {"-c", "1", "--", "-2147483648", "2147483647", "-5", "1000", "7"},
                      "",
                      "",
                      {"5", 5, "1", 1, {-2147483648, 2147483647, -5, 1000, 7}}},
        // Twelve values of three digits need 83 columns as usual, 59 without
        // the blanks in the cells; of five digits 71 without the margin too;
        // the widest need more than 80 even then and wrap.
        terminal_case{"three_digit_values_at_80_columns",
                      {"-c", "1", "--", "100", "205", "5", "317", "42", "999", "-12", "640", "73", "118", "256", "7"},
                      "",
                      "",
                      {"12", 12, "1", 1, {100, 205, 5, 317, 42, 999, -12, 640, 73, 118, 256, 7}, "id", 80}},
        terminal_case{"five_digit_values_at_80_columns",
                      {"-c", "2", "--", "10000", "205", "-5000", "317", "42", "999", "-12", "640", "73", "118", "256",
                       "7"},
                      "",
                      "",
                      {"12", 12, "2", 2, {10000, 205, -5000, 317, 42, 999, -12, 640, 73, 118, 256, 7}, "id", 80}},
        terminal_case{"widest_values_wrap_at_80_columns",
                      {"-c", "3", "--", "-2147483648", "2147483647", "-5", "1000", "7", "12", "0"},
                      "",
                      "",
                      {"7", 7, "3", 3, {-2147483648, 2147483647, -5, 1000, 7, 12, 0}, "id", 80}},
        terminal_case{"english_typed", {"--lang=en"}, "12\r", "4\r", {"12", 12, "4", 4, {}, "en"}},
        terminal_case{"choice_given_count_typed", {"-c", "1"}, "6\r", "", {"6", 6, "1", 1}}));
// clang-format on

}  // namespace
}  // namespace e2e
