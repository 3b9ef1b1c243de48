// A run on an 80x24 terminal: the trace scrolls the window, and the rows that
// leave its top go into the terminal's scrollback.
#include "screen_checks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct scroll_case {
    const char* name;
    run_entries entries;
};

void PrintTo(const scroll_case& c, std::ostream* os) { *os << c.name; }

class scrolling_run : public ::testing::TestWithParam<scroll_case> {};

TEST_P(scrolling_run, scrollback_and_window_hold_every_row_once)
{
    const auto& entries = GetParam().entries;
    constexpr int height = 24;
    auto expected = rows_after_final_enter(expected_run(entries));
    ASSERT_GT(static_cast<int>(expected.size()), height);

    pty_terminal term(height, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(run_whole_dialogue(term, entries));
    EXPECT_EQ(term.status().code, 0) << term.status().describe();

    // Nothing lost and nothing doubled: scrollback then window, row by row.
    EXPECT_TRUE(rows_match(scrollback_and_window(term), expected));

    // The window alone: its rows are the last rows of the run.
    std::vector<expected_line> tail(expected.end() - height, expected.end());
    EXPECT_TRUE(window_matches(term, tail));
    EXPECT_EQ(term.cursor(), (cursor_position{height - 1, 0}));
    EXPECT_TRUE(terminal_restored(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(runs, scrolling_run,
                         ::testing::Values(scroll_case{"backward_descending", {"12", 12, "4", 4}},
                                           scroll_case{"forward_descending", {"12", 12, "2", 2}}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
