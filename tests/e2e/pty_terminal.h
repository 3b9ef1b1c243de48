// A pseudo-terminal with a terminal emulator behind it, for running a real
// program: bytes typed in, cells and colours read out.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

// A cell's foreground or background as the emulator holds it.
struct colour {
    enum class kind : std::uint8_t { default_colour, indexed, rgb };
    kind what = kind::default_colour;
    int index = 0;                              // kind::indexed: 0-255
    std::uint8_t red = 0, green = 0, blue = 0;  // kind::rgb

    static colour default_colour() { return {}; }
    static colour indexed(int i) { return {kind::indexed, i, 0, 0, 0}; }
    bool operator==(const colour&) const = default;
    // "default", the index ("7"), or "rgb(r,g,b)".
    std::string describe() const;
};

struct cell {
    std::string text = " ";  // the character in UTF-8; an empty cell reads " "
    colour fg, bg;
    bool bold = false, reverse = false, blink = false, underline = false;
};

using cell_row = std::vector<cell>;

struct cursor_position {
    int row = 0;  // from 0 at the top of the window
    int col = 0;  // from 0 at the left edge
    bool operator==(const cursor_position&) const = default;
};

// Readable values in test failure messages.
void PrintTo(const colour& c, std::ostream* os);
void PrintTo(const cursor_position& c, std::ostream* os);

enum class input_from : std::uint8_t { terminal, pipe, null_device, file };
enum class output_to : std::uint8_t { terminal, file };

struct launch_options {
    input_from input = input_from::terminal;
    std::string input_file_bytes;  // the file's content for input_from::file
    output_to output = output_to::terminal;
    // false: the child starts a session without a controlling terminal, so
    // /dev/tty cannot be opened.
    bool controlling_terminal = true;
    // Control characters that no "sane" default has, so a program that
    // restores defaults instead of the modes it found is caught.
    bool distinctive_termios = true;
    // Changes to the child's environment, "NAME=value" to set and "NAME" to
    // unset, after the harness's own: TERM=xterm and LC_ALL=C.UTF-8, as
    // this emulator is, and no STY, TMUX, SELTRACE_BCE or SELTRACE_CHARSET.
    std::vector<std::string> environment;
    // The emulator reads the output as UTF-8; false: one byte a character,
    // as a terminal in a Latin or the C locale does.
    bool utf8 = true;
};

struct exit_status {
    bool exited = false;
    int code = -1;
    bool signalled = false;
    int signal = 0;
    std::string describe() const;
};

class pty_terminal {
public:
    using duration = std::chrono::milliseconds;
    // Only there so that a hung program cannot hang the suite.
    static constexpr duration default_timeout{10000};

    pty_terminal(int rows, int cols);
    ~pty_terminal();
    pty_terminal(const pty_terminal&) = delete;
    pty_terminal& operator=(const pty_terminal&) = delete;

    // Forks and runs argv[0] with the given standard streams; stderr always
    // goes to a pipe that is captured.
    void start(const std::vector<std::string>& argv, const launch_options& options = {});

    // Keys: bytes written to the master, as a keyboard would send them.
    void type(std::string_view bytes);

    // For tests that go beyond keys and cells: the program's process (after
    // start()) and the pty's two ends.
    pid_t pid() const { return pid_; }
    int master_fd() const { return master_; }
    int slave_fd() const { return slave_; }
    // Bytes into the child's standard input pipe (input_from::pipe).
    void write_input(std::string_view bytes);
    void close_input();
    // Bytes written by the harness on its own slave descriptor, as a program
    // running after the child would; returns once the emulator has them.
    bool write_from_slave(std::string_view bytes, duration timeout = default_timeout);
    // Bytes straight into the emulator, bypassing the pty.
    void feed(std::string_view bytes);
    // The window takes a new size, in the pty (the kernel signals the
    // program) and in the emulator.
    void resize(int rows, int cols);
    // The alternate screen is shown (ESC [ ? 1049 h and its kin).
    bool alternate_screen() const { return alternate_screen_; }

    // Each wait reads output until its condition holds or the timeout ends;
    // false means the timeout ended first.
    bool wait_until(const std::function<bool()>& done, duration timeout = default_timeout);
    bool wait_for_text(std::string_view text, duration timeout = default_timeout);
    bool wait_for_row(int row, std::string_view text, duration timeout = default_timeout);
    bool wait_for_quiet(duration quiet, duration timeout = default_timeout);
    // Reaps the child and reads everything it wrote before it ended.
    bool wait_for_exit(duration timeout = default_timeout);

    bool running() const { return pid_ > 0 && !reaped_; }
    const exit_status& status() const { return status_; }

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    cell cell_at(int row, int col) const;
    cell_row row_cells(int row) const;
    // The row's characters in UTF-8, trailing blanks dropped.
    std::string row_text(int row) const;
    // Rows pushed off the top of the window, oldest first.
    const std::vector<cell_row>& scrollback() const { return scrollback_; }
    cursor_position cursor() const;
    bool cursor_visible() const { return cursor_visible_; }

    const termios& termios_before() const { return termios_before_; }
    termios termios_now() const;

    const std::string& stderr_text() const { return stderr_; }
    std::string stdout_file_text() const;
    // Every byte read from the master, in order (the harness's own drain
    // marker left out).
    const std::string& raw_output() const { return raw_; }
    // Scrollback and window as text, with the cursor, for failure messages.
    std::string dump() const;

    static std::string row_text_of(const cell_row& row);

private:
    friend struct vterm_callbacks;

    // Reads what is there, waiting at most `wait`; returns bytes read.
    std::size_t pump(duration wait);
    void accept_output(std::string_view bytes);
    void reap(bool block);
    void drain_stderr();
    void kill_child();
    std::string make_temp_file(std::string_view content);

    int rows_;
    int cols_;
    int master_ = -1;
    int slave_ = -1;
    std::string slave_path_;
    VTerm* vt_ = nullptr;
    VTermScreen* screen_ = nullptr;
    bool cursor_visible_ = true;
    bool alternate_screen_ = false;
    std::vector<cell_row> scrollback_;

    pid_t pid_ = -1;
    bool reaped_ = false;
    exit_status status_;
    int input_pipe_ = -1;
    int stderr_pipe_ = -1;
    std::string stderr_;
    std::string stdout_path_;
    std::string input_path_;
    std::string raw_;
    termios termios_before_{};

    // A byte string written on the slave after the child is gone: once it
    // comes back out of the master, everything the child wrote has too.
    std::string sentinel_;
    bool awaiting_sentinel_ = false;
    std::string held_back_;
    std::string utf8_tail_;
    bool utf8_ = true;
};

}  // namespace e2e
