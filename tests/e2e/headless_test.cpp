// The real program on its headless console (SELTRACE_CONSOLE=headless): keys
// from a file on standard input, the rows of the run on standard output, no
// terminal of any kind. The rows are the expected-screen model's.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen_checks.h"
#include "tests/support/fixtures.h"

namespace e2e {
namespace {

// A status of -1 is left when the temporary folder cannot be made and when the child dies by a
// signal, so neither can pass for a real exit status.
struct headless_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary so that carriage returns and line feeds reach the comparison unchanged. A path
// that cannot be opened gives an empty string, just as an empty file does.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program with `args`, `keys` as its standard input, in a child
// that has no terminal: a new session, the standard streams files.
headless_result run_headless(const std::vector<std::string>& args, const std::string& keys,
                             const char* console = "headless")
{
    // mkdtemp overwrites the six X's in place, which is why the name lives in a writable string
    // until the folder exists.
    std::string folder = ::testing::TempDir() + "seltrace_headless_XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) {
        return {};
    }
    const std::string dir = folder;
    const std::string in = dir + "/keys", out = dir + "/out", err = dir + "/err";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. The child therefore finds all the keys when it opens it after the fork.
    std::ofstream(in, std::ios::binary) << keys;
    std::vector<std::string> argv = seltrace_argv();
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        // A file's position in this array is the descriptor it takes in the loop below: keys on 0,
        // output on 1, errors on 2.
        const int fds[] = {::open(in.c_str(), O_RDONLY), ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                           ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
        for (int fd = 0; fd < 3; ++fd) {
            ::dup2(fds[fd], fd);
        }
        ::setenv("SELTRACE_CONSOLE", console, 1);
        // execv wants writable pointers ended by a null. They point into the child's own copy of
        // argv, which lives until the program image is replaced.
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);
    headless_result r;
    // An execv that fails shows here as status 127, from the _exit behind it.
    r.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    r.out = contents(out);
    r.err = contents(err);
    // The files go first because rmdir removes only an empty folder.
    for (const std::string& f : {in, out, err}) std::remove(f.c_str());
    ::rmdir(dir.c_str());
    return r;
}

// The model's rows as the headless console writes them: one line each,
// the blank rows at the end left out.
std::string model_text(const std::vector<expected_line>& rows)
{
    std::vector<std::string> lines;
    for (const expected_line& row : rows) lines.push_back(text_of(row));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Rows "a", "", "b", "" come out as "a\n\nb\n": blank rows inside are kept, and a model of
    // blank rows alone gives an empty text.
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

struct headless_case {
    const char* name;
    run_entries entries;
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const headless_case& c, std::ostream* os) { *os << c.name; }

class headless_run : public ::testing::TestWithParam<headless_case> {};

TEST_P(headless_run, the_dialogue_typed_from_a_file_leaves_the_models_rows)
{
    const run_entries& e = GetParam().entries;
    // The two entries end in different ways, the count with a bare line feed and the choice with a
    // carriage return and line feed. For 12 and 1 the file holds "12\n1\r\n\n", the last newline
    // being left for the wait after the tables.
    const headless_result r = run_headless({}, e.count_echo + "\n" + e.choice_echo + "\r\n\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, model_text(wrap_to_rows(expected_run(e), 80)));
    EXPECT_EQ(r.err, "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, headless_run,
    ::testing::Values(
        headless_case{"count_12_maximum_ascending", {"12", 12, "1", 1}},
        headless_case{"count_5_minimum_descending", {"5", 5, "4", 4}},
        headless_case{"count_0_has_empty_tables", {"0", 0, "2", 2}},
        headless_case{"count_1000_choice_9_as_12_and_the_last", {"1000", 1000, "9", 9}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(headless, answers_on_the_command_line_are_typed_before_the_keys)
{
    // Both entries come from the arguments, so the key file holds only the newline for the final
    // wait, yet the rows must equal those of a typed run.
    const headless_result r = run_headless({"--count=3", "--choice=2"}, "\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, model_text(wrap_to_rows(expected_run({"3", 3, "2", 2}), 80)));
}

TEST(headless, an_entry_that_is_no_number_leaves_its_row_then_the_report_with_106)
{
    const headless_result r = run_headless({}, "12abc\n");
    EXPECT_EQ(r.status, 106);
    const std::string rows = "\n\n\n" + fixtures::count_row("12abc") + "\n";
    // This has to be an ASSERT: the substr on the next line throws when the output is shorter than
    // the expected rows.
    ASSERT_EQ(r.out.substr(0, rows.size()), rows);
    // The fixed words are 23 characters long. The address after them depends on the build and is
    // not compared.
    EXPECT_EQ(r.out.substr(rows.size(), 23), "Runtime error 106 at 0x");
    EXPECT_EQ(r.err, "seltrace: '12abc' is not a whole number (exit status 106)\n");
}

TEST(headless, keys_that_run_out_end_the_run_as_on_a_terminal)
{
    // With an empty key file the first read already meets the end of input, so the count is the
    // entry that fails.
    const headless_result r = run_headless({}, "");
    EXPECT_EQ(r.status, 106);
    EXPECT_EQ(r.err, "seltrace: the keys ran out before a whole number was entered (exit status 106)\n");
}

TEST(headless, a_console_the_build_has_not_is_a_usage_error)
{
    // Empty standard output together with status 2 shows that the name is refused before a single
    // row is written.
    const headless_result r = run_headless({}, "", "teletype");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "seltrace: SELTRACE_CONSOLE=teletype names no console (terminal or headless)\n");
}

}  // namespace
}  // namespace e2e
