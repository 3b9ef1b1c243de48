// A terminal that takes the output slowly, in small pieces with pauses, so
// that the program's writes block and are cut anywhere (inside a colour
// sequence, inside a box-drawing character), and signals that arrive while
// such a write is under way: nothing is lost or doubled, and the scrollback
// and window are exactly what a terminal read at full speed shows, the
// run's rows as the rules give them.
#include "fault_checks.h"

#include <gtest/gtest.h>

#include <csignal>

namespace faults {
namespace {

struct reader_case {
    const char* name;
    bool slow;
    // A SIGWINCH (the window keeps its size) before every piece read.
    bool window_change_signals;
};

void PrintTo(const reader_case& c, std::ostream* os) { *os << c.name; }

class slow_reader : public ::testing::TestWithParam<reader_case> {};

TEST_P(slow_reader, screen_is_the_same_as_at_full_speed)
{
    const auto& c = GetParam();
    constexpr int rows = 24;
    constexpr int cols = 80;
    const e2e::run_entries entries{"12", 12, "4", 4};
    const auto run_rows = rows_in_window(e2e::expected_run(entries), cols, rows);

    fault_terminal term(rows, cols);
    term.start(e2e::seltrace_argv());
    ASSERT_TRUE(e2e::type_entries(term, "12\r", "4\r"));
    if (c.slow) {
        fault_terminal::slow_reading how;
        // Sizes that fall differently against every sequence and character.
        how.piece_sizes = {1, 2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
        how.pause = duration(1);
        if (c.window_change_signals) how.between = [&] { term.send_signal(SIGWINCH); };
        ASSERT_TRUE(
            term.read_slowly_until([&] { return at_final_wait(term, run_rows); }, how, std::chrono::seconds(20)))
            << term.dump();
    } else {
        ASSERT_TRUE(e2e::wait_for_final_wait(term, run_rows)) << term.dump();
    }
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << "the program did not end\n" << term.dump();
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(0)));
    EXPECT_TRUE(history_matches(term, rows_of_whole_run(entries, cols, rows)));
    EXPECT_EQ(term.cursor(), (e2e::cursor_position{rows - 1, 0}));
    EXPECT_TRUE(terminal_left_as_found(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(readers, slow_reader,
                         ::testing::Values(reader_case{"full_speed", false, false},
                                           reader_case{"small_pieces_with_pauses", true, false},
                                           reader_case{"small_pieces_with_window_change_signals", true, true}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace faults
