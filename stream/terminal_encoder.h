// The window's cells, scrolls and blanks as the bytes of a VT/ECMA-48
// terminal, for the kind of terminal at hand. It only builds the bytes; a
// back end sends them, so any back end that talks to such a terminal (a
// file descriptor, a socket, a page) draws by the same rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.h"
#include "stream/charset.h"

namespace stream {

struct terminal_kind {
    // The terminal fills the cells it erases, and the row a scroll brings
    // in, with the current background colour. Without that, every cell the
    // window holds in its colours is drawn as a blank.
    bool erases_in_background = true;
    // The set text is shown in; any but UTF-8 gets the box-drawing
    // characters through the VT100 line-drawing set.
    charset chars = charset::utf8;
    // A region's rows move by ESC [ n S and ESC [ n T. Without them they
    // move as every VT102 moves them: rows deleted or inserted at the
    // region's top (when the terminal has that), or line feeds at its
    // bottom and reverse index at its top.
    bool scrolls_by_count = true;
    bool inserts_rows = true;
    // ESC [ ? 1049 h and l show an alternate screen and leave it.
    bool has_alternate_screen = true;
    // Leaving it gives the window back as it was; where that is not sure,
    // the window is drawn again from its cells.
    bool keeps_window = true;
    // ESC [ ? 25 l and h hide the cursor and show it.
    bool hides_cursor = true;
    // Colours by SGR. Without them a cell's attribute shows as renditions
    // alone (rendition_of), and no colour is ever sent.
    bool has_colours = true;

    friend bool operator==(const terminal_kind&, const terminal_kind&) = default;
};

// The SGR parameters that show a PC attribute's foreground and background
// (bright colours for the intensity bit; the blink bit shows as a bright
// background).
int sgr_foreground(std::uint8_t attr);
int sgr_background(std::uint8_t attr);

// What shows a PC attribute on a terminal without colours, as SGR
// parameters after 0: light grey is the ground; a red ground (the sorted
// part) underlined, any other ground reversed; a bright letter, or a red
// one on the ground, bold. "0", "0;7", "0;1;7", "0;4"...
std::string rendition_of(std::uint8_t attr);

// What puts the terminal back on every way out, signals included: the
// terminal's own colours, a visible cursor (where the terminal can hide
// it), and on a terminal that is not UTF-8 the text set.
std::string_view reset_sequence(charset chars);
std::string_view reset_sequence(const terminal_kind& kind);

// The alternate screen, entered blank with the cursor hidden, and left: the
// window back as it stood, the cursor shown. The step viewer draws there.
// Each part only where the terminal has it: empty on a terminal with
// neither.
std::string_view enter_alternate_screen_sequence(const terminal_kind& kind);
std::string_view leave_alternate_screen_sequence(const terminal_kind& kind);

// Positions are 1-based, inside a window of cols x rows.
class terminal_encoder {
public:
    terminal_encoder(terminal_kind kind, int cols, int rows);

    const terminal_kind& kind() const { return kind_; }

    // The window has a new size; where the cursor stands is not known.
    void resize(int cols, int rows);
    // Another program has used the terminal: the cursor, the colours and
    // the character set in force are not known.
    void forget_terminal();

    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr);
    // Rows 2 to the bottom move up, the top row into the scrollback; the
    // bottom row becomes blanks in attr.
    void scroll_up(std::uint8_t attr);
    // Every cell becomes a blank in attr.
    void blank(std::uint8_t attr);
    // Rows top to bottom move up by `by` rows (down when by is negative)
    // inside a scrolling margin; the rows that come in are blanks in attr.
    void scroll_rows(int top, int bottom, int by, std::uint8_t attr);
    void place_cursor(int col, int row);

    // Every cell the window holds is shown as it holds it, and the cursor
    // stands where it was last placed: before the program waits.
    void complete();
    // Before text that is not the window's (the failure report): the
    // window completed, the terminal's own colours and the text set.
    void plain_text();
    // The last bytes: the window completed, the terminal's own colours, the
    // text set and a visible cursor.
    void hand_back();
    // The window completed, then the cells go to the alternate screen until
    // it is left; the cursor placed meanwhile is the alternate screen's.
    void enter_alternate_screen();
    // Back to the window, the cursor where it was last placed there.
    void leave_alternate_screen();
    // The window drawn again whole from its cells, rows top to bottom, and
    // the cursor where it was last placed: where leaving the alternate
    // screen may not give it back.
    void redraw(const console::grid& cells);

    // The bytes built and not yet sent.
    std::string_view pending() const { return out_; }
    void sent() { out_.clear(); }

private:
    enum class text_set : std::uint8_t { text, line_drawing, unknown };

    // The bytes of a region's scroll, by this kind of terminal's means.
    std::string region_scroll(int top, int bottom, int by) const;
    void go_to(int col, int row);
    void move_to(int col, int row);
    void use_colours(std::uint8_t attr);
    void put_character(std::uint8_t byte);
    void put_text(char c);
    void put_line_drawing(char letter);
    void cell_written(int col, int row);
    // Blanks owed on a terminal that does not erase in the background.
    void owe_row(int row, std::uint8_t attr);
    void draw_owed(int row);
    bool is_owed(int col, int row) const;
    void back_to_text_set();

    terminal_kind kind_;
    int cols_;
    int rows_;
    std::string out_;
    // Where the terminal's cursor stands and which colours and set are in
    // force; 0 and -1 when not known.
    int term_col_ = 0;
    int term_row_ = 0;
    int term_attr_ = -1;
    text_set set_ = text_set::text;
    // Where the cursor was last placed.
    int cursor_col_ = 1;
    int cursor_row_ = 1;
    // The window's cursor while the alternate screen is shown.
    int window_cursor_col_ = 1;
    int window_cursor_row_ = 1;
    // Cells that the window holds as blanks in the row's colours and the
    // terminal does not yet show so: one flag a cell, row by row.
    std::vector<bool> owed_;
    std::vector<std::uint8_t> owed_attr_;
    std::vector<int> owed_count_;
};

}  // namespace stream
