// Practice mode (seltrace --quiz) in a pseudo-terminal: real keys answer in
// a window shorter than the run, and the normal screen then holds the run
// the expected-screen model gives with the score line after it, which
// scrolls the window once more, and the review of the wrong answers under
// it, written out by hand; and the command line's refusals.
#include "screen_checks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

const std::string right = "\x1b[C";

std::vector<std::string> seltrace_with(const std::vector<std::string>& args)
{
    auto argv = seltrace_argv();
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

struct practice_case {
    const char* name;
    run_entries entries;
    std::vector<std::string> args;
    std::string keys;  // from the first step, the last one leaves
    int right_answers;
    int asked;
    std::vector<std::string> review = {};  // each wrong answer, then its slip
};

void PrintTo(const practice_case& c, std::ostream* os) { *os << c.name; }

class practice : public ::testing::TestWithParam<practice_case> {};

TEST_P(practice, the_normal_screen_gets_the_run_and_the_score_line)
{
    const auto& c = GetParam();
    pty_terminal term(25, 80);
    term.start(seltrace_with(c.args));
    ASSERT_TRUE(term.wait_until([&] { return term.alternate_screen(); })) << term.dump();
    term.type(c.keys);
    auto rows = expected_run(c.entries);
    rows.push_back(expected_score_line(c.entries, c.right_answers, c.asked));
    for (const std::string& r : c.review) rows.push_back(ascii_line(r));
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_EQ(term.cursor().row, 24) << "the final wait on the bottom row, after the score line";
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(terminal_restored(term));
}

// Count 3, choice 1: TRUE, TRUE, D[1], FALSE, D[2]. Count 3, choice 3 in
// English: TRUE, TRUE, D[3], FALSE, D[2]. 30 80 10 90 20, choice 1: TRUE
// (90 > 20), FALSE, FALSE, FALSE, D[4]; answered with three known slips.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, practice,
    ::testing::Values(
        practice_case{"all_right_to_the_end", {"3", 3, "1", 1}, {"--quiz", "-n", "3", "-c", "1"},
                      right + "t" + right + "T" + right + "1\r" + right + right + right + "f" + right + "2\r" + right +
                          right + "q",
                      5, 5},
        practice_case{"wrong_then_left_in_the_middle", {"3", 3, "3", 3, {}, "en"},
                      {"--quiz", "--lang=en", "-n", "3", "-c", "3"}, right + "f" + right + "t" + right + "2\r" + "q", 1,
                      3,
                      {"  step 2: D[2] = 50 < D[1] = 70 ?  answered FALSE, right TRUE",
                       "    the other direction: D[k] > D[imax] instead of D[k] < D[imax]",
                       "  step 4: D[1] = 70 swaps with D[?]  answered D[2] = 50, right D[3] = 6",
                       "    the first value that beat imax, not the last"}},
        practice_case{"three_known_slips", {"5", 5, "1", 1, {30, 80, 10, 90, 20}, "en"},
                      {"--quiz", "--lang=en", "-c", "1", "30", "80", "10", "90", "20"},
                      right + "f" + right + "f" + right + "t" + right + "f" + right + "9\r5\r" + "q", 2, 5,
                      {"  step 2: D[4] = 90 > D[5] = 20 ?  answered FALSE, right TRUE",
                       "    the other direction: D[k] < D[imax] instead of D[k] > D[imax]",
                       "  step 4: D[2] = 80 > D[4] = 90 ?  answered TRUE, right FALSE",
                       "    compared with D[i] instead of D[imax]",
                       "  step 6: D[5] = 20 swaps with D[?]  answered D[5] = 20, right D[4] = 90",
                       "    an index off by one"}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(practice_refused, status_2_one_line_and_nothing_on_the_terminal)
{
    struct refusal {
        std::vector<std::string> args;
        bool batch;
        std::string error;
    };
    const refusal cases[] = {
        {{"--quiz", "--delay=500"}, false, "--delay can't go with --quiz, which waits for each answer"},
        {{"--quiz", "-n", "3", "-c", "1"}, true, "--quiz needs a terminal, not a run written out without one"},
    };
    for (const auto& c : cases) {
        pty_terminal term(25, 80);
        launch_options o;
        if (c.batch) o.output = output_to::file;
        term.start(seltrace_with(c.args), o);
        ASSERT_TRUE(term.wait_for_exit()) << term.dump();
        EXPECT_EQ(term.status().code, 2) << c.error;
        EXPECT_EQ(term.stderr_text(), "seltrace: " + c.error + ". Try 'seltrace --help'.\n");
        EXPECT_EQ(term.raw_output(), "") << c.error;
    }
}

}  // namespace
}  // namespace e2e
