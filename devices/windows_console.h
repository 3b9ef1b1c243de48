// The back end on a Windows console: cells written into the console's
// screen buffer, keys read from its input queue as key records.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "stream/key_stream.h"

namespace devices {

// What one key record yields: a character, a special key, a keypad digit of
// an Alt code or the release of the left Alt key; nothing for releases of
// other keys and for Shift, Ctrl, Alt and the lock keys pressed by
// themselves. The Alt code itself is built by the layer.
std::optional<console::key_event> key_event_of(const KEY_EVENT_RECORD& key);

// The cells of a flush, gathered in the order they were written into runs
// of neighbouring cells on one row, so that each run is written as one
// rectangle. Positions are 1-based.
class cell_runs {
public:
    struct run {
        int col;
        int row;
        std::size_t first;  // index of its first cell in cells()
        int count;
    };

    // A longer run is split, so that no single write grows large.
    static constexpr int max_run = 4096;

    void add(int col, int row, std::uint8_t byte, std::uint8_t attr);
    const std::vector<run>& runs() const { return runs_; }
    const CHAR_INFO* cells(const run& r) const { return cells_.data() + r.first; }
    bool empty() const { return runs_.empty(); }
    void clear();

private:
    std::vector<run> runs_;
    std::vector<CHAR_INFO> cells_;
};

// The console calls of start-up, behind an interface so that a test can
// play a console that fails where a real one hardly ever does.
class startup_calls {
public:
    virtual ~startup_calls() = default;
    virtual HANDLE standard_output() = 0;
    virtual bool buffer_info(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) = 0;
    // The console's own output device, "CONOUT$"; INVALID_HANDLE_VALUE when
    // the process has no console.
    virtual HANDLE open_console_output() = 0;
    virtual void close(HANDLE h) = 0;
};

struct console_found {
    HANDLE output = INVALID_HANDLE_VALUE;  // the screen buffer the cells go to
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // When not empty: the start-up message for standard error, CR LF
    // included; then nothing has been left open.
    std::string_view failure;
};

// Standard output when it is a console, else the console's own device.
console_found find_console(startup_calls& calls);

class windows_console final : public console::backend {
public:
    struct options {
        HANDLE output = INVALID_HANDLE_VALUE;           // the screen buffer of the window
        HANDLE keyboard = INVALID_HANDLE_VALUE;         // standard input
        HANDLE standard_output = INVALID_HANDLE_VALUE;  // the failure report
        HANDLE standard_error = INVALID_HANDLE_VALUE;
        // False: standard input is a file or a pipe, its bytes read as typed keys.
        bool keyboard_is_console = true;
        // The NT family blanks the window with one scroll out of the buffer.
        bool nt_family = true;
        COORD start_cursor{0, 0};  // 0-based, as the console reports it
        WORD start_attr = 0x07;
    };

    explicit windows_console(const options& o);

    console::console_info info() override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    // The second screen's rows moved by the console's own scroll.
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    console::key_event next_key() override;
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override;
    // A screen buffer of the window's visible size, made active while open.
    bool open_second_screen(int& cols, int& rows) override;
    void close_second_screen() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

private:
    void write_runs();
    // Moves the rows below the first `by` rows up by `by` rows; the rows
    // uncovered at the bottom become blanks in attr. Takes 2 * by <= rows,
    // or by >= rows, which blanks every row.
    void shift_rows_up(int by, std::uint8_t attr);
    // Rows first to first + count - 1, 0-based, become blanks in attr.
    void fill_rows(int first, int count, std::uint8_t attr);
    console::key_event next_console_key();
    // One record from the input queue within wait_ms: its key event when it
    // is a key; timed_out when none came.
    std::optional<console::key_event> next_record(DWORD wait_ms, bool& timed_out);
    console::key_event next_stream_key();

    options o_;
    bool size_known_ = false;
    int cols_ = 80;
    int rows_ = 25;
    cell_runs runs_;

    // While the second screen is open: the window's own buffer and size, and
    // the buffer that was active before, to make active again.
    HANDLE first_output_ = INVALID_HANDLE_VALUE;
    int first_cols_ = 0;
    int first_rows_ = 0;

    stream::key_stream stream_keys_{stream::key_decoder::source::stream};
};

}  // namespace devices
