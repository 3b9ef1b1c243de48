// The window changes size while the program waits at the choice prompt:
// the kernel sends SIGWINCH, and what the program writes from then on wraps
// and scrolls at the new size. Window changes that keep coming do not hold
// up the keys either.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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
    ASSERT_TRUE(term.wait_for_row(fixtures::count_prompt_row, fixtures::count_row("12"))) << term.dump();
    term.type("\x1b");
    const auto cleared = [&] {
        return term.row_text(fixtures::count_prompt_row) == fixtures::count_row() &&
               term.cursor() == e2e::cursor_position{fixtures::count_prompt_row, fixtures::count_column()};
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
         {place{"the count prompt",
                {},
                "",
                [](pty_terminal& term) { return term.row_text(fixtures::count_prompt_row) == fixtures::count_row(); }},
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
            EXPECT_TRUE(term.wait_for_row(fixtures::count_prompt_row, fixtures::count_row("12"))) << term.dump();
        } else {
            term.type("\x1b[C");
            EXPECT_TRUE(term.wait_until([&] { return viewer_step(2)(term); })) << term.dump();
        }
    }
}

// Each cell of the two windows alike, its character and its colours; the
// first row whose text differs named before any difference of colour.
::testing::AssertionResult same_window(const pty_terminal& got, const pty_terminal& want)
{
    for (int r = 0; r < want.rows(); ++r) {
        if (got.row_text(r) != want.row_text(r)) {
            return ::testing::AssertionFailure()
                   << "row " << r << " reads \"" << got.row_text(r) << "\" for \"" << want.row_text(r) << "\"";
        }
    }
    for (int r = 0; r < want.rows(); ++r) {
        const e2e::cell_row a = got.row_cells(r);
        const e2e::cell_row b = want.row_cells(r);
        for (std::size_t c = 0; c < b.size(); ++c) {
            if (!(a[c].fg == b[c].fg) || !(a[c].bg == b[c].bg)) {
                return ::testing::AssertionFailure() << "the colours of row " << r << ", column " << c << " differ";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Practice mode's window, the question open, as two terminals show it: one
// left at its size, one that the window is shrunk on and grown back on while
// the program is busy writing a frame (its output held here by the pty's
// flow control), so that the program reads one size, the one it drew at,
// while the terminal has dropped the rows that did not fit. The kernel's
// window change signals tell it the size changed all the same: it draws the
// window whole again and the question comes back to the status line.
TEST(window_change_signals, a_shrink_and_grow_read_as_one_size_draw_the_window_again)
{
    constexpr int rows = 20;
    constexpr int cols = 60;
    // Three comparisons answered: the trace is longer than the window, so
    // Page Up scrolls it, the fourth question still open.
    const std::string page_up = "\x1b[5~";
    const std::string right = "\x1b[C";
    auto argv = e2e::seltrace_argv();
    for (const char* arg : {"--quiz", "-n", "12", "-c", "3"}) argv.emplace_back(arg);
    const auto asked = [&](fault_terminal& term) {
        term.start(argv);
        if (!term.wait_until([&] { return term.alternate_screen(); })) return false;
        term.type(right + "t" + right + "t" + right + "t" + right);
        return term.wait_until([&] { return term.row_text(rows - 2).find("t/f") != std::string::npos; }) &&
               term.wait_for_quiet(duration(100));
    };
    fault_terminal left(rows, cols);
    ASSERT_TRUE(asked(left)) << left.dump();
    left.type(page_up);
    ASSERT_TRUE(left.wait_for_quiet(duration(200)));
    ASSERT_NE(left.row_text(rows - 2).find("t/f"), std::string::npos) << "the question put away\n" << left.dump();

    fault_terminal resized(rows, cols);
    ASSERT_TRUE(asked(resized)) << resized.dump();
    if (::tcflow(resized.slave_fd(), TCOOFF) != 0) GTEST_SKIP() << "the pty's output cannot be held";
    resized.type(page_up);
    const bool blocked = resized.wait_until_blocked_in_write();
    resized.resize(rows / 2, cols);
    resized.resize(rows, cols);
    ASSERT_EQ(::tcflow(resized.slave_fd(), TCOON), 0);
    ASSERT_TRUE(blocked) << "the frame after Page Up was not held\n" << resized.dump();
    ASSERT_TRUE(resized.wait_for_quiet(duration(200)));

    EXPECT_TRUE(same_window(resized, left)) << resized.dump();
}

// Practice grows the window, then the window shrinks just as practice hands
// the normal screen back: the record is kept meanwhile, and a record file
// that is a FIFO whose reader has not yet taken what it holds keeps the
// program there while the window shrinks. The score line and the final
// Enter's echo are written at the size the window has then.
TEST(window_change_signals, a_shrink_as_practice_ends_writes_the_score_at_the_new_size)
{
    std::string folder = (std::filesystem::temp_directory_path() / "seltrace-faults-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string fifo = folder + "/class.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    const int filler = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(filler, 0);
    const std::string block(4096, '\n');
    while (::write(filler, block.data(), block.size()) > 0) {
    }

    // The emulator has the last size from the start.
    fault_terminal term(5, 20);
    term.set_window_size(80, 25);
    auto argv = e2e::seltrace_argv();
    for (const char* arg : {"--quiz", "-n", "3", "-c", "1", "--lang=en"}) argv.emplace_back(arg);
    argv.push_back("--record=" + fifo);
    term.start(argv);
    ASSERT_TRUE(term.wait_until([&] { return term.alternate_screen(); })) << term.dump();
    ASSERT_TRUE(term.wait_for_quiet(duration(100)));
    term.set_window_size(200, 60);
    ASSERT_TRUE(term.wait_for_quiet(duration(100)));
    term.type("\x1b[Cq");
    ASSERT_TRUE(term.wait_until([&] { return !term.alternate_screen(); })) << term.dump();
    ASSERT_TRUE(term.wait_until_blocked_in_write()) << "the record's write never waited on the FIFO";
    term.set_window_size(20, 5);
    std::string taken;
    std::array<char, 4096> buf{};
    const auto deadline = std::chrono::steady_clock::now() + pty_terminal::default_timeout;
    while (taken.find("\"record\"") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        const ssize_t n = ::read(reader, buf.data(), buf.size());
        if (n > 0) {
            taken.append(buf.data(), static_cast<std::size_t>(n));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::close(filler);
    EXPECT_NE(taken.find("\"record\""), std::string::npos) << "the record reached the FIFO's reader";

    ASSERT_TRUE(term.wait_for_text("Practice")) << term.dump();
    term.type("abcdefghijklmnopqrstuvwxyz\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    ::close(reader);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(0))) << term.stderr_text();
    // The echo wraps at the window's edge, then the final Enter's line end.
    EXPECT_EQ(term.row_text(2), "abcdefghijklmnopqrst") << term.dump();
    EXPECT_EQ(term.row_text(3), "uvwxyz") << term.dump();
}

}  // namespace
}  // namespace faults
