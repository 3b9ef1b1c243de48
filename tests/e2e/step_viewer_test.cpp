// The step viewer of the real program (seltrace --step) in a pseudo-terminal,
// every window compared cell by cell with the expected-screen model: keys
// forward and back, Home and End, the pane at 120 columns and its absence
// below, steps that play by themselves, a resize, and the command line's
// refusals.
#include "screen_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace e2e {
namespace {

std::vector<std::string> seltrace_with(const std::vector<std::string>& args)
{
    auto argv = seltrace_argv();
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

// Waits until the window is the expected one; the differences otherwise.
::testing::AssertionResult shows(pty_terminal& term, const std::vector<expected_line>& expected)
{
    if (term.wait_until([&] { return static_cast<bool>(window_matches(term, expected)); }))
        return ::testing::AssertionSuccess();
    return window_matches(term, expected) << term.dump();
}

// The keys a terminal sends.
const std::string right = "\x1b[C";
const std::string left = "\x1b[D";
const std::string up = "\x1b[A";
const std::string down = "\x1b[B";
const std::string home = "\x1b[H";
const std::string end = "\x1b[F";
const std::string backspace = "\x7f";

struct key_then_step {
    std::string key;
    std::size_t step;  // from 0
};

struct stepping_case {
    const char* name;
    int rows;
    int cols;
    run_entries entries;
    std::vector<std::string> args;  // with the answers, or they are typed
    std::vector<key_then_step> keys;
};

void PrintTo(const stepping_case& c, std::ostream* os) { *os << c.name; }

class stepping : public ::testing::TestWithParam<stepping_case> {};

TEST_P(stepping, each_key_shows_the_step_the_rules_give)
{
    const auto& c = GetParam();
    pty_terminal term(c.rows, c.cols);
    term.start(seltrace_with(c.args));
    if (std::find(c.args.begin(), c.args.end(), "-c") == c.args.end()) {
        ASSERT_TRUE(type_entries(term, c.entries.count_echo + "\r", c.entries.choice_echo + "\r"));
    }
    ASSERT_TRUE(shows(term, expected_viewer(c.entries, 0, c.cols, c.rows))) << "the first step";
    EXPECT_TRUE(term.alternate_screen());
    EXPECT_FALSE(term.cursor_visible());
    for (const auto& k : c.keys) {
        term.type(k.key);
        ASSERT_TRUE(shows(term, expected_viewer(c.entries, k.step, c.cols, c.rows))) << "step " << k.step + 1;
    }
    term.type("q");
    ASSERT_TRUE(wait_for_final_wait(term, wrap_to_rows(expected_run(c.entries), c.cols))) << term.dump();
    EXPECT_FALSE(term.alternate_screen());
    EXPECT_TRUE(term.cursor_visible());
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(terminal_restored(term));
}

const std::vector<key_then_step> every_key{{right, 1}, {down, 2}, {" ", 3},       {"\r", 4}, {"n", 5},
                                           {left, 4},  {up, 3},   {backspace, 2}, {"p", 1},  {end, 9},
                                           {right, 9}, {home, 0}, {left, 0}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, stepping,
    ::testing::Values(
        // No room for the pane: the current line stands in the status line.
        stepping_case{"every_key_at_80_columns", 25, 80, {"3", 3, "1", 1}, {"--step"}, every_key},
        stepping_case{"one_column_short_of_the_pane", 30, 119, {"3", 3, "2", 2}, {"-s"},
                      {{right, 1}, {right, 2}, {end, 9}}},
        stepping_case{"the_pane_at_120_columns", 30, 120, {"3", 3, "2", 2}, {"-s"},
                      {{right, 1}, {right, 2}, {right, 3}, {right, 4}, {end, 9}, {home, 0}}},
        stepping_case{"english_with_the_pane", 40, 130, {"5", 5, "4", 4, {}, "en"}, {"-s", "-l", "en", "-n", "5", "-c", "4"},
                      {{right, 1}, {right, 2}, {end, 22}, {left, 21}}},
        // Twelve values of three digits: the tables narrow to fit 80
        // columns, and the array's row under the trace still holds them all.
        stepping_case{"three_digit_values_at_80_columns", 25, 80,
                      {"12", 12, "1", 1, {100, 205, 5, 317, 42, 999, -12, 640, 73, 118, 256, 7}, "id", 80},
                      {"-s", "-c", "1", "--", "100", "205", "5", "317", "42", "999", "-12", "640", "73", "118", "256",
                       "7"},
                      {{right, 1}, {right, 2}, {end, 99}, {left, 98}, {left, 97}}},
        // The widest values: the tables wrap on the normal screen; in the
        // viewer their rows are whole, cut at the window's edge with a mark,
        // and the array's rows go over two lines of cells.
        stepping_case{"widest_values_cut_at_80_columns", 25, 80,
                      {"7", 7, "3", 3, {-2147483648, 2147483647, -5, 1000, 7, 12, 0}, "id", 80},
                      {"-s", "-c", "3", "--", "-2147483648", "2147483647", "-5", "1000", "7", "12", "0"},
                      {{right, 1}, {end, 39}, {left, 38}, {left, 37}}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// The status line's step number, 0 when none shows.
int shown_step(const pty_terminal& term)
{
    const std::string status = term.row_text(term.rows() - 2);
    const auto at = status.find("langkah ");
    return at == std::string::npos ? 0 : std::atoi(status.c_str() + at + 8);
}

TEST(playing, steps_play_by_themselves_and_stop_at_the_last)
{
    const run_entries entries{"3", 3, "4", 4};
    pty_terminal term(25, 80);
    term.start(seltrace_with({"-s", "-d", "100", "-n", "3", "-c", "4"}));
    const auto last = expected_steps(entries).size() - 1;
    // Each step that shows comes after the one before: never one back.
    int seen = 0;
    bool in_order = true;
    ASSERT_TRUE(term.wait_until([&] {
        const int now = shown_step(term);
        in_order = in_order && now >= seen;
        seen = std::max(seen, now);
        return static_cast<bool>(
            window_matches(term, expected_viewer(entries, last, 80, 25, viewer_keys::paused, 100)));
    })) << term.dump();
    EXPECT_TRUE(in_order);
    // Home goes back without playing; Space plays again from there.
    term.type(home);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 0, 80, 25, viewer_keys::paused, 100)));
    term.type(" ");
    ASSERT_TRUE(term.wait_until([&] { return shown_step(term) > 1; })) << term.dump();
    ASSERT_TRUE(shows(term, expected_viewer(entries, last, 80, 25, viewer_keys::paused, 100)));
    term.type("\x1b");
    ASSERT_TRUE(wait_for_final_wait(term, expected_run(entries))) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
}

TEST(playing, space_pauses_and_the_keys_line_says_so)
{
    const run_entries entries{"12", 12, "1", 1};
    pty_terminal term(25, 80);
    term.start(seltrace_with({"--step", "--delay=10000", "-n", "12", "-c", "1"}));
    ASSERT_TRUE(shows(term, expected_viewer(entries, 0, 80, 25, viewer_keys::playing, 10000)));
    term.type(" ");
    ASSERT_TRUE(shows(term, expected_viewer(entries, 0, 80, 25, viewer_keys::paused, 10000)));
    term.type(right);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 1, 80, 25, viewer_keys::paused, 10000)));
    term.type(" ");
    ASSERT_TRUE(shows(term, expected_viewer(entries, 1, 80, 25, viewer_keys::playing, 10000)));
    term.type("q");
    ASSERT_TRUE(wait_for_final_wait(term, expected_run(entries))) << term.dump();
}

TEST(resizing, the_view_is_drawn_again_for_each_size)
{
    const run_entries entries{"6", 6, "3", 3};
    pty_terminal term(25, 80);
    term.start(seltrace_with({"-s"}));
    ASSERT_TRUE(type_entries(term, "6\r", "3\r"));
    term.type(right + right + right);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 3, 80, 25)));
    term.resize(30, 120);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 3, 120, 30)));
    term.resize(25, 39);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 3, 39, 25)));
    // The keys still work while the window is too small.
    term.type(right);
    term.resize(9, 80);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 4, 80, 9)));
    term.resize(25, 80);
    ASSERT_TRUE(shows(term, expected_viewer(entries, 4, 80, 25)));
    // How the normal screen takes the resizes is the terminal's business.
    term.type("q");
    ASSERT_TRUE(term.wait_until([&] { return !term.alternate_screen() && term.cursor_visible(); })) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
}

// Random data given no seed: the viewer's status line names the seed chosen,
// and standard error names it again once the terminal is back; the same
// run given that seed shows the same steps and the same screen after it.
TEST(random_data, the_seed_in_the_status_line_repeats_the_run)
{
    // The key line is drawn after the status line: once it stands whole, so
    // does the frame, whatever the values. Its words are the model's.
    const std::string key_line = text_of(expected_viewer({"6", 6, "2", 2, {}, "en"}, 0, 80, 25).back());
    const auto run = [&](const std::vector<std::string>& args, std::string& status_line, std::string& standard_error) {
        pty_terminal term(25, 80);
        term.start(seltrace_with(args));
        std::vector<std::string> shown;
        if (!term.wait_until([&] {
                return term.row_text(term.rows() - 1) == key_line &&
                       term.row_text(term.rows() - 2).starts_with(" step 1/");
            })) {
            ADD_FAILURE() << "no whole frame of the first step; its key line: " << key_line << "\n" << term.dump();
            return shown;
        }
        status_line = term.row_text(term.rows() - 2);
        for (int r = 0; r < term.rows() - 2; ++r) shown.push_back(term.row_text(r));
        term.type(right + right + "q");
        if (!term.wait_until([&] { return !term.alternate_screen() && term.cursor_visible(); })) {
            ADD_FAILURE() << term.dump();
        }
        term.type("\r");
        EXPECT_TRUE(term.wait_for_exit()) << term.dump();
        EXPECT_EQ(term.status().code, 0) << term.status().describe();
        for (int r = 0; r < term.rows(); ++r) shown.push_back(term.row_text(r));
        standard_error = term.stderr_text();
        return shown;
    };
    const std::vector<std::string> entries = {"--step", "--lang=en", "-n", "6", "-c", "2"};
    std::string status_line, standard_error;
    auto args = entries;
    args.push_back("--data=random");
    const auto first = run(args, status_line, standard_error);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(status_line, m, std::regex("  seed ([0-9]+)$"))) << status_line;
    const std::string seed = m[1];
    EXPECT_EQ(standard_error, "seltrace: random data; repeat with --seed=" + seed + "\n");

    std::string again_status, again_error;
    args.push_back("--seed=" + seed);
    const auto again = run(args, again_status, again_error);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again_status + "  seed " + seed, status_line) << "a seed given is not named again";
    EXPECT_EQ(again_error, "");
}

struct refusal {
    const char* name;
    std::vector<std::string> args;
    launch_options options;
    std::string error;
};

void PrintTo(const refusal& c, std::ostream* os) { *os << c.name; }

launch_options output_to_file()
{
    launch_options o;
    o.output = output_to::file;
    return o;
}

launch_options no_terminal()
{
    launch_options o;
    o.controlling_terminal = false;
    o.input = input_from::null_device;
    o.output = output_to::file;
    return o;
}

class refused : public ::testing::TestWithParam<refusal> {};

TEST_P(refused, status_2_one_line_and_nothing_on_the_terminal)
{
    const auto& c = GetParam();
    pty_terminal term(25, 80);
    term.start(seltrace_with(c.args), c.options);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 2) << term.status().describe();
    EXPECT_EQ(term.stderr_text(), "seltrace: " + c.error + ". Try 'seltrace --help'.\n");
    EXPECT_EQ(term.raw_output(), "");
    EXPECT_EQ(term.stdout_file_text(), "");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, refused,
    ::testing::Values(
        refusal{"delay_below_100", {"-s", "-d", "99"}, {}, "--delay takes 100 to 10000 milliseconds, not '99'"},
        refusal{"delay_above_10000", {"-s", "--delay=10001"}, {}, "--delay takes 100 to 10000 milliseconds, not '10001'"},
        refusal{"delay_not_a_number", {"-s", "--delay=fast"}, {}, "--delay takes 100 to 10000 milliseconds, not 'fast'"},
        refusal{"delay_without_step", {"--delay=500"}, {}, "--delay goes with --step"},
        refusal{"step_in_a_batch_run", {"-s", "-n", "3", "-c", "1"}, output_to_file(),
                "--step needs a terminal, not a run written out without one"},
        refusal{"step_with_no_terminal", {"--step"}, no_terminal(), "--step needs a terminal, and there is none"},
        refusal{"quiz_with_no_terminal", {"--quiz"}, no_terminal(), "--quiz needs a terminal, and there is none"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
