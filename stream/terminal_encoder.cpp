// The terminal encoder. Sequences written:
//   ESC [ row ; col H   cursor to a cell (ESC [ row H for column 1, ESC [ H home)
//   CR                  cursor to column 1 of its row
//   BS, ESC [ n D, ESC [ n C   cursor left or right along its row
//   ESC [ 0 ; fg ; bg m colours, set whole when the colours in force are unknown
//   ESC [ fg ; bg m     colours, only the part that changes when the rest is known
//   CR LF               to the start of a row below; at the bottom row the
//                       scroll: the top row goes into the scrollback
//   ESC [ 2 J           blank the window
//   ESC [ t ; b r, ESC [ n S or ESC [ n T, ESC [ r
//                       rows t to b moved up or down n rows inside a
//                       scrolling margin, then the margin taken away; both
//                       margin settings leave the cursor at the top left
//   ESC [ n M or ESC [ n L at row t, LF at row b or ESC M at row t
//                       the same inside the margin on a terminal without
//                       ESC [ n S: rows deleted or inserted at the top, or
//                       line feeds at the bottom and reverse index at the
//                       top, whichever takes fewer bytes
//   ESC ( 0, ESC ( B    the VT100 line-drawing set and back to text, for
//                       terminals that are not UTF-8
//   ESC [ 0 m, ESC [ ? 25 h   on the way out: the terminal's own colours, a visible cursor
//   ESC [ ? 1049 h, ESC [ ? 25 l   the alternate screen, with no cursor
//   ESC [ ? 1049 l, ESC [ ? 25 h   back to the window and its cursor
//                       (each where the terminal has it; the window drawn
//                       again where leaving may not give it back)
//
// On a terminal that erases in the background, the blank window and the row
// a scroll brings in come from the terminal. On one that doesn't, the
// blanks are owed: each row's are drawn when the cursor leaves the row,
// the top row's before it scrolls away, and all that are left before the
// program waits.
#include "stream/terminal_encoder.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "stream/cp437.h"

namespace stream {
namespace {

// PC colour numbers to ANSI colour numbers: the PC palette has blue and red
// the other way round.
constexpr std::array<int, 8> ansi_colour{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int sgr_foreground(std::uint8_t attr)
{
    return ((attr & 0x08) != 0 ? 90 : 30) + ansi_colour[static_cast<std::size_t>(attr & 7)];
}

int sgr_background(std::uint8_t attr)
{
    return ((attr & 0x80) != 0 ? 100 : 40) + ansi_colour[static_cast<std::size_t>((attr >> 4) & 7)];
}

namespace {

// The hand-back's bytes, written once: the text set, the terminal's own
// colours, a visible cursor. Each way out sends the parts its terminal
// needs, as one piece of static bytes that a signal handler may write.
constexpr std::string_view hand_back_bytes = "\x1b(B\x1b[0m\x1b[?25h";
constexpr std::size_t text_set_size = 3;
constexpr std::size_t show_cursor_size = 6;

std::string_view hand_back_part(bool text_set, bool show_cursor)
{
    std::string_view bytes = hand_back_bytes;
    if (!text_set) {
        bytes.remove_prefix(text_set_size);
    }
    if (!show_cursor) {
        bytes.remove_suffix(show_cursor_size);
    }
    return bytes;
}

}  // namespace

std::string_view reset_sequence(charset chars) { return hand_back_part(chars != charset::utf8, true); }

std::string_view reset_sequence(const terminal_kind& kind)
{
    return hand_back_part(kind.chars != charset::utf8, kind.hides_cursor);
}

std::string_view enter_alternate_screen_sequence(const terminal_kind& kind)
{
    constexpr std::string_view both = "\x1b[?1049h\x1b[?25l";
    return kind.has_alternate_screen ? (kind.hides_cursor ? both : both.substr(0, 8))
                                     : (kind.hides_cursor ? both.substr(8) : std::string_view());
}

std::string_view leave_alternate_screen_sequence(const terminal_kind& kind)
{
    constexpr std::string_view both = "\x1b[?1049l\x1b[?25h";
    return kind.has_alternate_screen ? (kind.hides_cursor ? both : both.substr(0, 8))
                                     : (kind.hides_cursor ? both.substr(8) : std::string_view());
}

terminal_encoder::terminal_encoder(terminal_kind kind, int cols, int rows)
    : kind_(kind),
      cols_(cols),
      rows_(rows),
      owed_(static_cast<std::size_t>(cols * rows), false),
      owed_attr_(static_cast<std::size_t>(rows), 0),
      owed_count_(static_cast<std::size_t>(rows), 0)
{
    out_.reserve(16384);
}

void terminal_encoder::resize(int cols, int rows)
{
    std::vector<bool> owed(static_cast<std::size_t>(cols * rows), false);
    std::vector<int> count(static_cast<std::size_t>(rows), 0);
    for (int row = 1; row <= std::min(rows, rows_); ++row) {
        for (int col = 1; col <= std::min(cols, cols_); ++col) {
            if (is_owed(col, row)) {
                owed[static_cast<std::size_t>((row - 1) * cols + col - 1)] = true;
                ++count[static_cast<std::size_t>(row - 1)];
            }
        }
    }
    owed_attr_.resize(static_cast<std::size_t>(rows), 0);
    owed_ = std::move(owed);
    owed_count_ = std::move(count);
    cols_ = cols;
    rows_ = rows;
    cursor_col_ = std::min(cursor_col_, cols_);
    cursor_row_ = std::min(cursor_row_, rows_);
    // Terminals move the cursor as they like when their size changes.
    term_col_ = 0;
    term_row_ = 0;
}

void terminal_encoder::forget_terminal()
{
    term_col_ = 0;
    term_row_ = 0;
    term_attr_ = -1;
    set_ = text_set::unknown;
}

bool terminal_encoder::is_owed(int col, int row) const
{
    return owed_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)];
}

void terminal_encoder::go_to(int col, int row)
{
    if (col == term_col_ && row == term_row_) {
        return;
    }
    // Line ends as line ends: CR, then LF while that can't scroll. CR also
    // ends a wrap left pending at the last column.
    if (col == 1 && term_row_ > 0 && row >= term_row_ && row - term_row_ <= 4) {
        out_.push_back('\r');
        out_.append(static_cast<std::size_t>(row - term_row_), '\n');
        term_col_ = 1;
        term_row_ = row;
        return;
    }
    if (row == term_row_ && term_col_ > 0 && col < term_col_ && term_col_ - col <= 4) {
        // The line editor's moves left and its erase: BS, one byte a cell.
        out_.append(static_cast<std::size_t>(term_col_ - col), '\b');
        term_col_ = col;
        return;
    }
    std::array<char, 24> seq{};
    int len = 0;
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
    out_.append(seq.data(), static_cast<std::size_t>(len));
    term_col_ = col;
    term_row_ = row;
}

// Leaving a row, the cursor first draws the blanks the row still owes.
void terminal_encoder::move_to(int col, int row)
{
    if (row != term_row_) {
        draw_owed(term_row_);
    }
    go_to(col, row);
}

std::string rendition_of(std::uint8_t attr)
{
    const int ground = (attr >> 4) & 0x07;
    const int letter = attr & 0x0F;
    constexpr int light_grey = 7;
    constexpr int red = 4;
    std::string sgr = "0";
    if ((letter & 0x08) != 0 || (ground == light_grey && letter == red)) {
        sgr += ";1";
    }
    if (ground == red) {
        sgr += ";4";
    } else if (ground != light_grey) {
        sgr += ";7";
    }
    return sgr;
}

void terminal_encoder::use_colours(std::uint8_t attr)
{
    if (attr == term_attr_) {
        return;
    }
    if (!kind_.has_colours) {
        // Renditions alone, sent only where they change.
        const std::string sgr = rendition_of(attr);
        if (term_attr_ < 0 || sgr != rendition_of(static_cast<std::uint8_t>(term_attr_))) {
            out_.append("\x1b[" + sgr + "m");
        }
        term_attr_ = attr;
        return;
    }
    std::array<char, 24> seq{};
    int len = 0;
    if (term_attr_ < 0) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[0;%d;%dm", sgr_foreground(attr), sgr_background(attr));
    } else if (sgr_foreground(attr) == sgr_foreground(static_cast<std::uint8_t>(term_attr_))) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%dm", sgr_background(attr));
    } else if (sgr_background(attr) == sgr_background(static_cast<std::uint8_t>(term_attr_))) {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%dm", sgr_foreground(attr));
    } else {
        len = std::snprintf(seq.data(), seq.size(), "\x1b[%d;%dm", sgr_foreground(attr), sgr_background(attr));
    }
    out_.append(seq.data(), static_cast<std::size_t>(len));
    term_attr_ = attr;
}

void terminal_encoder::put_text(char c)
{
    back_to_text_set();
    out_.push_back(c);
}

void terminal_encoder::put_line_drawing(char letter)
{
    if (set_ != text_set::line_drawing) {
        out_.append("\x1b(0");
        set_ = text_set::line_drawing;
    }
    out_.push_back(letter);
}

void terminal_encoder::back_to_text_set()
{
    if (kind_.chars != charset::utf8 && set_ != text_set::text) {
        out_.append("\x1b(B");
        set_ = text_set::text;
    }
}

// A character that the set lacks shows as '?'; no byte 0x80-0x9F goes out,
// since such a terminal takes those as control characters.
void terminal_encoder::put_character(std::uint8_t byte)
{
    if (kind_.chars == charset::utf8) {
        std::array<char, 4> utf8{};
        out_.append(utf8.data(), static_cast<std::size_t>(cp437_to_utf8(byte, utf8.data())));
        return;
    }
    const char32_t c = cp437_to_unicode(byte);
    if (c >= 0x20 && c < 0x7F) {
        put_text(static_cast<char>(c));
    } else if (const auto b = eight_bit_byte(kind_.chars, c)) {
        put_text(static_cast<char>(*b));
    } else if (const auto letter = line_drawing_letter(c)) {
        put_line_drawing(*letter);
    } else {
        put_text('?');
    }
}

// After the last column the terminal holds the cursor there with a wrap
// pending; where it stands then differs between terminals.
void terminal_encoder::cell_written(int col, int row)
{
    term_col_ = col < cols_ ? col + 1 : 0;
    term_row_ = row;
    const auto at = static_cast<std::size_t>((row - 1) * cols_ + col - 1);
    if (owed_[at]) {
        owed_[at] = false;
        --owed_count_[static_cast<std::size_t>(row - 1)];
    }
}

void terminal_encoder::owe_row(int row, std::uint8_t attr)
{
    const auto first = owed_.begin() + (row - 1) * cols_;
    std::fill(first, first + cols_, true);
    owed_attr_[static_cast<std::size_t>(row - 1)] = attr;
    owed_count_[static_cast<std::size_t>(row - 1)] = cols_;
}

void terminal_encoder::draw_owed(int row)
{
    if (row < 1 || row > rows_ || owed_count_[static_cast<std::size_t>(row - 1)] == 0) {
        return;
    }
    const std::uint8_t attr = owed_attr_[static_cast<std::size_t>(row - 1)];
    for (int col = 1; col <= cols_ && owed_count_[static_cast<std::size_t>(row - 1)] > 0; ++col) {
        if (is_owed(col, row)) {
            go_to(col, row);
            use_colours(attr);
            put_text(' ');
            cell_written(col, row);
        }
    }
}

void terminal_encoder::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    move_to(col, row);
    use_colours(attr);
    put_character(byte);
    cell_written(col, row);
}

void terminal_encoder::scroll_up(std::uint8_t attr)
{
    if (kind_.erases_in_background) {
        // The new bottom row comes in blank in the colours in force.
        use_colours(attr);
    } else {
        // The rows move up as the terminal shows them; the top one leaves
        // the window for good.
        if (term_row_ == rows_) {
            draw_owed(rows_);
        }
        draw_owed(1);
    }
    if (term_row_ != rows_) {
        move_to(1, rows_);
    }
    out_.append("\r\n");
    term_col_ = 1;
    if (!kind_.erases_in_background) {
        std::copy(owed_.begin() + cols_, owed_.end(), owed_.begin());
        std::copy(owed_attr_.begin() + 1, owed_attr_.end(), owed_attr_.begin());
        std::copy(owed_count_.begin() + 1, owed_count_.end(), owed_count_.begin());
        owe_row(rows_, attr);
    }
}

void terminal_encoder::blank(std::uint8_t attr)
{
    if (kind_.erases_in_background) {
        use_colours(attr);
        out_.append("\x1b[2J");
        return;
    }
    out_.append("\x1b[2J");
    for (int row = 1; row <= rows_; ++row) {
        owe_row(row, attr);
    }
}

void terminal_encoder::scroll_rows(int top, int bottom, int by, std::uint8_t attr)
{
    const int size = bottom - top + 1;
    const int moved = std::min(by < 0 ? -by : by, size);
    if (moved == 0) {
        return;
    }
    if (kind_.erases_in_background) {
        // The rows that come in are blank in the colours in force.
        use_colours(attr);
    }
    const std::string bytes = region_scroll(top, bottom, by > 0 ? moved : -moved);
    out_.append(bytes);
    // Taking the margin away puts the cursor at the top left; where it
    // stands after rows deleted or inserted differs between terminals.
    const bool homed = bytes.ends_with("\x1b[r");
    term_col_ = homed ? 1 : 0;
    term_row_ = homed ? 1 : 0;
    // The blanks a row still owes go with it.
    const auto row_at = [&](int row) { return owed_.begin() + (row - 1) * cols_; };
    for (int k = 0; k < size - moved; ++k) {
        const int to = by > 0 ? top + k : bottom - k;
        const int from = by > 0 ? to + moved : to - moved;
        std::copy(row_at(from), row_at(from) + cols_, row_at(to));
        owed_attr_[static_cast<std::size_t>(to - 1)] = owed_attr_[static_cast<std::size_t>(from - 1)];
        owed_count_[static_cast<std::size_t>(to - 1)] = owed_count_[static_cast<std::size_t>(from - 1)];
    }
    for (int k = 0; k < moved; ++k) {
        const int row = by > 0 ? bottom - k : top + k;
        if (kind_.erases_in_background) {
            std::fill(row_at(row), row_at(row) + cols_, false);
            owed_count_[static_cast<std::size_t>(row - 1)] = 0;
        } else {
            owe_row(row, attr);
        }
    }
}

// Every form sets the margin first, which puts the cursor at the top left,
// and takes it away last, which puts it there again.
std::string terminal_encoder::region_scroll(int top, int bottom, int by) const
{
    const int moved = by < 0 ? -by : by;
    const auto format = [](const char* f, auto... args) {
        std::array<char, 32> seq{};
        const int len = std::snprintf(seq.data(), seq.size(), f, args...);
        return std::string(seq.data(), static_cast<std::size_t>(len));
    };
    const std::string margin = format("\x1b[%d;%dr", top, bottom);
    const std::string no_margin = "\x1b[r";
    if (kind_.scrolls_by_count) {
        return margin + format("\x1b[%d%c", moved, by > 0 ? 'S' : 'T') + no_margin;
    }
    const auto row_start = [&](int row) { return row == 1 ? std::string() : format("\x1b[%dH", row); };
    // Line feeds at the bottom push the rows up; reverse index at the top
    // pushes them down.
    std::string feeds =
        margin + (by > 0 ? row_start(bottom) + std::string(static_cast<std::size_t>(moved), '\n') : row_start(top));
    if (by < 0) {
        for (int k = 0; k < moved; ++k) {
            feeds += "\x1bM";
        }
    }
    feeds += no_margin;
    if (!kind_.inserts_rows) {
        return feeds;
    }
    // Rows deleted at the top pull the region up, rows inserted there push
    // it down; down to the window's bottom row they need no margin.
    const std::string lines = format("\x1b[%d%c", moved, by > 0 ? 'M' : 'L');
    const std::string rows =
        bottom == rows_ ? format("\x1b[%dH", top) + lines : margin + row_start(top) + lines + no_margin;
    return rows.size() < feeds.size() ? rows : feeds;
}

void terminal_encoder::place_cursor(int col, int row)
{
    cursor_col_ = col;
    cursor_row_ = row;
    move_to(col, row);
}

void terminal_encoder::complete()
{
    if (std::all_of(owed_count_.begin(), owed_count_.end(), [](int n) { return n == 0; })) {
        return;
    }
    draw_owed(term_row_);
    for (int row = 1; row <= rows_; ++row) {
        draw_owed(row);
    }
    go_to(cursor_col_, cursor_row_);
}

void terminal_encoder::plain_text()
{
    complete();
    back_to_text_set();
    out_.append("\x1b[0m");
    term_attr_ = -1;
}

void terminal_encoder::hand_back()
{
    complete();
    back_to_text_set();
    out_.append(hand_back_part(false, kind_.hides_cursor));
}

// Where the cursor stands and which colours and set are in force are not
// known on either screen after a switch.
void terminal_encoder::enter_alternate_screen()
{
    complete();
    out_.append(enter_alternate_screen_sequence(kind_));
    window_cursor_col_ = cursor_col_;
    window_cursor_row_ = cursor_row_;
    forget_terminal();
}

void terminal_encoder::leave_alternate_screen()
{
    out_.append(leave_alternate_screen_sequence(kind_));
    forget_terminal();
    place_cursor(std::min(window_cursor_col_, cols_), std::min(window_cursor_row_, rows_));
}

// Blanked in the colours most cells hold, then every other cell written.
void terminal_encoder::redraw(const console::grid& cells)
{
    std::array<int, 256> count{};
    for (const auto& row : cells) {
        for (const console::cell& c : row) {
            ++count[c.attr];
        }
    }
    const auto attr = static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
    const int col_was = cursor_col_;
    const int row_was = cursor_row_;
    forget_terminal();
    blank(attr);
    const int rows = std::min(rows_, static_cast<int>(cells.size()));
    for (int row = 1; row <= rows; ++row) {
        const auto& cells_of_row = cells[static_cast<std::size_t>(row - 1)];
        const int cols = std::min(cols_, static_cast<int>(cells_of_row.size()));
        for (int col = 1; col <= cols; ++col) {
            const console::cell& c = cells_of_row[static_cast<std::size_t>(col - 1)];
            if (!(c == console::cell{' ', attr})) {
                set_cell(col, row, c.byte, c.attr);
            }
        }
    }
    place_cursor(col_was, row_was);
}

}  // namespace stream
