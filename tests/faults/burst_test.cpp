// Keys that come faster than anyone types: thousands of Ctrl+C, one a
// write, and floods of random bytes, in the dialogue, the viewer and
// practice mode. However many signals arrive and however fast, the terminal
// comes back whole: the modes as they were found, the alternate screen
// left, the cursor shown. Each case runs many times, to catch a race.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <random>
#include <string>

namespace faults {
namespace {

constexpr int runs = 20;
constexpr int burst_size = 3000;
constexpr std::size_t flood_size = 20000;

struct place {
    const char* name;
    std::vector<std::string> args;
    // Drives the program to where the keys come.
    std::function<bool(fault_terminal&)> reach;
};

bool at_count_prompt(fault_terminal& term)
{
    return term.wait_for_text(fixtures::count_row()) && term.wait_for_raw_mode();
}

// The first frame whole: its key line, the last row drawn, stands. Keys
// sent while the frame is still on its way would race the program's last
// output against the harness's reading of it.
bool on_second_screen(fault_terminal& term)
{
    return static_cast<bool>(e2e::type_entries(term, "3\r", "1\r")) &&
           term.wait_until([&] { return term.alternate_screen() && !term.row_text(term.rows() - 1).empty(); });
}

const place dialogue{"dialogue", {}, at_count_prompt};
const place viewer{"viewer", {"--step"}, on_second_screen};
const place practice{"practice", {"--quiz"}, on_second_screen};

bool ended(const fault_terminal& term) { return term.process_state() == 'Z' || term.process_state() == '?'; }

// Whatever came out so far goes to the emulator, as a terminal reads it.
void read_what_came(fault_terminal& term)
{
    while (term.read_piece(1 << 16, duration(0)) > 0) {
    }
}

// Keys as far as the terminal takes them now: a program that reads no
// more (it is ending) leaves the input full, and a keyboard does not wait.
void offer(fault_terminal& term, std::string_view keys)
{
    const int fd = term.master_fd();
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    while (!keys.empty()) {
        const ssize_t done = ::write(fd, keys.data(), keys.size());
        if (done <= 0) break;
        keys.remove_prefix(static_cast<std::size_t>(done));
    }
    ::fcntl(fd, F_SETFL, flags);
}

// Ctrl+C one write at a time, until the program is gone.
void burst_of_ctrl_c(fault_terminal& term)
{
    for (int sent = 0; sent < burst_size && !ended(term); ++sent) {
        offer(term, "\x03");
        read_what_came(term);
    }
}

// Random bytes in random pieces, Ctrl+C left out so that the keys get to
// act; then a burst ends the program if the keys did not. The last piece
// may reach the terminal after the program is gone, in the modes it was
// found in: the characters that stop or throw away output there are left
// out too, or the harness would see a terminal that it stopped itself.
std::function<void(fault_terminal&)> flood(unsigned seed)
{
    return [seed](fault_terminal& term) {
        const cc_t* found = term.termios_before().c_cc;
        const std::string left_out = {'\x03', static_cast<char>(found[VSTOP]), static_cast<char>(found[VDISCARD])};
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<std::size_t> piece(1, 64);
        std::size_t sent = 0;
        while (sent < flood_size && !ended(term)) {
            std::string keys;
            for (std::size_t n = piece(random); keys.size() < n;) {
                const char b = static_cast<char>(byte(random));
                if (left_out.find(b) == std::string::npos) keys += b;
            }
            offer(term, keys);
            sent += keys.size();
            read_what_came(term);
        }
        burst_of_ctrl_c(term);
    };
}

::testing::AssertionResult came_back_whole(fault_terminal& term)
{
    if (term.alternate_screen()) return ::testing::AssertionFailure() << "the alternate screen is still shown";
    return terminal_left_as_found(term);
}

struct burst_case {
    place where;
    const char* keys;
    std::function<void(fault_terminal&, int run)> send;
    bool ends_by_ctrl_c;
};

void PrintTo(const burst_case& c, std::ostream* os) { *os << c.where.name << "_" << c.keys; }

class bursts : public ::testing::TestWithParam<burst_case> {};

TEST_P(bursts, terminal_comes_back_whole_every_time)
{
    const auto& c = GetParam();
    int whole = 0;
    std::string first_failure;
    for (int run = 0; run < runs; ++run) {
        fault_terminal term(25, 80);
        auto argv = e2e::seltrace_argv();
        argv.insert(argv.end(), c.where.args.begin(), c.where.args.end());
        term.start(argv);
        ASSERT_TRUE(c.where.reach(term)) << term.dump();
        c.send(term, run);
        ASSERT_TRUE(term.wait_until(
            [&] {
                read_what_came(term);
                return ended(term);
            },
            duration(10000)))
            << "the program did not end\n"
            << term.dump();
        // A Ctrl+C still on its way would throw away the harness's own
        // marker behind the last output: the modes the program left are
        // noted, the marker kept while it comes out, and the modes put back.
        const termios left = term.termios_now();
        termios marker_kept = left;
        marker_kept.c_lflag |= NOFLSH;
        ::tcsetattr(term.slave_fd(), TCSANOW, &marker_kept);
        ASSERT_TRUE(term.wait_for_exit()) << "the program's output did not end\n" << term.dump();
        ::tcsetattr(term.slave_fd(), TCSANOW, &left);
        auto ok = came_back_whole(term);
        if (ok && c.ends_by_ctrl_c) ok = ended_as(term.status(), expected_end::killed_by(SIGINT));
        if (ok) {
            ++whole;
        } else if (first_failure.empty()) {
            first_failure = "run " + std::to_string(run + 1) + ": " + ok.message() + "\n" + term.dump();
        }
    }
    EXPECT_EQ(whole, runs) << "whole " << whole << " of " << runs << "; " << first_failure;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    keys, bursts,
    ::testing::Values(burst_case{dialogue, "ctrl_c", [](fault_terminal& term, int) { burst_of_ctrl_c(term); }, true},
                      burst_case{viewer, "ctrl_c", [](fault_terminal& term, int) { burst_of_ctrl_c(term); }, true},
                      burst_case{practice, "ctrl_c", [](fault_terminal& term, int) { burst_of_ctrl_c(term); }, true},
                      burst_case{dialogue, "flood", [](fault_terminal& term, int run) { flood(static_cast<unsigned>(run))(term); }, false},
                      burst_case{viewer, "flood", [](fault_terminal& term, int run) { flood(static_cast<unsigned>(100 + run))(term); }, false},
                      burst_case{practice, "flood", [](fault_terminal& term, int run) { flood(static_cast<unsigned>(200 + run))(term); }, false}),
    [](const auto& test) { return std::string(test.param.where.name) + "_" + test.param.keys; });
// clang-format on

}  // namespace
}  // namespace faults
