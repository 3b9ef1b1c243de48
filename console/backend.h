// The seam between the console text layer and a real or simulated console.
//
// The layer keeps every rule of its own (cells, wrap, scroll, the line
// editor); a back end only places cells, scrolls the window or a region of
// it, blanks, moves the visible cursor, hands over key events (with a time
// limit, if it has one), may show a second screen, and talks to the
// process. The trace's steps, the entries and the step shown in words go
// to a run_observer (console/run_events.h) instead. The back ends are in
// devices/, the consoles in front of one in decorators/.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace console {

// Extended codes of special keys. The line editor acts on Home, Left, Right
// and End; a back end gives any key it has no code for as ignored_key.
namespace key_code {
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t alt_home = 151;
inline constexpr std::uint8_t alt_left = 155;
inline constexpr std::uint8_t alt_right = 157;
inline constexpr std::uint8_t alt_end = 159;
inline constexpr std::uint8_t ignored_key = 0;
}  // namespace key_code

// Bytes of the character keys the line editor and the viewer act on.
namespace key_byte {
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t line_feed = 10;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrl_s = 19;
inline constexpr std::uint8_t ctrl_y = 25;
inline constexpr std::uint8_t ctrl_z = 26;
inline constexpr std::uint8_t escape = 27;
}  // namespace key_byte

// One key as the back end saw it. The line editor's key state
// (console/line_editor.h) turns these into the keys it edits with.
struct key_event {
    enum class kind : std::uint8_t {
        character,     // code: the byte the key types
        special,       // code: its extended code (71 Home, 75 Left, 77 Right, 79 End, ...)
        alt_digit,     // code: 0-9, a keypad digit typed while the left Alt key is held
        alt_release,   // the left Alt key went up
        end_of_input,  // no key will ever come again
    };
    kind what = kind::character;
    std::uint8_t code = 0;

    friend bool operator==(const key_event&, const key_event&) = default;
};

// How a wait for a key with a time limit ended.
enum class key_wait : std::uint8_t {
    key,      // a key event came
    timeout,  // the time ran out first
    changed,  // the window changed its size or lost what it showed
};

// What the console reports at start-up. A size of 0 means it could not be read.
struct console_info {
    int cols = 0;
    int rows = 0;
    int cursor_col = 1;
    int cursor_row = 1;
    std::uint8_t attr = 0x07;
};

// What end_process() throws on a console that leaves the ending of the
// process to its caller.
struct process_ended {
    int status;
};

// Positions are 1-based and always inside the window.
class backend {
public:
    virtual ~backend() = default;

    virtual console_info info() = 0;
    // A window whose size has changed since the last call reports the new
    // one here; false while it stays as it was.
    virtual bool resized(int& cols, int& rows)
    {
        (void)cols;
        (void)rows;
        return false;
    }
    virtual void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) = 0;
    // Rows 2 to the bottom move up one row; the bottom row becomes blanks in attr.
    virtual void scroll_up(std::uint8_t attr) = 0;
    // Every cell becomes a blank in attr.
    virtual void blank(std::uint8_t attr) = 0;
    // On the second screen: rows top to bottom move up by `by` rows (down
    // when by is negative), and the rows that come in are blanks in attr.
    // False when the console has no such scroll; the caller then draws the
    // cells itself.
    virtual bool scroll_rows(int top, int bottom, int by, std::uint8_t attr)
    {
        (void)top;
        (void)bottom;
        (void)by;
        (void)attr;
        return false;
    }
    // Moves the visible cursor; the end of every flush and of every echo.
    virtual void place_cursor(int col, int row) = 0;
    // Waits, without spinning, for the next key event.
    virtual key_event next_key() = 0;
    // Waits at most timeout_ms (-1: no limit) for the next key event, which
    // lands in e. A console that has no timed wait waits for the key.
    virtual key_wait wait_key(int timeout_ms, key_event& e)
    {
        (void)timeout_ms;
        e = next_key();
        return key_wait::key;
    }
    // A second screen of its own, shown instead of the window, with no
    // cursor; the window's cells stay as they were and come back when it
    // closes. While it is open set_cell, place_cursor and resized() act on
    // it. Its size lands in cols and rows; false when the console has none.
    virtual bool open_second_screen(int& cols, int& rows)
    {
        (void)cols;
        (void)rows;
        return false;
    }
    virtual void close_second_screen() {}
    virtual void write_stdout(std::string_view bytes) = 0;
    virtual void write_stderr(std::string_view bytes) = 0;
    // A console that does not end the process itself (a record, a console
    // in memory) throws process_ended, so that its caller decides.
    [[noreturn]] virtual void end_process(int status) = 0;
};

}  // namespace console
