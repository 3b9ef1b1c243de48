// The line editor's keys typed into the real terminal at the count prompt,
// as the terminal sends them: after each group of keys the entry's row and
// the cursor, and at the end the whole run with the count the line gave.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr int entry_row = 3;
const int entry_col = fixtures::count_column();

struct key_step {
    std::string keys;
    std::string line;  // the entry as its row shows it afterwards
    int cursor = 0;    // line cursor: cells right of the prompt
};

struct editing_case {
    const char* name;
    std::vector<key_step> steps;
    int count;
};

void PrintTo(const editing_case& c, std::ostream* os) { *os << c.name; }

const std::string home_csi = "\x1b[H";
const std::string end_csi = "\x1b[F";
const std::string left = "\x1b[D";
const std::string right = "\x1b[C";

class editing_keys : public ::testing::TestWithParam<editing_case> {};

TEST_P(editing_keys, row_cursor_and_count_follow_the_keys)
{
    const auto& c = GetParam();
    pty_terminal term(400, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const auto& step = c.steps[i];
        term.type(step.keys);
        std::string row = std::string(fixtures::count_prompt()) + step.line;
        row.erase(row.find_last_not_of(' ') + 1);
        const cursor_position at{entry_row, entry_col + step.cursor};
        // A later step's effect shows only after the earlier keys are read,
        // so each wait also proves no stray byte came before it.
        EXPECT_TRUE(term.wait_until([&] { return term.row_text(entry_row) == row && term.cursor() == at; }))
            << "after step " << i << " the row should read |" << row << "| with the cursor at column " << at.col << "\n"
            << term.dump();
    }
    const std::string echo = c.steps.back().line;
    term.type("\r");
    ASSERT_TRUE(term.wait_for_text(fixtures::choice_row())) << term.dump();
    term.type("3\r");
    auto rows = expected_run({echo, c.count, "3", 3});
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    EXPECT_TRUE(terminal_restored(term));
}

std::vector<key_step> home_then_digit(const std::string& home)
{
    return {{"42", "42", 2}, {home, "42", 0}, {"0", "02", 1}};
}

std::vector<key_step> home_end_then_backspace(const std::string& end)
{
    return {{"25", "25", 2}, {home_csi, "25", 0}, {end, "25", 2}, {"\x7f", "2", 1}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, editing_keys,
    ::testing::Values(
        // Home, in the forms terminals send it, then a digit overwrites the
        // first byte.
        editing_case{"home_csi_h", home_then_digit("\x1b[H"), 2},
        editing_case{"home_ss3_h", home_then_digit("\x1bOH"), 2},
        editing_case{"home_csi_1_tilde", home_then_digit("\x1b[1~"), 2},
        editing_case{"home_csi_7_tilde", home_then_digit("\x1b[7~"), 2},
        editing_case{"end_csi_f", home_end_then_backspace(end_csi), 2},
        editing_case{"end_ss3_f", home_end_then_backspace("\x1bOF"), 2},
        editing_case{"end_csi_4_tilde", home_end_then_backspace("\x1b[4~"), 2},
        editing_case{"end_csi_8_tilde", home_end_then_backspace("\x1b[8~"), 2},
        // A lone Esc clears the line, the cursor back where it began.
        editing_case{"esc_clears_the_line", {{"87", "87", 2}, {"\x1b", "", 0}, {"4", "4", 1}}, 4},
        editing_case{"esc_after_home_clears_the_line",
                     {{"87", "87", 2}, {home_csi, "87", 0}, {"\x1b", "", 0}, {"5", "5", 1}},
                     5},
        editing_case{"esc_after_left_clears_the_line",
                     {{"87", "87", 2}, {left, "87", 1}, {"\x1b", "", 0}, {"6", "6", 1}},
                     6},
        editing_case{"backspace_127_erases_at_the_end", {{"36", "36", 2}, {"\x7f", "3", 1}}, 3},
        editing_case{"backspace_8_erases_at_the_end", {{"36", "36", 2}, {"\x08", "3", 1}}, 3},
        editing_case{"backspace_inside_the_line_does_nothing",
                     {{"36", "36", 2}, {left, "36", 1}, {"\x7f", "36", 1}, {end_csi, "36", 2}, {"\x7f", "3", 1}},
                     3},
        editing_case{"left_and_right_move_over_the_line",
                     {{"19", "19", 2}, {left + left, "19", 0}, {right, "19", 1}, {"1", "11", 2}},
                     11},
        // Keys the editor ignores leave no bytes on the row or in the line.
        editing_case{"up_arrow_and_f5_leave_no_stray_bytes",
                     {{"1", "1", 1}, {"\x1b[A", "1", 1}, {"\x1b[15~", "1", 1}, {"\x1bOA", "1", 1}, {"0", "10", 2}},
                     10},
        editing_case{"right_at_the_end_does_nothing", {{"7", "7", 1}, {right, "7", 1}, {"\x7f", "", 0}, {"8", "8", 1}},
                     8}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
