// The POSIX terminal back end: the cells of the window drawn with VT/ECMA-48
// sequences (built by the terminal encoder, for the kind of terminal the
// probe finds), keys read in raw mode, and the terminal left as it was found.
// The step viewer draws on the terminal's alternate screen.
#include "devices/posix_terminal.h"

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
#include <string>
#include <string_view>

#include "console/layer.h"
#include "console/signals.h"
#include "devices/platform.h"
#include "devices/usage_report.h"
#include "stream/terminal_probe.h"

namespace devices {
namespace {

// What the signal handlers need to put the terminal back; set once at
// start-up, read from handlers, so plain values only.
struct restore_info {
    int output_fd = -1;
    // The terminal's own colours, text set and a visible cursor; and the
    // same after leaving the alternate screen, so that either is one write.
    std::string_view reset;
    std::string_view leave_and_reset;
    // The alternate screen's sequence for this terminal, maybe empty.
    std::string_view enter_screen;
    int keyboard_fd = -1;
    bool have_modes = false;
    termios modes{};
    termios raw{};
};

restore_info restore;
volatile std::sig_atomic_t restored = 0;
volatile std::sig_atomic_t window_changed = 0;
// The terminal itself set a new size since the window was last drawn: it
// may have cut or moved rows meanwhile, even when the size is now back to
// the one drawn.
volatile std::sig_atomic_t window_resized = 0;
// After a stop the shell has used the terminal: where its cursor stands and
// which colours are in force are no longer known.
volatile std::sig_atomic_t lost_track = 0;
// The alternate screen is shown; and it was taken away by a stop and given
// back blank, so it must be drawn again.
volatile std::sig_atomic_t alternate_screen_shown = 0;
volatile std::sig_atomic_t screen_lost = 0;
// A hang-up or SIGTERM that came while the second screen showed (the step
// viewer, practice): only noted, so that the keys end there and the run
// leaves that screen its own way, practice keeping its record; the signal
// then ends the process at its exit.
volatile std::sig_atomic_t ending_noted = 0;

void write_within(int fd, std::string_view bytes);

void write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        if (ending_noted != 0) {
            // On the way out: a terminal nobody reads holds nothing up.
            write_within(fd, std::string_view(data, size));
            return;
        }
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

// A signal must end the program even when no one reads the terminal any
// more: the bytes get a short while to go out, never longer.
void write_within(int fd, std::string_view bytes)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
    for (int tries = 0; !bytes.empty() && tries < 20;) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(done));
        } else if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 10);
            ++tries;
        } else if (!(done < 0 && errno == EINTR)) {
            break;
        }
    }
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags);
    }
}

// The modes that the terminal was found in. A Ctrl+C that comes under them
// throws away what the terminal has not yet taken off the line, so the last
// bytes first get a moment to be taken while the running modes, which keep
// them, still hold.
void restore_modes()
{
    if (restore.have_modes) {
        const timespec moment{0, 20 * 1000 * 1000};
        ::nanosleep(&moment, nullptr);
        ::tcsetattr(restore.keyboard_fd, TCSANOW, &restore.modes);
    }
}

// Async-signal-safe: write(), poll(), fcntl(), nanosleep() and tcsetattr()
// only.
void put_terminal_back_now()
{
    if (restore.output_fd >= 0) {
        write_within(restore.output_fd, alternate_screen_shown != 0 ? restore.leave_and_reset : restore.reset);
    }
    restore_modes();
}

// The terminal is ours to set: this process group is the terminal's
// foreground, or the terminal can't tell (then nothing waits for it).
bool in_foreground()
{
    const pid_t foreground = ::tcgetpgrp(restore.output_fd);
    return foreground < 0 || foreground == ::getpgrp();
}

// Every signal the program catches. Each handler runs with all of them
// held, so no second signal cuts into the terminal being put back, however
// many come and however fast.
constexpr std::array<int, 5> crash_signals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<int, 3> stop_signals = {SIGTSTP, SIGTTIN, SIGTTOU};

sigset_t all_caught()
{
    sigset_t set{};
    sigemptyset(&set);
    for (const int sig : console::ending_signals()) {
        sigaddset(&set, sig);
    }
    for (const int sig : crash_signals) {
        sigaddset(&set, sig);
    }
    for (const int sig : stop_signals) {
        sigaddset(&set, sig);
    }
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGCONT);
    return set;
}

void install(int sig, void (*handler)(int), int flags)
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_mask = all_caught();
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
}

void install(int sig, void (*handler)(int, siginfo_t*, void*), int flags)
{
    struct sigaction sa {};
    sa.sa_sigaction = handler;
    sa.sa_mask = all_caught();
    sa.sa_flags = flags | SA_SIGINFO;
    ::sigaction(sig, &sa, nullptr);
}

// Raised again with the default action: the signal ends (or stops) the
// process as it would have without us. It stays held until the action is
// the default one, so it can't come back to a handler half done.
void raise_as_default(int sig)
{
    install(sig, SIG_DFL, 0);
    ::raise(sig);
    sigset_t one{};
    sigemptyset(&one);
    sigaddset(&one, sig);
    ::sigprocmask(SIG_UNBLOCK, &one, nullptr);
}

void on_fatal_signal(int sig)
{
    if ((sig == SIGHUP || sig == SIGTERM) && alternate_screen_shown != 0 && ending_noted == 0 && restored == 0) {
        ending_noted = sig;
        return;
    }
    const int saved_errno = errno;
    if (restored == 0) {
        restored = 1;
        put_terminal_back_now();
    }
    raise_as_default(sig);
    errno = saved_errno;
}

// Stopped from outside (Ctrl+Z is a plain key here), or as a background
// job that reads or sets the terminal: the terminal goes back to the shell
// as it was, if it was ours, and comes back when we continue.
void on_stop_signal(int sig)
{
    const int saved_errno = errno;
    if (restored == 0 && in_foreground()) {
        put_terminal_back_now();
    }
    raise_as_default(sig);
    install(sig, on_stop_signal, SA_RESTART);
    errno = saved_errno;
}

// Whether SIGTTOU was left to us: a background job then waits stopped.
volatile std::sig_atomic_t background_stops = 0;

// Continued after any stop, ours or one not ours to see (SIGSTOP): the
// shell has used the terminal meanwhile, so our modes go back, the second
// screen is drawn again, and the window, which may have changed with no
// signal to say so, is read again. In the background the terminal is the
// shell's: we wait stopped until brought to the foreground.
void on_continue(int)
{
    const int saved_errno = errno;
    lost_track = 1;
    window_changed = 1;
    if (restored == 0) {
        while (background_stops != 0 && restore.have_modes && !in_foreground()) {
            raise_as_default(SIGTTOU);
            install(SIGTTOU, on_stop_signal, SA_RESTART);
        }
        if (restore.have_modes) {
            ::tcsetattr(restore.keyboard_fd, TCSANOW, &restore.raw);
        }
        if (alternate_screen_shown != 0) {
            write_within(restore.output_fd, restore.enter_screen);
            screen_lost = 1;
        }
    }
    errno = saved_errno;
}

// The kernel sends SIGWINCH (si_code above zero) only when the terminal
// sets a size other than the one it had; another process (kill) may send
// it with no change at all.
void on_window_change(int, siginfo_t* info, void*)
{
    window_changed = 1;
    if (info != nullptr && info->si_code > 0) {
        window_resized = 1;
    }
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
    for (const int sig : console::ending_signals()) {
        if (!ignored(sig)) {
            install(sig, on_fatal_signal, 0);
        }
    }
    // A crash puts the terminal back too, unless a sanitizer reports it.
    if (!sanitized) {
        for (const int sig : crash_signals) {
            install(sig, on_fatal_signal, 0);
        }
    }
    for (const int sig : stop_signals) {
        if (!ignored(sig)) {
            install(sig, on_stop_signal, SA_RESTART);
            background_stops = sig == SIGTTOU ? 1 : background_stops;
        }
    }
    install(SIGWINCH, on_window_change, SA_RESTART);
    install(SIGCONT, on_continue, SA_RESTART);
}

// Raw mode, but Ctrl+C still raises its signal. Quit, suspend, flow
// control and the extended characters are off so that Ctrl+\, Ctrl+Z,
// Ctrl+S, Ctrl+Y and Ctrl+V reach the line editor as bytes; a SIGQUIT sent
// from outside is still caught.
termios raw_modes(termios t)
{
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    // NOFLSH: the Ctrl+C's signal throws away none of the output on its
    // way, the bytes that put the terminal back included.
    t.c_lflag |= ISIG | NOFLSH;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    return t;
}

struct window {
    int cols = 80;
    int rows = 25;
    bool known = false;
};

// The window as the layer sees it: 80x25 when the terminal can't tell.
window window_size(int fd)
{
    winsize ws{};
    if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        return {ws.ws_col, ws.ws_row, true};
    }
    return {};
}

// A change the window must be drawn again for: the second screen lost, a
// size other than the one it was drawn at, or a resize by the terminal
// that ended at the size drawn (a shrink and a grow read as one). A resize
// signal sent by a process that leaves the size as it was is none.
bool change_pending(int fd, int cols, int rows)
{
    if (screen_lost != 0 || window_resized != 0) {
        return true;
    }
    if (window_changed == 0) {
        return false;
    }
    window_changed = 0;
    const window size = window_size(fd);
    if (size.known && (size.cols != cols || size.rows != rows)) {
        window_changed = 1;
        return true;
    }
    return false;
}

[[noreturn]] void startup_failure(std::string_view message)
{
    write_all(STDERR_FILENO, message.data(), message.size());
    std::exit(1);
}

}  // namespace

posix_terminal::posix_terminal(const options& o)
    : stream::byte_terminal(
          o.kind, o.keyboard_is_terminal ? stream::key_decoder::source::terminal : stream::key_decoder::source::stream),
      output_fd_(o.output_fd),
      keyboard_fd_(o.keyboard_fd),
      stdout_is_terminal_(o.stdout_is_terminal)
{
    const window size = window_size(output_fd_);
    if (size.known) {
        take_size(size.cols, size.rows);
    }
}

void posix_terminal::catch_up()
{
    if (lost_track != 0) {
        lost_track = 0;
        encoder().forget_terminal();
    }
}

bool posix_terminal::resized(int& cols, int& rows)
{
    if (window_changed == 0) {
        return false;
    }
    window_changed = 0;
    const window size = window_size(output_fd_);
    if (!size.known || (size.cols == this->cols() && size.rows == this->rows())) {
        return false;
    }
    cols = size.cols;
    rows = size.rows;
    take_size(cols, rows);
    return true;
}

void posix_terminal::put(sink to, std::string_view bytes)
{
    const int fd = to == sink::terminal ? output_fd_ : to == sink::standard_output ? STDOUT_FILENO : STDERR_FILENO;
    write_all(fd, bytes.data(), bytes.size());
}

int posix_terminal::read_keys(std::uint8_t* data, std::size_t capacity, int timeout_ms, key_read how)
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
        if (ending_noted != 0) {
            return -1;  // no key comes after a hang-up or SIGTERM
        }
        if (how == key_read::key_or_change && change_pending(output_fd_, cols(), rows())) {
            return stream::key_stream::interrupted;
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

bool posix_terminal::changed()
{
    if (change_pending(output_fd_, cols(), rows())) {
        // resized() reads the size after this, so a resize that comes
        // meanwhile is drawn too.
        screen_lost = 0;
        window_resized = 0;
        return true;
    }
    return false;
}

void posix_terminal::second_screen_shown(bool shown) { alternate_screen_shown = shown ? 1 : 0; }

// The modes go back after the last bytes, which may wait for the terminal.
void posix_terminal::handed_back()
{
    // The caught signals wait while the terminal is given back on the way
    // out; one that came meanwhile then ends the process as it would have.
    const console::signals_held held(all_caught());
    if (restored == 0) {
        restored = 1;
        restore_modes();
    }
}

namespace {

void end_by_noted_signal()
{
    if (ending_noted != 0) {
        raise_as_default(ending_noted);
    }
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

stream::charset messages_charset() { return stream::probe_charset(); }

bool terminal_available()
{
    if (standard_output_is_terminal()) {
        return true;
    }
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0) {
        return false;
    }
    ::close(tty);
    return true;
}

void open_terminal()
{
    termios modes{};
    devices::posix_terminal::options o;
    if (::tcgetattr(STDOUT_FILENO, &modes) == 0) {
        o.output_fd = STDOUT_FILENO;
        o.stdout_is_terminal = true;
    } else {
        // Standard output is redirected: the dialogue goes to the terminal
        // itself, standard output gets the failure report alone.
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (tty < 0) {
            devices::startup_failure("No way to get the console handle\r\n");
        }
        if (::tcgetattr(tty, &modes) != 0) {
            ::close(tty);
            devices::startup_failure("No way to get console screen buffer info\r\n");
        }
        o.output_fd = tty;
    }

    o.keyboard_fd = STDIN_FILENO;
    termios keyboard{};
    o.keyboard_is_terminal = ::tcgetattr(STDIN_FILENO, &keyboard) == 0;

    o.kind = stream::probe_terminal();
    devices::restore.output_fd = o.output_fd;
    devices::restore.reset = stream::reset_sequence(o.kind);
    static const std::string leave_and_reset =
        std::string(stream::leave_alternate_screen_sequence(o.kind)) + std::string(devices::restore.reset);
    devices::restore.leave_and_reset = leave_and_reset;
    devices::restore.enter_screen = stream::enter_alternate_screen_sequence(o.kind);
    devices::install_signal_handlers();
    if (o.keyboard_is_terminal) {
        devices::restore.keyboard_fd = STDIN_FILENO;
        devices::restore.modes = keyboard;
        devices::restore.have_modes = true;
        devices::restore.raw = devices::raw_modes(keyboard);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &devices::restore.raw);
    }

    static devices::posix_terminal terminal(o);
    // Registered once the terminal exists, so that it runs before the
    // terminal is taken down; the start-up failures above end without it.
    terminal.hand_back_at_exit();
    console::start(terminal);
}

}  // namespace

extern const platform posix_terminal_platform;
const platform posix_terminal_platform{"terminal",         standard_output_is_terminal, terminal_available,
                                       messages_charset,   report_usage_error,          open_terminal,
                                       end_by_noted_signal};

}  // namespace devices
