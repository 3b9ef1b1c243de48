// The window changes size while the program waits at the choice prompt:
// the kernel sends SIGWINCH, and what the program writes from then on wraps
// and scrolls at the new size. Window changes that keep coming do not hold
// up the keys either.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

namespace faults {
namespace {

struct resize_case {
    const char* name;
    int from_cols;
    int from_rows;
    int to_cols;
    int to_rows;
};

void PrintTo(const resize_case& c, std::ostream* os) { *os << c.name; }

class resize : public ::testing::TestWithParam<resize_case> {};

// The emulator has the new size from the start; the pty reports the old
// one until the change. Everything before the choice (a count of 7: tables
// 46 columns wide, 16 rows) looks the same in both windows, so the whole
// run is the run wrapped and scrolled at the new size.
TEST_P(resize, output_after_the_change_fits_the_new_window)
{
    const auto& c = GetParam();
    const e2e::run_entries entries{"7", 7, "1", 1};
    fault_terminal term(c.to_rows, c.to_cols);
    term.set_window_size(c.from_cols, c.from_rows);
    term.start(e2e::seltrace_argv());
    ASSERT_TRUE(e2e::type_entries(term, "7\r", ""));
    term.set_window_size(c.to_cols, c.to_rows);
    term.type("1\r");

    const auto run_rows = rows_in_window(e2e::expected_run(entries), c.to_cols, c.to_rows);
    ASSERT_TRUE(e2e::wait_for_final_wait(term, run_rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << "the program did not end\n" << term.dump();
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(0)));
    const auto expected = rows_of_whole_run(entries, c.to_cols, c.to_rows);
    EXPECT_TRUE(history_matches(term, expected)) << term.dump();
    const int last = std::min(static_cast<int>(expected.size()), term.rows()) - 1;
    EXPECT_EQ(term.cursor(), (e2e::cursor_position{last, 0}));
    EXPECT_TRUE(terminal_left_as_found(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(changes, resize,
                         ::testing::Values(resize_case{"from_80x40_to_50x30", 80, 40, 50, 30},
                                           resize_case{"from_50x30_to_80x40", 50, 30, 80, 40}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// A lone Esc is told from the start of a key's sequence by the bytes that
// do not follow it for a while; window changes arriving all the time (a
// window edge dragged, one change every 10 ms) must not keep that while
// from ever ending. Esc clears the count typed so far.
TEST(window_change_signals, do_not_hold_up_a_lone_esc)
{
    fault_terminal term(100, 80);
    term.start(e2e::seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type("12");
    ASSERT_TRUE(term.wait_for_row(3, fixtures::count_row("12"))) << term.dump();
    term.type("\x1b");
    const auto cleared = [&] {
        return term.row_text(3) == fixtures::count_row() &&
               term.cursor() == e2e::cursor_position{3, fixtures::count_column()};
    };
    const auto deadline = std::chrono::steady_clock::now() + pty_terminal::default_timeout;
    bool taken = false;
    while (!taken && std::chrono::steady_clock::now() < deadline) {
        term.send_signal(SIGWINCH);
        taken = term.wait_until(cleared, duration(10));
    }
    ASSERT_TRUE(taken) << "the Esc was never taken while SIGWINCH kept coming\n" << term.dump();

    term.type("3\r1\r");
    const auto rows = e2e::expected_run({"3", 3, "1", 1});
    ASSERT_TRUE(e2e::wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(0)));
    EXPECT_TRUE(e2e::window_matches(term, e2e::rows_after_final_enter(rows)));
}

// A window change signal that leaves the size as it was (a shell, a
// multiplexer, a window manager send them) draws nothing: not at a prompt,
// not in the step viewer, however many come. The program still answers
// keys afterwards.
TEST(window_change_signals, that_change_nothing_write_nothing)
{
    struct place {
        const char* name;
        std::vector<std::string> args;
        std::string keys;  // after the count and the choice, up to the place
        std::function<bool(pty_terminal&)> shown;
    };
    const e2e::run_entries viewed{"3", 3, "1", 1};
    const auto viewer_step = [&](std::size_t step) {
        return [=](pty_terminal& term) {
            return static_cast<bool>(
                e2e::window_matches(term, e2e::expected_viewer(viewed, step, term.cols(), term.rows())));
        };
    };
    for (const place& p :
         {place{
              "the count prompt", {}, "", [](pty_terminal& term) { return term.row_text(3) == fixtures::count_row(); }},
          place{"the step viewer", {"--step"}, "\x1b[C", viewer_step(1)}}) {
        SCOPED_TRACE(p.name);
        fault_terminal term(30, 100);
        auto argv = e2e::seltrace_argv();
        argv.insert(argv.end(), p.args.begin(), p.args.end());
        term.start(argv);
        if (!p.keys.empty()) {
            ASSERT_TRUE(e2e::type_entries(term, "3\r", "1\r"));
            term.type(p.keys);
        }
        ASSERT_TRUE(term.wait_until([&] { return p.shown(term); })) << term.dump();
        ASSERT_TRUE(term.wait_for_quiet(duration(100)));
        const std::size_t before = term.raw_output().size();
        for (int signal = 0; signal < 100; ++signal) term.send_signal(SIGWINCH);
        ASSERT_TRUE(term.wait_for_quiet(duration(200)));
        EXPECT_EQ(term.raw_output().size() - before, 0u) << "bytes written for 100 window change signals";
        // Still there: a key after the signals is taken.
        if (p.args.empty()) {
            term.type("12");
            EXPECT_TRUE(term.wait_for_row(3, fixtures::count_row("12"))) << term.dump();
        } else {
            term.type("\x1b[C");
            EXPECT_TRUE(term.wait_until([&] { return viewer_step(2)(term); })) << term.dump();
        }
    }
}

}  // namespace
}  // namespace faults
