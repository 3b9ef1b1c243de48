#include "console/vt_encoder.h"

#include <array>
#include <cstdio>

#include "console/cp437.h"

namespace console {
namespace {

// PC colour numbers to ANSI colour numbers: the PC palette has blue and red
// the other way round.
constexpr std::array<int, 8> ansi_colour{0, 4, 2, 6, 1, 5, 3, 7};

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

vt_encoder::vt_encoder(int cols, int rows) : cols_(cols), rows_(rows)
{
    batch_.reserve(16384);
}

void vt_encoder::resize(int cols, int rows)
{
    cols_ = cols;
    rows_ = rows;
    // Terminals move the cursor as they like when their size changes.
    term_col_ = 0;
    term_row_ = 0;
}

void vt_encoder::forget_state()
{
    term_col_ = 0;
    term_row_ = 0;
    term_attr_ = -1;
}

void vt_encoder::forget_colours()
{
    term_attr_ = -1;
}

void vt_encoder::append(std::string_view bytes)
{
    batch_.append(bytes);
}

void vt_encoder::move_to(int col, int row)
{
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

void vt_encoder::use_colours(std::uint8_t attr)
{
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

void vt_encoder::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    move_to(col, row);
    use_colours(attr);
    std::array<char, 4> utf8{};
    batch_.append(utf8.data(), static_cast<std::size_t>(cp437_to_utf8(byte, utf8.data())));
    // After the last column the terminal holds the cursor there with a wrap
    // pending; where it stands then differs between terminals.
    term_col_ = col < cols_ ? col + 1 : 0;
}

void vt_encoder::scroll_up(std::uint8_t attr)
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

void vt_encoder::blank(std::uint8_t attr)
{
    use_colours(attr);
    batch_.append("\x1b[2J");
}

}  // namespace console
