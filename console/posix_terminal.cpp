// The POSIX terminal back end: the cells of the window drawn with VT/ECMA-48
// sequences, keys read in raw mode, and the terminal left as it was found.
//
// Sequences written:
//   ESC [ row ; col H   cursor to a cell (ESC [ row H for column 1, ESC [ H home)
//   CR                  cursor to column 1 of its row
//   BS, ESC [ n D, ESC [ n C   cursor left or right along its row
//   ESC [ 0 ; fg ; bg m colours, set whole when the colours in force are unknown
//   ESC [ fg ; bg m     colours, only the part that changes when the rest is known
//   CR LF               to the start of a row below; at the bottom row the
//                       scroll: the top row goes into the scrollback and the
//                       new one comes in blank in the current background
//   ESC [ 2 J           blank the window in the colours in force
//   ESC [ 0 m, ESC [ ? 25 h   on the way out: the terminal's own colours, a visible cursor
#include "console/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/cp437.h"
#include "console/layer.h"
#include "console/platform.h"

namespace console {
namespace {

constexpr std::string_view reset_sequence = "\x1b[0m\x1b[?25h";

// What the signal handlers need to put the terminal back; set once at
// start-up, read from handlers, so plain values only.
struct restore_info {
    int output_fd = -1;
    int keyboard_fd = -1;
    bool have_modes = false;
    termios modes{};
    termios raw{};
};

restore_info restore;
volatile std::sig_atomic_t restored = 0;
volatile std::sig_atomic_t window_changed = 0;
// After a stop the shell has used the terminal: where its cursor stands and
// which colours are in force are no longer known.
volatile std::sig_atomic_t lost_track = 0;

void write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done > 0) {
            data += done;
            size -= static_cast<std::size_t>(done);
            continue;
        }
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        return;  // the terminal has gone; nothing more can be shown
    }
}

// One try that never blocks: a signal must end the program even when no
// one reads the terminal any more.
void write_without_waiting(int fd, std::string_view bytes)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
    ssize_t done = 0;
    do {
        done = ::write(fd, bytes.data(), bytes.size());
    } while (done < 0 && errno == EINTR);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags);
    }
}

void restore_modes()
{
    if (restore.have_modes) {
        ::tcsetattr(restore.keyboard_fd, TCSANOW, &restore.modes);
    }
}

// Async-signal-safe: write(), fcntl() and tcsetattr() only.
void put_terminal_back_now()
{
    if (restore.output_fd >= 0) {
        write_without_waiting(restore.output_fd, reset_sequence);
    }
    restore_modes();
}

void on_fatal_signal(int sig)
{
    const int saved_errno = errno;
    if (restored == 0) {
        restored = 1;
        put_terminal_back_now();
    }
    // Installed with SA_RESETHAND: raised again, the signal ends the
    // process as it would have without us.
    ::raise(sig);
    errno = saved_errno;
}

void on_stop_signal(int sig);

void install(int sig, void (*handler)(int), int flags)
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
}

// Stopped from outside (Ctrl+Z is a plain key here): the terminal goes
// back to the shell as it was, and comes back raw when we continue.
void on_stop_signal(int sig)
{
    const int saved_errno = errno;
    if (restored == 0) {
        put_terminal_back_now();
    }
    install(sig, SIG_DFL, 0);
    sigset_t stop{};
    sigemptyset(&stop);
    sigaddset(&stop, sig);
    ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    ::raise(sig);
    // Continued.
    install(sig, on_stop_signal, SA_RESTART);
    if (restored == 0 && restore.have_modes) {
        ::tcsetattr(restore.keyboard_fd, TCSANOW, &restore.raw);
    }
    lost_track = 1;
    errno = saved_errno;
}

void on_window_change(int)
{
    window_changed = 1;
}

bool ignored(int sig)
{
    struct sigaction old {};
    return ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

void install_signal_handlers()
{
    // A signal the caller set to be ignored (nohup, a background job) stays
    // ignored.
    for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
        if (!ignored(sig)) {
            install(sig, on_fatal_signal, SA_RESETHAND);
        }
    }
    // A crash puts the terminal back too, unless a sanitizer reports it.
    if (!sanitized) {
        for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
            install(sig, on_fatal_signal, SA_RESETHAND);
        }
    }
    if (!ignored(SIGTSTP)) {
        install(SIGTSTP, on_stop_signal, SA_RESTART);
    }
    install(SIGWINCH, on_window_change, SA_RESTART);
}

posix_terminal* active_terminal = nullptr;

void at_exit() { active_terminal->hand_back(); }

// Raw mode, but Ctrl+C and Ctrl+\ still raise their signals. Suspend, flow
// control and the extended characters are off so that Ctrl+Z, Ctrl+S,
// Ctrl+Y and Ctrl+V reach the line editor as bytes.
termios raw_modes(termios t)
{
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                         IXON | IXOFF);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    return t;
}

[[noreturn]] void startup_failure(std::string_view message)
{
    write_all(STDERR_FILENO, message.data(), message.size());
    std::exit(1);
}

// PC colour numbers to ANSI colour numbers: the PC palette has blue and red
// the other way round.
constexpr std::array<int, 8> ansi_colour{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

posix_terminal::posix_terminal(const options& o)
    : output_fd_(o.output_fd), keyboard_fd_(o.keyboard_fd), stdout_is_terminal_(o.stdout_is_terminal),
      keys_(o.keyboard_is_terminal ? key_decoder::source::terminal : key_decoder::source::stream)
{
    batch_.reserve(16384);
    winsize ws{};
    if (::ioctl(output_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
        size_known_ = true;
    }
}

console_info posix_terminal::info()
{
    // A terminal can't be asked for its colours, and asking for the cursor
    // would race with typed keys: the dialogue sets both before any text.
    return {size_known_ ? cols_ : 0, size_known_ ? rows_ : 0, 1, 1, 0x07};
}

void posix_terminal::catch_up()
{
    if (lost_track != 0) {
        lost_track = 0;
        term_col_ = 0;
        term_row_ = 0;
        term_attr_ = -1;
    }
}

bool posix_terminal::resized(int& cols, int& rows)
{
    if (window_changed == 0) {
        return false;
    }
    window_changed = 0;
    winsize ws{};
    if (::ioctl(output_fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0 ||
        (ws.ws_col == cols_ && ws.ws_row == rows_)) {
        return false;
    }
    cols_ = cols = ws.ws_col;
    rows_ = rows = ws.ws_row;
    size_known_ = true;
    // Terminals move the cursor as they like when their size changes.
    term_col_ = 0;
    term_row_ = 0;
    return true;
}

void posix_terminal::move_to(int col, int row)
{
    catch_up();
    if (col == term_col_ && row == term_row_) {
        return;
    }
    // Line ends as line ends: CR, then LF while that can't scroll. CR also
    // ends a wrap left pending at the last column.
    if (col == 1 && term_row_ > 0 && row >= term_row_ && row - term_row_ <= 4) {
        batch_.push_back('\r');
        batch_.append(static_cast<std::size_t>(row - term_row_), '\n');
        term_col_ = 1;
        term_row_ = row;
        return;
    }
    std::array<char, 24> seq{};
    int len = 0;
    if (row == term_row_ && term_col_ > 0 && col < term_col_ && term_col_ - col <= 4) {
        // The line editor's moves left and its erase: BS, one byte a cell.
        batch_.append(static_cast<std::size_t>(term_col_ - col), '\b');
        term_col_ = col;
        return;
    }
    if (row == term_row_ && term_col_ > 0) {
        len = col < term_col_ ? std::snprintf(seq.data(), seq.size(), "\x1b[%dD", term_col_ - col)
                              : std::snprintf(seq.data(), seq.size(), "\x1b[%dC", col - term_col_);
    } else if (row == 1 && col == 1) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[H");
    } else if (col == 1) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%dH", row);
    } else {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%d;%dH", row, col);
    }
    batch_.append(seq.data(), static_cast<std::size_t>(len));
    term_col_ = col;
    term_row_ = row;
}

namespace {

int fg_code(int attr)
{
    return ((attr & 0x08) != 0 ? 90 : 30) + ansi_colour[static_cast<std::size_t>(attr & 7)];
}

// The blink bit shows as a bright background.
int bg_code(int attr)
{
    return ((attr & 0x80) != 0 ? 100 : 40) + ansi_colour[static_cast<std::size_t>((attr >> 4) & 7)];
}

}  // namespace

void posix_terminal::use_colours(std::uint8_t attr)
{
    catch_up();
    if (attr == term_attr_) {
        return;
    }
    std::array<char, 24> seq{};
    int len = 0;
    if (term_attr_ < 0) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[0;%d;%dm", fg_code(attr), bg_code(attr));
    } else if (fg_code(attr) == fg_code(term_attr_)) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%dm", bg_code(attr));
    } else if (bg_code(attr) == bg_code(term_attr_)) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%dm", fg_code(attr));
    } else {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%d;%dm", fg_code(attr), bg_code(attr));
    }
    batch_.append(seq.data(), static_cast<std::size_t>(len));
    term_attr_ = attr;
}

void posix_terminal::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    move_to(col, row);
    use_colours(attr);
    std::array<char, 4> utf8{};
    batch_.append(utf8.data(), static_cast<std::size_t>(cp437_to_utf8(byte, utf8.data())));
    // After the last column the terminal holds the cursor there with a wrap
    // pending; where it stands then differs between terminals.
    term_col_ = col < cols_ ? col + 1 : 0;
}

void posix_terminal::scroll_up(std::uint8_t attr)
{
    // The new bottom row comes in blank in the colours in force (terminals
    // erase in the current background), and the top row goes into the
    // scrollback.
    use_colours(attr);
    if (term_row_ != rows_) {
        move_to(1, rows_);
    }
    batch_.append("\r\n");
    term_col_ = 1;
}

void posix_terminal::blank(std::uint8_t attr)
{
    use_colours(attr);
    batch_.append("\x1b[2J");
}

// The batch goes out when the program is about to wait or end: between two
// keys the screen shows the same, with far fewer writes. A long run of
// output goes out in parts all the same.
void posix_terminal::place_cursor(int col, int row)
{
    move_to(col, row);
    if (batch_.size() >= send_threshold) {
        send();
    }
}

void posix_terminal::send()
{
    if (!batch_.empty()) {
        write_all(output_fd_, batch_.data(), batch_.size());
        batch_.clear();
    }
}

int posix_terminal::read_keyboard(std::uint8_t* data, std::size_t capacity, int timeout_ms)
{
    // A signal cuts the wait short; the rest of a sequence still gets only
    // what is left of its time, however often signals come.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int wait_ms = -1;
        if (timeout_ms >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            wait_ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd p{keyboard_fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait_ms);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return 0;
        }
        if (ready < 0) {
            return -1;
        }
        const ssize_t got = ::read(keyboard_fd_, data, capacity);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        // End of a file or pipe, a terminal hung up, or no input at all.
        return got > 0 ? static_cast<int>(got) : -1;
    }
}

key_event posix_terminal::next_key()
{
    send();
    return keys_.next([this](std::uint8_t* data, std::size_t capacity, int timeout_ms) {
        return read_keyboard(data, capacity, timeout_ms);
    });
}

void posix_terminal::write_stdout(std::string_view bytes)
{
    send();
    if (stdout_is_terminal_ && !report_started_) {
        // The report stands in the terminal's own colours.
        write_all(STDOUT_FILENO, "\x1b[0m", 4);
        term_attr_ = -1;
    }
    report_started_ = true;
    write_all(STDOUT_FILENO, bytes.data(), bytes.size());
}

void posix_terminal::write_stderr(std::string_view bytes)
{
    send();
    write_all(STDERR_FILENO, bytes.data(), bytes.size());
}

// The normal ways out: the terminal's own colours and a visible cursor go
// in the same write as the last output, which may wait for the terminal.
void posix_terminal::hand_back()
{
    if (restored == 0) {
        restored = 1;
        batch_.append(reset_sequence);
        send();
        restore_modes();
    }
    send();
}

void posix_terminal::end_process(int status)
{
    hand_back();
    std::exit(status);
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void init_console()
{
    termios modes{};
    posix_terminal::options o;
    if (::tcgetattr(STDOUT_FILENO, &modes) == 0) {
        o.output_fd = STDOUT_FILENO;
        o.stdout_is_terminal = true;
    } else {
        // Standard output is redirected: the dialogue goes to the terminal
        // itself, standard output gets the failure report alone.
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (tty < 0) {
            startup_failure("No way to get the console handle\r\n");
        }
        if (::tcgetattr(tty, &modes) != 0) {
            ::close(tty);
            startup_failure("No way to get console screen buffer info\r\n");
        }
        o.output_fd = tty;
    }

    o.keyboard_fd = STDIN_FILENO;
    termios keyboard{};
    o.keyboard_is_terminal = ::tcgetattr(STDIN_FILENO, &keyboard) == 0;

    restore.output_fd = o.output_fd;
    install_signal_handlers();
    if (o.keyboard_is_terminal) {
        restore.keyboard_fd = STDIN_FILENO;
        restore.modes = keyboard;
        restore.have_modes = true;
        restore.raw = raw_modes(keyboard);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.raw);
    }

    static posix_terminal terminal(o);
    // Registered once the terminal exists, so that it runs before the
    // terminal is taken down; the start-up failures above end without it.
    active_terminal = &terminal;
    std::atexit(at_exit);
    start(terminal);
}

}  // namespace console
