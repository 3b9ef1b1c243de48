// A pseudo-terminal for fault tests: the end-to-end harness's terminal, with
// what a test needs to resize the window, signal or stop the program, stop
// reading its output, read it in small pieces, or hang the terminal up.
#pragma once

#include "expected_screen.h"
#include "pty_terminal.h"

#include <gtest/gtest.h>
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace faults {

using e2e::pty_terminal;
using duration = pty_terminal::duration;

// Thrown when the conditions a test needs cannot be made on this machine;
// the test is skipped with the reason.
struct cannot_arrange {
    std::string why;
};

class fault_terminal : public pty_terminal {
public:
    fault_terminal(int rows, int cols);
    ~fault_terminal();

    // As pty_terminal::start, and the program's process id is noted. Core
    // dumps are off, so that a program ended by SIGQUIT leaves no file.
    void start(const std::vector<std::string>& argv, const e2e::launch_options& options = {});

    pid_t program() const { return program_; }
    // Started under the job shell: from now on the program is the shell's
    // child, the job. Waits until it exists.
    bool follow_job(duration timeout = default_timeout);
    void send_signal(int sig) const;

    // The pty's window size as the program reads it; the kernel sends
    // SIGWINCH to the terminal's foreground process group when it changes.
    // The emulator keeps the size it was made with.
    void set_window_size(int cols, int rows);

    // The kernel's one-letter state of the program: R, S, T, Z, ...
    char process_state() const;
    bool wait_for_state(char state, duration timeout = default_timeout) const;
    // The program sits in write() on its terminal and makes no progress:
    // nobody reads the terminal. Throws cannot_arrange when the kernel does
    // not tell which call a process sleeps in.
    bool wait_until_blocked_in_write(duration timeout = default_timeout) const;
    // Until the keyboard has left canonical mode: keys typed from then on
    // reach the line editor as the bytes they are, Enter as CR.
    bool wait_for_raw_mode(duration timeout = default_timeout);

    // Reads at most `size` bytes of the program's output into the emulator,
    // waiting up to `wait` for some to come; returns how many came.
    std::size_t read_piece(std::size_t size, duration wait);

    struct slow_reading {
        std::vector<std::size_t> piece_sizes;  // taken in turn, round and round
        duration pause{1};                     // after every piece that came
        std::function<void()> between;         // run before every read
    };
    // Reads the output piece by piece until done() holds; false when the
    // timeout ends first.
    bool read_slowly_until(const std::function<bool()>& done, const slow_reading& how,
                           duration timeout = default_timeout);

    // Closes the master side, as a terminal window that is closed: the
    // kernel hangs the terminal up. Afterwards the harness reads from an
    // empty pipe in its place; only wait_until(), status() and the screen
    // as it was may be used.
    void hang_up();

private:
    int placeholder_writer_ = -1;
    pid_t program_ = -1;
};

// The cell is in the terminal's own colours, with no attribute set.
bool in_default_colours(const e2e::cell& c);

// Every field of the two structs, the speeds and all NCCS control
// characters included.
::testing::AssertionResult same_modes(const termios& before, const termios& after);

// Text that a later program writes without setting colours shows in the
// terminal's own colours: `lead` (say a line end, when the cursor may stand
// with a wrap pending in the last column) and then a '#', whose cell is
// checked.
::testing::AssertionResult later_text_in_default_colours(pty_terminal& term, const std::string& lead);

// After the program has ended: the modes exactly as before, the cursor
// visible and text written after it in the terminal's own colours. The
// text starts on a new row: a program ended by a signal may leave the
// cursor anywhere, a pending wrap included.
::testing::AssertionResult terminal_left_as_found(fault_terminal& term);

// Scrollback and window, oldest row first.
std::vector<e2e::cell_row> all_rows(const pty_terminal& term);

// The whole history of the terminal against `expected`: when it fits the
// window, the window from its top (with no scrollback); otherwise the
// scrollback and the window together, the window's last row last.
::testing::AssertionResult history_matches(const pty_terminal& term, const std::vector<e2e::expected_line>& expected);

// The command line that runs the program as a foreground job of its own.
std::vector<std::string> seltrace_as_job();

// The bytes 0 to 255, in order.
std::string every_byte();

}  // namespace faults
