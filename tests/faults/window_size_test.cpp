// Windows of odd sizes, down to a single cell, and a terminal whose size
// can't be read: a whole run ends with 0, and every row it leaves, in the
// scrollback and in the window, is the run's lines wrapped at the window's
// width by the layer's own rule.
#include "fault_checks.h"

#include <gtest/gtest.h>

namespace faults {
namespace {

struct size_case {
    const char* name;
    int cols;
    int rows;
    // The size the pty reports; 0x0 is a size that can't be read, and the
    // program takes 80x25, the emulator's own size then.
    bool size_unreadable;
};

void PrintTo(const size_case& c, std::ostream* os) { *os << c.name; }

// One column: the characters of every row, in order, each in its
// colours, with the rows that hold only blanks left out. The emulator
// keeps a wrap pending across a CR that does not move its cursor, which in
// a one-column window it never does, so after a scroll it adds an empty
// row before the next character that a terminal would not.
::testing::AssertionResult same_characters(const std::vector<e2e::cell_row>& actual,
                                           const std::vector<e2e::expected_line>& expected)
{
    std::vector<e2e::cell_row> shown;
    for (const auto& row : actual)
        if (!pty_terminal::row_text_of(row).empty()) shown.push_back(row);
    std::vector<e2e::expected_line> wanted;
    for (const auto& row : expected)
        if (!e2e::text_of(row).empty()) wanted.push_back(row);
    return e2e::rows_match(shown, wanted);
}

class window_size : public ::testing::TestWithParam<size_case> {};

TEST_P(window_size, whole_run_wraps_at_the_window_width)
{
    const auto& c = GetParam();
    const e2e::run_entries entries{"3", 3, "1", 1};
    const auto expected = rows_of_whole_run(entries, c.cols, c.rows);

    fault_terminal term(c.rows, c.cols);
    if (c.size_unreadable) term.set_window_size(0, 0);
    term.start(e2e::seltrace_argv());
    // The prompts can't be seen in a window this narrow: every key is typed
    // ahead, once the keyboard is raw, and taken when its prompt comes.
    ASSERT_TRUE(term.wait_for_raw_mode()) << term.dump();
    term.type("3\r1\r\r");
    ASSERT_TRUE(term.wait_for_exit()) << "the program did not end\n" << term.dump();
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(0)));
    EXPECT_TRUE(term.stderr_text().empty()) << term.stderr_text();

    if (c.rows == 1) {
        // The emulator keeps no scrollback for a window of one row: its
        // one row is the last row of the run.
        EXPECT_TRUE(e2e::window_matches(term, {expected.back()}));
    } else if (c.cols == 1) {
        EXPECT_TRUE(same_characters(all_rows(term), expected)) << term.dump();
    } else {
        EXPECT_TRUE(history_matches(term, expected)) << term.dump();
    }
    const int last = std::min(static_cast<int>(expected.size()), term.rows()) - 1;
    EXPECT_EQ(term.cursor(), (e2e::cursor_position{last, 0}));
    EXPECT_TRUE(terminal_left_as_found(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(sizes, window_size,
                         ::testing::Values(size_case{"one_cell", 1, 1, false},
                                           size_case{"one_column", 1, 3, false},
                                           size_case{"two_by_two", 2, 2, false},
                                           size_case{"ten_by_three", 10, 3, false},
                                           size_case{"forty_by_ten", 40, 10, false},
                                           size_case{"three_hundred_by_a_hundred", 300, 100, false},
                                           size_case{"size_unreadable_taken_as_80x25", 80, 25, true}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace faults
