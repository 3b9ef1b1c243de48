/*
 * Runs a program on a pseudo-terminal and watches it through /proc, so a test can tell what it is
 * doing while its output stays unread. start() sets program_ and follow_job() moves it on to the
 * shell's child; signals, state checks and the blocked-in-write check all go to that process.
 * Output reaches the emulator here through read_piece, which read_slowly_until calls in a loop.
 * hang_up() swaps the master for a pipe and so ends the terminal's use. The free functions compare
 * modes, colours and rows once the program is done.
 */
#include "fault_terminal.h"

#include "screen_checks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace faults {

namespace {

using clock = std::chrono::steady_clock;

// Reads errno, so it must be called straight after the call that failed.
[[noreturn]] void fail_system(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// The children of a thread, as the kernel lists them.
std::set<pid_t> children(const std::string& thread)
{
    // A file that cannot be opened gives an empty set, which follow_job takes as "no child yet".
    std::ifstream in(thread + "/children");
    std::set<pid_t> out;
    pid_t pid = 0;
    while (in >> pid) out.insert(pid);
    return out;
}

// Gives an empty string when the file cannot be read, as when the process is gone. Callers rely on
// that and not on an exception.
std::string read_file(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

fault_terminal::fault_terminal(int rows, int cols) : pty_terminal(rows, cols) {}

fault_terminal::~fault_terminal()
{
    if (placeholder_writer_ >= 0) ::close(placeholder_writer_);
}

void fault_terminal::start(const std::vector<std::string>& argv, const e2e::launch_options& options)
{
    // Set on the test process itself, because the limit is inherited by the program it starts. It
    // therefore has to come before pty_terminal::start, and it stays in force for later programs
    // as well.
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    pty_terminal::start(argv, options);
    program_ = pid();
}

bool fault_terminal::follow_job(duration timeout)
{
    // The kernel lists children by the thread that made them; this is the shell's main thread.
    const std::string shell = "/proc/" + std::to_string(program_) + "/task/" + std::to_string(program_);
    const auto deadline = clock::now() + timeout;
    for (;;) {
        const auto jobs = children(shell);
        if (!jobs.empty()) {
            // The set is ordered, so with several children the lowest process id is taken. A
            // second call would look for children of the job, no longer of the shell.
            program_ = *jobs.begin();
            return true;
        }
        // Tested after the look, so even a zero timeout looks once.
        if (clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void fault_terminal::send_signal(int sig) const
{
    // Goes to the one process, not to its group. start() must have run, since program_ holds no
    // process id before that.
    if (::kill(program_, sig) != 0) fail_system("kill");
}

void fault_terminal::set_window_size(int cols, int rows)
{
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (::ioctl(master_fd(), TIOCSWINSZ, &ws) != 0) fail_system("TIOCSWINSZ");
}

char fault_terminal::process_state() const
{
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const std::string stat = read_file("/proc/" + std::to_string(program_) + "/stat");
    // The last parenthesis ends the name. In "7 (a) b) S 1" it is at index 7, and the state is two
    // further on, at 9.
    const auto close = stat.rfind(')');
    // Also covers an empty read, so '?' stands for a process that can no longer be looked up.
    if (close == std::string::npos || close + 2 >= stat.size()) return '?';
    return stat[close + 2];
}

bool fault_terminal::wait_for_state(char state, duration timeout) const
{
    const auto deadline = clock::now() + timeout;
    // The state is sampled about once a millisecond, so one that lasts less than that can be
    // missed.
    while (process_state() != state) {
        if (clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool fault_terminal::wait_until_blocked_in_write(duration timeout) const
{
    const std::string path = "/proc/" + std::to_string(program_) + "/syscall";
    // The blank ends the number: where write is call 1, "1 " must not match a line that starts
    // with "16 ".
    const std::string write_call = std::to_string(SYS_write) + " ";
    // Tried once before the loop, so that a kernel without this file leads to a skip and not to a
    // timeout that looks like a failure.
    if (!std::ifstream(path)) throw cannot_arrange{"the kernel does not show which call a process sleeps in"};
    const auto deadline = clock::now() + timeout;
    for (;;) {
        // The first field is the number of the call the process sleeps in.
        if (process_state() == 'S' && read_file(path).rfind(write_call, 0) == 0) return true;
        if (clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool fault_terminal::wait_for_raw_mode(duration timeout)
{
    return wait_until([&] { return (termios_now().c_lflag & ICANON) == 0; }, timeout);
}

std::size_t fault_terminal::read_piece(std::size_t size, duration wait)
{
    pollfd p{master_fd(), POLLIN, 0};
    // Zero stands for a timeout, an error and a hang-up with nothing left to read alike; the
    // caller cannot tell them apart.
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0 || (p.revents & POLLIN) == 0) return 0;
    std::array<char, 4096> buf{};
    // A single call brings at most 4096 bytes, even when size is larger.
    const ssize_t n = ::read(master_fd(), buf.data(), std::min(size, buf.size()));
    if (n <= 0) return 0;
    feed(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    return static_cast<std::size_t>(n);
}

bool fault_terminal::read_slowly_until(const std::function<bool()>& done, const slow_reading& how, duration timeout)
{
    const auto deadline = clock::now() + timeout;
    std::size_t turn = 0;
    while (!done()) {
        if (clock::now() >= deadline) return false;
        if (how.between) how.between();
        // piece_sizes must not be empty, as its size is the divisor. Sizes {1, 7} give reads of 1,
        // 7, 1, 7; a turn is used up even when nothing came.
        const std::size_t size = how.piece_sizes[turn++ % how.piece_sizes.size()];
        if (read_piece(size, duration(1)) > 0) std::this_thread::sleep_for(how.pause);
    }
    return true;
}

void fault_terminal::hang_up()
{
    // The master's descriptor number is taken over by an empty pipe, which
    // closes the master; the harness closes that number when it goes, so
    // nothing else may come to have it.
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) fail_system("pipe2");
    // Closes the old master and puts the pipe on its number in one step, so no other thread can be
    // given that number in between.
    if (::dup3(pipe_ends[0], master_fd(), O_CLOEXEC) < 0) fail_system("dup3");
    ::close(pipe_ends[0]);
    // The write end stays open until the destructor: with no writer left, the pipe would report
    // its end instead of just having no data.
    placeholder_writer_ = pipe_ends[1];
}

::testing::AssertionResult same_modes(const termios& before, const termios& after)
{
    auto fields = e2e::same_termios(before, after);
    if (!fields) return fields;
    // Collects both speeds before judging, so one failure message can name both. Empty text means
    // that nothing differed.
    std::ostringstream out;
#ifdef _HAVE_STRUCT_TERMIOS_C_ISPEED
    if (before.c_ispeed != after.c_ispeed)
        out << "  c_ispeed: before " << before.c_ispeed << ", after " << after.c_ispeed << "\n";
#endif
#ifdef _HAVE_STRUCT_TERMIOS_C_OSPEED
    if (before.c_ospeed != after.c_ospeed)
        out << "  c_ospeed: before " << before.c_ospeed << ", after " << after.c_ospeed << "\n";
#endif
    if (out.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "terminal speeds changed:\n" << out.str();
}

bool in_default_colours(const e2e::cell& c)
{
    // Reverse has to be ruled out separately: it swaps the colours on the screen while fg and bg
    // still read as the defaults.
    return c.fg == e2e::colour::default_colour() && c.bg == e2e::colour::default_colour() && !c.bold && !c.reverse &&
           !c.blink && !c.underline;
}

::testing::AssertionResult later_text_in_default_colours(pty_terminal& term, const std::string& lead)
{
    if (!term.write_from_slave(lead + "#"))
        return ::testing::AssertionFailure() << "text written after the program never arrived";
    // The cursor stands right after the '#', or on it in a one-column
    // window, where the wrap stays pending.
    const auto at = term.cursor();
    // In a window of 80 columns, a '#' written at column 0 leaves the cursor at 1, so the cell
    // checked is 0.
    const int col = term.cols() == 1 ? at.col : at.col - 1;
    if (col < 0) return ::testing::AssertionFailure() << "the '#' is not before the cursor\n" << term.dump();
    const auto c = term.cell_at(at.row, col);
    if (c.text == "#" && in_default_colours(c)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text written after the program shows as '" << c.text << "' fg "
                                         << c.fg.describe() << " bg " << c.bg.describe()
                                         << (c.reverse ? " reverse" : "") << ", not in the default colours";
}

::testing::AssertionResult terminal_left_as_found(fault_terminal& term)
{
    // The modes and the cursor are checked before anything is written. The last check adds text to
    // the screen, so a caller must compare the screen's contents before calling this.
    auto modes = same_modes(term.termios_before(), term.termios_now());
    if (!modes) return modes;
    if (!term.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is left hidden";
    return later_text_in_default_colours(term, "\r\n");
}

std::vector<e2e::cell_row> all_rows(const pty_terminal& term) { return e2e::scrollback_and_window(term); }

::testing::AssertionResult history_matches(const pty_terminal& term, const std::vector<e2e::expected_line>& expected)
{
    // Exactly as many rows as the window has still counts as fitting; one more and the scrollback
    // is compared too.
    if (static_cast<int>(expected.size()) <= term.rows()) {
        if (!term.scrollback().empty())
            return ::testing::AssertionFailure() << expected.size() << " rows fit the window, yet "
                                                 << term.scrollback().size() << " rows went into the scrollback\n"
                                                 << term.dump();
        return e2e::window_matches(term, expected);
    }
    return e2e::rows_match(all_rows(term), expected);
}

// The shell comes first and takes the program's path as its argument. After start() program_ is
// therefore the shell, until follow_job() is called.
std::vector<std::string> seltrace_as_job() { return {JOB_SHELL_PATH, SELTRACE_PATH}; }

std::string every_byte()
{
    std::string out;
    // The counter is an int because an unsigned char would wrap at 255 and never reach 256. The
    // first byte is NUL, so the result must be used with its length and not as a C string.
    for (int b = 0; b < 256; ++b) out += static_cast<char>(b);
    return out;
}

}  // namespace faults
