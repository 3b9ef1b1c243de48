/*
 * Runs one program on a pseudo-terminal and interprets its output with libvterm, so that a test
 * can read cells, colours, cursor, scrollback, standard error and exit status. The constructor
 * opens both ends of the terminal and the emulator, start() forks the program, and type() sends it
 * keys. Output is taken in only while a wait runs: pump() reads the master, accept_output() cuts
 * out a private marker, and feed() passes the rest to the emulator, whose callbacks fill the
 * scrollback and the flags. wait_for_exit() sends that marker through the slave behind the
 * program's last bytes, so the screen is complete when it succeeds.
 */
#include "pty_terminal.h"

#include <vterm.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace e2e {

namespace {

using clock = std::chrono::steady_clock;

// Takes the reason from errno, so it must be called straight after the failing call, before
// another call can change it.
[[noreturn]] void fail_system(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// Returns only when the last byte is written, carrying on after short writes and interruptions;
// other errors throw.
void write_all(int fd, std::string_view bytes, const char* what)
{
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                // The descriptor is non-blocking and its buffer is full. Waiting for room, in
                // turns of at most 100 ms, avoids a busy loop.
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            fail_system(what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Encodes one code point by its range. U+2500 falls in the three-byte branch: 0xE0|2, 0x80|0x14
// and 0x80|0 give E2 94 80.
std::string utf8_of(std::uint32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

colour convert_colour(const VTermColor& c, bool foreground)
{
    // libvterm marks a default colour by a flag beside an ordinary indexed or RGB value. Testing
    // the flag first keeps such a colour from being reported as a concrete one.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return colour::default_colour();
    if (VTERM_COLOR_IS_INDEXED(&c)) return colour::indexed(c.indexed.idx);
    colour out;
    out.what = colour::kind::rgb;
    out.red = c.rgb.red;
    out.green = c.rgb.green;
    out.blue = c.rgb.blue;
    return out;
}

cell convert_cell(const VTermScreenCell& c)
{
    cell out;
    // A cell that was never written has no characters and keeps the text a new cell starts with.
    // Otherwise the base character and its combining marks are joined into one string, up to the
    // first zero.
    if (c.chars[0] != 0) {
        out.text.clear();
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i] != 0; ++i) out.text += utf8_of(c.chars[i]);
    }
    out.fg = convert_colour(c.fg, true);
    out.bg = convert_colour(c.bg, false);
    out.bold = c.attrs.bold;
    out.reverse = c.attrs.reverse;
    out.blink = c.attrs.blink;
    // libvterm numbers the underline styles; any style other than none counts as underlined.
    out.underline = c.attrs.underline != 0;
    return out;
}

// The child's environment: ours, with the harness's changes and then the
// test's.
std::vector<std::string> child_environment(const std::vector<std::string>& changes)
{
    // A name mapped to nullopt is removed from the child's environment; one with a value is set.
    std::map<std::string, std::optional<std::string>> changed = {
        {"TERM", "xterm"},      {"LC_ALL", "C.UTF-8"},          {"STY", std::nullopt},
        {"TMUX", std::nullopt}, {"SELTRACE_BCE", std::nullopt}, {"SELTRACE_CHARSET", std::nullopt},
    };
    // "NAME=value" sets a variable and a bare "NAME" removes it. Since these go into the same map,
    // "SELTRACE_BCE=1" replaces the removal listed above, and a later change replaces an earlier
    // one.
    for (const auto& c : changes) {
        auto eq = c.find('=');
        if (eq == std::string::npos)
            changed[c] = std::nullopt;
        else
            changed[c.substr(0, eq)] = c.substr(eq + 1);
    }
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry(*e);
        // Changed names are skipped here and added afterwards from the map, so a name never stands
        // twice with two values.
        if (changed.count(entry.substr(0, entry.find('='))) == 0) out.push_back(entry);
    }
    for (const auto& [name, value] : changed)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

// Never negative, because poll takes a negative timeout as "wait for ever". Less than a whole
// millisecond counts as 0.
int remaining_ms(clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

std::string colour::describe() const
{
    switch (what) {
    case kind::default_colour: return "default";
    case kind::indexed: return std::to_string(index);
    case kind::rgb:
        return "rgb(" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) + ")";
    }
    return "?";
}

void PrintTo(const colour& c, std::ostream* os) { *os << c.describe(); }
void PrintTo(const cursor_position& c, std::ostream* os) { *os << "row " << c.row << " col " << c.col; }

// Neither flag is set until reap() has collected the child, so a program that has ended but was
// not yet reaped is still described as running.
std::string exit_status::describe() const
{
    if (exited) return "exit status " + std::to_string(code);
    if (signalled) return std::string("killed by signal ") + strsignal(signal);
    return "still running";
}

// libvterm calls back through plain C function pointers, so these are static and get their
// pty_terminal back from the user pointer given at registration.
struct vterm_callbacks {
    // Called as a row leaves the top of the screen. The cells belong to the library, so they are
    // converted and copied at once; the newest row ends up last in scrollback_.
    static int pushline(int cols, const VTermScreenCell* cells, void* user)
    {
        auto* self = static_cast<pty_terminal*>(user);
        cell_row row;
        row.reserve(static_cast<std::size_t>(cols));
        for (int c = 0; c < cols; ++c) row.push_back(convert_cell(cells[c]));
        self->scrollback_.push_back(std::move(row));
        return 1;
    }
    static int termprop(VTermProp prop, VTermValue* value, void* user)
    {
        auto* self = static_cast<pty_terminal*>(user);
        if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
        if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean != 0;
        return 1;
    }
    // Answers to queries (a cursor position report, say) go back to the
    // program as a real terminal's would.
    static void output(const char* bytes, std::size_t len, void* user)
    {
        // Runs inside vterm_input_write, thus in the middle of feed(), when the program's output
        // contains a query.
        auto* self = static_cast<pty_terminal*>(user);
        write_all(self->master_, std::string_view(bytes, len), "write to master");
    }
};

namespace {
// The initialisers are positional and must follow the order of libvterm's struct. The library
// keeps a pointer to the table, so it has to outlive each emulator.
const VTermScreenCallbacks screen_callbacks = {
    nullptr,                    // damage
    nullptr,                    // moverect
    nullptr,                    // movecursor
    vterm_callbacks::termprop,  // settermprop
    nullptr,                    // bell
    nullptr,                    // resize
    vterm_callbacks::pushline,  // sb_pushline
    nullptr,                    // sb_popline
};
}  // namespace

pty_terminal::pty_terminal(int rows, int cols) : rows_(rows), cols_(cols)
{
    // A child that closed its stdin pipe must not end the test process.
    ::signal(SIGPIPE, SIG_IGN);
    // Under CI the standard streams may be closed; a pty or pipe that took
    // fd 0-2 would be clobbered when the child's streams are set up.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);

    // O_NOCTTY keeps the test process from gaining a controlling terminal, and O_CLOEXEC keeps
    // this end out of the program under test.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) fail_system("posix_openpt");
    // Both calls must succeed before the slave can be opened.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) fail_system("grantpt/unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) fail_system("ptsname_r");
    slave_path_ = name;
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    // The size is set before any program starts, so the first size query of the child already gets
    // it.
    if (::ioctl(master_, TIOCSWINSZ, &ws) != 0) fail_system("TIOCSWINSZ");
    // Non-blocking on this descriptor only: the child opens its own.
    slave_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    // This end stays open for the life of the object. It keeps the terminal modes readable after
    // the child has gone, and write_from_slave() sends the marker through it.
    if (slave_ < 0) fail_system("open slave");
    // Without O_NONBLOCK the read loop in pump() would hang once the output is used up, instead of
    // ending on EAGAIN.
    int flags = ::fcntl(master_, F_GETFL);
    ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);

    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    // The callbacks hold this address, so the object must not move while the emulator exists.
    vterm_output_set_callback(vt_, vterm_callbacks::output, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_set_callbacks(screen_, &screen_callbacks, this);
    // A program may switch to the alternate screen; the rows of the normal
    // one and its scrollback stay as they were meanwhile.
    vterm_screen_enable_altscreen(screen_, 1);
    // A hard reset brings the screen to its starting state. It follows the registration of the
    // callbacks, so property changes it makes are reported to them.
    vterm_screen_reset(screen_, 1);

    static int instances = 0;
    // An application program command, ESC _ to ESC \, such as "\x1b_e2e-drain-4711-1\x1b\\".
    // Process id and counter make it differ between terminals; accept_output() removes it before
    // the emulator sees it.
    sentinel_ = "\x1b_e2e-drain-" + std::to_string(::getpid()) + "-" + std::to_string(++instances) + "\x1b\\";

    if (::tcgetattr(slave_, &termios_before_) != 0) fail_system("tcgetattr");
}

pty_terminal::~pty_terminal()
{
    // The child is killed and reaped before its terminal and pipes close, so no process outlives
    // the object.
    kill_child();
    if (input_pipe_ >= 0) ::close(input_pipe_);
    if (stderr_pipe_ >= 0) ::close(stderr_pipe_);
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
    if (vt_ != nullptr) vterm_free(vt_);
    if (!stdout_path_.empty()) ::unlink(stdout_path_.c_str());
    if (!input_path_.empty()) ::unlink(input_path_.c_str());
}

// An empty TMPDIR counts as unset. The caller has to keep the returned path for the destructor,
// which removes the file.
std::string pty_terminal::make_temp_file(std::string_view content)
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/e2e-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) fail_system("mkstemp");
    write_all(fd, content, "write temp file");
    ::close(fd);
    return path;
}

void pty_terminal::start(const std::vector<std::string>& argv, const launch_options& options)
{
    // pid_ stays set after the program has ended, so a second start is refused even then.
    if (pid_ > 0) throw std::logic_error("pty_terminal runs one program");
    if (argv.empty()) throw std::invalid_argument("no program");

    if (options.distinctive_termios) {
        // These keys differ from the usual Ctrl+U, Ctrl+W and Ctrl+R. A program that puts back
        // default modes instead of the ones it found can then be told apart.
        termios t = termios_before_;
        t.c_cc[VKILL] = 0x0B;     // Ctrl+K
        t.c_cc[VWERASE] = 0x05;   // Ctrl+E
        t.c_cc[VREPRINT] = 0x14;  // Ctrl+T
        if (::tcsetattr(slave_, TCSANOW, &t) != 0) fail_system("tcsetattr");
    }
    // Read again after the change above, so the record holds the modes the child really finds.
    if (::tcgetattr(slave_, &termios_before_) != 0) fail_system("tcgetattr");

    int in_pipe[2] = {-1, -1};
    // O_CLOEXEC matters here: if the child kept a copy of the write end of its own input,
    // close_input() would never bring it to end of file.
    if (options.input == input_from::pipe && ::pipe2(in_pipe, O_CLOEXEC) != 0) fail_system("pipe2");
    int err_pipe[2];
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) fail_system("pipe2");
    if (options.input == input_from::file) input_path_ = make_temp_file(options.input_file_bytes);
    if (options.output == output_to::file) stdout_path_ = make_temp_file("");

    // Everything the child needs is made before fork: after it only
    // async-signal-safe calls run.
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the fork. execve does not write to the
    // strings, but its signature asks for non-const pointers.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> env_strings = child_environment(options.environment);
    std::vector<char*> env;
    for (const auto& e : env_strings) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    // feed() and the emulator must agree on the encoding, or characters would be held back that
    // the emulator takes as single bytes.
    utf8_ = options.utf8;
    vterm_set_utf8(vt_, utf8_ ? 1 : 0);
    const char* slave_path = slave_path_.c_str();
    const char* input_path = options.input == input_from::file ? input_path_.c_str() : "/dev/null";
    const char* output_path = stdout_path_.c_str();

    pid_t pid = ::fork();
    if (pid < 0) fail_system("fork");
    if (pid == 0) {
        // A blocked signal stays blocked across exec, so a mask inherited from the test process
        // could keep Ctrl+C from reaching the program.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Ignored signals stay ignored across exec as well. The constructor ignores SIGPIPE, and
        // without this loop the program would start that way.
        for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
            ::signal(sig, SIG_DFL);
        // Descriptor 2 is already the error pipe when this runs, so a failed setup shows up in the
        // test's stderr text together with exit status 127.
        auto die = [](const char* what) {
            const char* msg = strerror(errno);
            (void)!::write(2, what, strlen(what));
            (void)!::write(2, ": ", 2);
            (void)!::write(2, msg, strlen(msg));
            (void)!::write(2, "\n", 1);
            // _exit leaves out the exit handlers and the buffered output copied from the test
            // process, which exit would run and flush a second time.
            _exit(127);
        };
        // Standard error comes first so that the later steps have somewhere to report to; a
        // failure here can only end the child.
        if (::dup2(err_pipe[1], 2) < 0) _exit(127);
        // The new session has no controlling terminal, and the child leads it. TIOCSCTTY below
        // needs both.
        if (::setsid() < 0) die("setsid");
        int tty = -1;
        if (options.controlling_terminal) {
            tty = ::open(slave_path, O_RDWR);
            if (tty < 0) die("open slave");
            if (::ioctl(tty, TIOCSCTTY, 0) != 0) die("TIOCSCTTY");
        } else if (options.input == input_from::terminal || options.output == output_to::terminal) {
            // A session leader that opens a terminal without O_NOCTTY may gain it as controlling
            // terminal, which this option rules out. With neither stream on the terminal, tty
            // stays -1.
            tty = ::open(slave_path, O_RDWR | O_NOCTTY);
            if (tty < 0) die("open slave");
        }
        int in = -1;
        switch (options.input) {
        case input_from::terminal: in = tty; break;
        case input_from::pipe: in = in_pipe[0]; break;
        case input_from::null_device:
        case input_from::file: in = ::open(input_path, O_RDONLY); break;
        }
        if (in < 0 || ::dup2(in, 0) < 0) die("stdin");
        // No O_CREAT is needed: start() made the file before the fork.
        int out = options.output == output_to::terminal ? tty : ::open(output_path, O_WRONLY | O_TRUNC);
        if (out < 0 || ::dup2(out, 1) < 0) die("stdout");
        // The program gets its three streams and nothing else of ours.
        for (int fd : {tty, in, out})
            if (fd > 2) ::close(fd);
        ::execve(args[0], args.data(), env.data());
        // Reached only when execve fails, since on success it does not return.
        die("execve");
    }

    pid_ = pid;
    ::close(err_pipe[1]);
    // The parent's copy of the write end is closed by now, so end of file arrives here once the
    // child and all who inherited its standard error have closed theirs.
    stderr_pipe_ = err_pipe[0];
    ::fcntl(stderr_pipe_, F_SETFL, ::fcntl(stderr_pipe_, F_GETFL) | O_NONBLOCK);
    if (options.input == input_from::pipe) {
        ::close(in_pipe[0]);
        input_pipe_ = in_pipe[1];
    }
}

// Bytes written to the master pass through the line discipline like keystrokes, so "\x03" raises
// SIGINT when the terminal's modes allow signals.
void pty_terminal::type(std::string_view bytes) { write_all(master_, bytes, "write to master"); }

void pty_terminal::write_input(std::string_view bytes)
{
    // Also thrown after close_input(), which resets the descriptor.
    if (input_pipe_ < 0) throw std::logic_error("no input pipe");
    write_all(input_pipe_, bytes, "write to input pipe");
}

void pty_terminal::close_input()
{
    // Closing the write end gives the program end of file on its input. A second call does
    // nothing.
    if (input_pipe_ >= 0) ::close(input_pipe_);
    input_pipe_ = -1;
}

namespace {
// How many bytes at the end of `s` are a UTF-8 character not yet complete.
std::size_t incomplete_utf8_tail(std::string_view s)
{
    // Three bytes back are enough, as a character has at most four. For "a\xE2\x94" the second
    // step finds E2, which needs 3 bytes but has 2, so the result is 2; with "\x80" added, the
    // third step finds it complete and gives 0.
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, s.size()); ++back) {
        auto b = static_cast<unsigned char>(s[s.size() - back]);
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte
        std::size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        return needed > back ? back : 0;
    }
    return 0;
}
}  // namespace

void pty_terminal::feed(std::string_view bytes)
{
    // The raw record gets the program's bytes as they came, including a cut character, but not the
    // marker, which accept_output() has taken out.
    raw_.append(bytes);
    // This emulator turns a character cut between two writes into
    // replacement glyphs, so a cut character waits for its last bytes.
    std::string data = utf8_tail_ + std::string(bytes);
    std::size_t keep = utf8_ ? incomplete_utf8_tail(data) : 0;
    utf8_tail_ = data.substr(data.size() - keep);
    vterm_input_write(vt_, data.data(), data.size() - keep);
}

void pty_terminal::resize(int rows, int cols)
{
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    vterm_set_size(vt_, rows, cols);
    rows_ = rows;
    cols_ = cols;
    // A changed size makes the kernel send SIGWINCH to the foreground process group; by then the
    // emulator already has the new size for the redrawn output.
    if (::ioctl(master_, TIOCSWINSZ, &ws) != 0) fail_system("TIOCSWINSZ");
}

void pty_terminal::accept_output(std::string_view bytes)
{
    if (!awaiting_sentinel_) {
        feed(bytes);
        return;
    }
    // While the marker is awaited, the search covers everything still held back, so a marker split
    // over several reads is found too.
    held_back_.append(bytes);
    auto at = held_back_.find(sentinel_);
    if (at != std::string::npos) {
        std::string before = held_back_.substr(0, at);
        std::string after = held_back_.substr(at + sentinel_.size());
        held_back_.clear();
        // write_from_slave() waits for this flag to fall.
        awaiting_sentinel_ = false;
        feed(before);
        feed(after);
        // Nothing more is coming: a character still cut stays cut.
        vterm_input_write(vt_, utf8_tail_.data(), utf8_tail_.size());
        utf8_tail_.clear();
        return;
    }
    // The tail may be the start of the marker.
    std::size_t keep = std::min(held_back_.size(), sentinel_.size() - 1);
    // One byte less than the marker's length is held back, the longest part that could still be
    // its start. With 100 bytes held and a 30-byte marker, 71 are fed and 29 stay.
    feed(std::string_view(held_back_).substr(0, held_back_.size() - keep));
    held_back_.erase(0, held_back_.size() - keep);
}

// Waits at most the given time and returns the number of bytes read from the master, the marker
// included. Standard error is collected but not counted.
std::size_t pty_terminal::pump(duration wait)
{
    pollfd fds[2] = {{master_, POLLIN, 0}, {stderr_pipe_, POLLIN, 0}};
    // After end of file on standard error the descriptor is -1 and only the master is polled.
    nfds_t count = stderr_pipe_ >= 0 ? 2 : 1;
    int ready = ::poll(fds, count, static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR) fail_system("poll");
    std::size_t total = 0;
    if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
        char buf[65536];
        for (;;) {
            // Reads until nothing is left, so one call takes in all that is waiting, however many
            // buffers it fills.
            ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                total += static_cast<std::size_t>(n);
                accept_output(std::string_view(buf, static_cast<std::size_t>(n)));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            break;  // EAGAIN, or EIO once no slave is open
        }
    }
    // Any event counts, not just POLLIN: a hang-up alone must reach drain_stderr(), which closes
    // the pipe. Otherwise each later poll would return at once.
    if (count == 2 && ready > 0 && fds[1].revents != 0) drain_stderr();
    return total;
}

void pty_terminal::drain_stderr()
{
    if (stderr_pipe_ < 0) return;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(stderr_pipe_, buf, sizeof buf);
        if (n > 0) {
            stderr_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 means that all writers are gone. Setting -1 tells pump() and wait_for_exit()
        // so, while EAGAIN leaves the pipe open for later.
        if (n == 0) {
            ::close(stderr_pipe_);
            stderr_pipe_ = -1;
        }
        return;
    }
}

void pty_terminal::reap(bool block)
{
    // A child can be waited for only once; after that its process id may belong to another
    // process.
    if (pid_ <= 0 || reaped_) return;
    int st = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &st, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // With WNOHANG a result of 0 means the child is still running, so the status stays untouched.
    if (r != pid_) return;
    reaped_ = true;
    if (WIFEXITED(st)) {
        status_.exited = true;
        status_.code = WEXITSTATUS(st);
    } else if (WIFSIGNALED(st)) {
        status_.signalled = true;
        status_.signal = WTERMSIG(st);
    }
}

void pty_terminal::kill_child()
{
    if (running()) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be caught or ignored, so this blocking wait has an end to wait for.
        reap(true);
    }
}

bool pty_terminal::wait_until(const std::function<bool()>& done, duration timeout)
{
    auto deadline = clock::now() + timeout;
    for (;;) {
        // Tested before the time left, so a condition already true succeeds even with a timeout of
        // 0, and output from the last pump still counts.
        if (done()) return true;
        int left = remaining_ms(deadline);
        if (left == 0) return false;
        // Slices of at most 20 ms let the loop notice the child's exit and other changes that
        // bring no output.
        pump(duration(std::min(left, 20)));
        reap(false);
    }
}

bool pty_terminal::wait_for_text(std::string_view text, duration timeout)
{
    return wait_until(
        [&] {
            // Looks at the visible window one row at a time: text that wraps onto the next row or
            // has scrolled out is not found. Blanks at the end of a row are stripped beforehand.
            for (int r = 0; r < rows_; ++r)
                if (row_text(r).find(text) != std::string::npos) return true;
            return false;
        },
        timeout);
}

bool pty_terminal::wait_for_row(int row, std::string_view text, duration timeout)
{
    // row_text() strips trailing blanks, so the wanted text must lose them too or it could never
    // be equal.
    std::string wanted(text);
    while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
    return wait_until([&] { return row_text(row) == wanted; }, timeout);
}

bool pty_terminal::wait_for_quiet(duration quiet, duration timeout)
{
    auto deadline = clock::now() + timeout;
    auto last = clock::now();
    for (;;) {
        auto now = clock::now();
        // The quiet time counts from the call or from the last output. With 50 ms asked for and
        // output after 30 ms, success comes no earlier than 80 ms.
        if (now - last >= quiet) return true;
        if (now >= deadline) return false;
        if (pump(duration(std::min(remaining_ms(deadline), 10))) > 0) last = clock::now();
    }
}

bool pty_terminal::write_from_slave(std::string_view bytes, duration timeout)
{
    // Set before the write, so that accept_output() is already looking when the first pump brings
    // the marker.
    awaiting_sentinel_ = true;
    std::string out(bytes);
    out += sentinel_;
    // Kept outside the condition below, so that a write cut short goes on where it stopped when
    // the condition is tried again.
    std::string_view left(out);
    // The pty may be full of the child's last output: read while writing.
    bool written = wait_until(
        [&] {
            while (!left.empty()) {
                ssize_t n = ::write(slave_, left.data(), left.size());
                if (n < 0 && errno == EINTR) continue;
                // The terminal's buffer is full. Returning false lets wait_until() pump the
                // master, which makes room for the next try.
                if (n < 0 && errno == EAGAIN) return false;
                if (n < 0) fail_system("write to slave");
                left.remove_prefix(static_cast<std::size_t>(n));
            }
            return true;
        },
        timeout);
    // The marker gets a full timeout of its own, so the whole call can take up to twice the time
    // given.
    return written && wait_until([&] { return !awaiting_sentinel_; }, timeout);
}

bool pty_terminal::wait_for_exit(duration timeout)
{
    if (pid_ <= 0) return false;
    auto deadline = clock::now() + timeout;
    // wait_until() calls reap() on each turn, and that is what sets reaped_.
    if (!wait_until([&] { return reaped_; }, timeout)) return false;
    // The child is gone, but its last bytes may still be on their way
    // through the pty; the marker comes out behind them.
    if (!write_from_slave("", duration(remaining_ms(deadline) + 1000))) return false;
    while (stderr_pipe_ >= 0) {
        pollfd p{stderr_pipe_, POLLIN, 0};
        // A process started by the program may still hold the error pipe open. After the remaining
        // time plus a second without an event the wait gives up, and the exit still counts as
        // seen.
        if (::poll(&p, 1, remaining_ms(deadline) + 1000) <= 0) break;
        drain_stderr();
    }
    return true;
}

cell pty_terminal::cell_at(int row, int col) const
{
    VTermScreenCell c{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
    return convert_cell(c);
}

cell_row pty_terminal::row_cells(int row) const
{
    cell_row out;
    out.reserve(static_cast<std::size_t>(cols_));
    for (int c = 0; c < cols_; ++c) out.push_back(cell_at(row, c));
    return out;
}

// Joins the cells' texts and drops blanks at the end, so that an untouched rest of a row does not
// matter in comparisons.
std::string pty_terminal::row_text_of(const cell_row& row)
{
    std::string out;
    for (const auto& c : row) out += c.text;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string pty_terminal::row_text(int row) const { return row_text_of(row_cells(row)); }

cursor_position pty_terminal::cursor() const
{
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col};
}

termios pty_terminal::termios_now() const
{
    termios t{};
    // Asked through the harness's own slave descriptor, so it works after the program has exited.
    if (::tcgetattr(slave_, &t) != 0) fail_system("tcgetattr");
    return t;
}

std::string pty_terminal::stdout_file_text() const
{
    // Empty too when the program's output went to the terminal instead of a file.
    if (stdout_path_.empty()) return {};
    std::ifstream in(stdout_path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string pty_terminal::dump() const
{
    std::ostringstream out;
    for (std::size_t i = 0; i < scrollback_.size(); ++i)
        out << "  sb " << i << " |" << row_text_of(scrollback_[i]) << "\n";
    for (int r = 0; r < rows_; ++r) {
        std::string t = row_text(r);
        // Blank rows are left out, but each printed row keeps its real number, so gaps in the
        // numbering mark them.
        if (!t.empty()) out << "  row " << r << " |" << t << "\n";
    }
    auto c = cursor();
    out << "  cursor row " << c.row << " col " << c.col << (cursor_visible_ ? "" : " (hidden)") << "\n";
    return out.str();
}

}  // namespace e2e
