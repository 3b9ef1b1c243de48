// Whole runs on a window tall enough to hold everything, compared cell by
// cell, text and colours, with the expected-screen model.
#include "screen_checks.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct full_run_case {
    const char* name;
    run_entries entries;
};

void PrintTo(const full_run_case& c, std::ostream* os) { *os << c.name; }

class full_run : public ::testing::TestWithParam<full_run_case> {};

TEST_P(full_run, screen_exit_status_and_cursor)
{
    const auto& entries = GetParam().entries;
    auto rows = expected_run(entries);
    pty_terminal term(600, 80);
    ASSERT_LE(static_cast<int>(rows.size()) + 2, term.rows());
    term.start(seltrace_argv());
    ASSERT_TRUE(type_entries(term, entries.count_echo + "\r", entries.choice_echo + "\r"));
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    EXPECT_EQ(term.cursor(), (cursor_position{static_cast<int>(rows.size()) + 1, 0}));
    EXPECT_TRUE(term.scrollback().empty());
    EXPECT_TRUE(term.stderr_text().empty()) << term.stderr_text();
    EXPECT_TRUE(terminal_restored(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, full_run,
    ::testing::Values(
        full_run_case{"count_12_maximum_ascending", {"12", 12, "1", 1}},
        full_run_case{"count_12_maximum_descending", {"12", 12, "2", 2}},
        full_run_case{"count_12_minimum_ascending", {"12", 12, "3", 3}},
        full_run_case{"count_12_minimum_descending", {"12", 12, "4", 4}},
        // Cut silently to 12 and to 4.
        full_run_case{"count_1000_choice_9_as_12_and_4", {"1000", 1000, "9", 9}},
        // Below 1: the forward variant with '<', headed MINI and Ascending.
        full_run_case{"choice_0_runs_forward_ascending", {"12", 12, "0", 0}},
        full_run_case{"negative_choice_runs_forward_ascending", {"12", 12, "-3", -3}},
        // Other number forms of the entry.
        full_run_case{"hex_and_binary_entries", {"$B", 11, "%10", 2}},
        // No pass: one value, or none at all.
        full_run_case{"count_1_has_no_pass", {"1", 1, "4", 4}},
        full_run_case{"count_0_has_empty_tables", {"0", 0, "2", 2}},
        full_run_case{"negative_count_has_empty_tables", {"-5", -5, "3", 3}},
        full_run_case{"count_2_has_one_comparison", {"2", 2, "1", 1}}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
