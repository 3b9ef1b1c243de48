// A 40-column terminal: lines wider than the window wrap by the layer's own
// rule, not the terminal's: a byte written into the last column moves the
// cursor to the next row at once.
#include "screen_checks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr int width = 40;

TEST(narrow_window, model_leaves_an_empty_row_after_a_full_width_line)
{
    std::vector<expected_line> lines = {ascii_line(std::string(40, 'a')), ascii_line(std::string(41, 'b')), {}};
    auto rows = wrap_to_rows(lines, width);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(text_of(rows[0]), std::string(40, 'a'));
    EXPECT_EQ(text_of(rows[1]), "");
    EXPECT_EQ(text_of(rows[2]), std::string(40, 'b'));
    EXPECT_EQ(text_of(rows[3]), "b");
    EXPECT_EQ(text_of(rows[4]), "");
}

struct narrow_case {
    const char* name;
    run_entries entries;
};

void PrintTo(const narrow_case& c, std::ostream* os) { *os << c.name; }

class narrow_run : public ::testing::TestWithParam<narrow_case> {};

TEST_P(narrow_run, long_lines_wrap_cell_by_cell)
{
    const auto& entries = GetParam().entries;
    auto rows = wrap_to_rows(expected_run(entries), width);
    pty_terminal term(800, width);
    ASSERT_LE(static_cast<int>(rows.size()) + 2, term.rows());
    term.start(seltrace_argv());
    ASSERT_TRUE(type_entries(term, entries.count_echo + "\r", entries.choice_echo + "\r"));
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    EXPECT_EQ(term.cursor(), (cursor_position{static_cast<int>(rows.size()) + 1, 0}));
    EXPECT_TRUE(terminal_restored(term));
}

// The padded entries make their prompt lines exactly 40 characters long:
// " Jumlah data : " is 15 and " Pilih : " 9.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, narrow_run,
    ::testing::Values(narrow_case{"backward_with_full_width_count_line",
                                  {std::string(24, '0') + "7", 7, "1", 1}},
                      narrow_case{"forward_with_full_width_choice_line",
                                  {"12", 12, std::string(30, '0') + "3", 3}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
