// The cells of a window as a VT/ECMA-48 byte stream, for the back ends that
// draw on a terminal: a batch of bytes that moves the terminal's cursor,
// sets colours, writes cells, scrolls and blanks, kept as short as the
// terminal's known state allows.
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
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

class vt_encoder {
public:
    // The terminal's own colours and a visible cursor.
    static constexpr std::string_view reset_sequence = "\x1b[0m\x1b[?25h";

    vt_encoder(int cols, int rows);

    // The window's new size; the terminal's cursor is no longer known.
    void resize(int cols, int rows);
    void move_to(int col, int row);
    void use_colours(std::uint8_t attr);
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr);
    void scroll_up(std::uint8_t attr);
    void blank(std::uint8_t attr);
    // Bytes of the caller's own, such as reset_sequence.
    void append(std::string_view bytes);

    // Someone else has used the terminal: its cursor and colours are unknown.
    void forget_state();
    // Someone else has set the colours.
    void forget_colours();

    // The bytes so far; clear() once they are sent.
    const std::string& batch() const { return batch_; }
    void clear() { batch_.clear(); }

private:
    int cols_;
    int rows_;
    std::string batch_;
    // Where the terminal's cursor stands and which colours are in force;
    // 0 and -1 when not known.
    int term_col_ = 0;
    int term_row_ = 0;
    int term_attr_ = -1;
};

}  // namespace console
