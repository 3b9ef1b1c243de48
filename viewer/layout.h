// Where each part of the viewer's window stands for a state in a window of
// a given size, and the canvas its cells are drawn on. The view and any mode
// over the viewer ask the layout for their rows:
//
//   rows 1 to H-2   the recorded run up to the current step's last row, that
//                   row at the bottom (or from the top while the run up to
//                   there is shorter), scrolled back by the state's scroll.
//                   Column 1 is the marker column: a triangle (code page 437
//                   byte 16) beside every row of the current step. The rows
//                   follow from column 2. A mode may ask for rows of its own
//                   right under the step's last row shown; the rows below
//                   them, the pane's included, move down, and the trace
//                   takes that many rows less.
//                   A row wider than the window is cut at its edge with a
//                   mark (and at the left edge once panned sideways).
//   beside them     when the window has room for the trace's widest row and
//                   the pane, a bar and the pseudo-code, the current step's
//                   line highlighted, with the step's i, k and imax below,
//                   the step in words with its values, and the array as it
//                   stands with its pointers.
//   with no pane    above the status line: the step's line of the
//                   pseudo-code and its words (on one row where every
//                   step's fit side by side), then the array's rows; they
//                   make way when they would leave fewer than 3 rows of
//                   trace.
//   row H-1         the status line.
//   row H           the keys.
//
// A window smaller than min_cols x min_rows shows a message asking for a
// larger one, wrapped to its width.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/cell.h"
#include "selection/colours.h"
#include "viewer/model.h"
#include "viewer/window_size.h"

namespace viewer {

// A window's rows of cells.
using frame = console::grid;

inline constexpr int min_cols = 40;
inline constexpr int min_rows = 10;
// The bar and the pseudo-code's widest line with a blank either side.
inline constexpr int pane_cols = 39;
inline constexpr int marker_cols = 1;

namespace colour {
inline constexpr std::uint8_t normal = selection::colour::normal;  // black on light grey, as the trace
inline constexpr std::uint8_t marker = 0x74;                       // the marker: red on light grey
// The current line: light grey on black, as the trace's selected cell.
inline constexpr std::uint8_t current = selection::colour::selected;
inline constexpr std::uint8_t status = 0x1F;  // status and key lines: white on blue
}  // namespace colour

namespace glyph {
inline constexpr std::uint8_t marker = 16;  // a triangle pointing right
inline constexpr std::uint8_t bar = 179;
}  // namespace glyph

// Whether the pane stands beside the trace in a window this wide.
bool pane_fits(const session& s, int cols);

// The rows a window with no pane keeps above the status line for the
// step's own rows: its code and words, and the array's rows, as many as
// the most any step of the run needs, so that the trace keeps its height
// from step to step. None with the pane.
struct own_rows {
    int step = 0;   // the code and the words: 1, or 2 when some step's do not fit on one row
    int array = 0;  // the array's value and marker rows
    int total() const { return step + array; }
};
own_rows own_rows_for(const session& s, window_size window);

// Columns of the trace that show beside the marker column, and how far it
// pans sideways at most in a window this wide.
int trace_view_cols(const session& s, int cols);
int most_pan(const session& s, int cols);

class layout {
public:
    // rows_under_step: rows a mode puts under the step; none when the window
    // would have fewer than min_rows without them.
    layout(const model& m, window_size window, int rows_under_step = 0);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    bool too_small() const { return cols_ < min_cols || rows_ - under_rows_ < min_rows; }
    bool pane() const { return pane_; }
    int bar_col() const;

    // Rows of the trace and the pane, the rows under the step not counted;
    // a trace row is one of them, 1 at the top.
    int trace_rows() const;
    // With no pane: the first row of the step's code and words, and of the
    // array's rows.
    const own_rows& own() const { return own_; }
    int step_row() const { return status_row() - own_.total(); }
    int array_row() const { return status_row() - own_.array; }
    // The record's row a trace row shows, or 0 below the run up to the step.
    int record_row(int trace_row) const;
    // Whether the marker stands beside a trace row.
    bool marked(int trace_row) const;
    // The window's row of a trace row.
    int window_row(int trace_row) const { return trace_row >= under_ ? trace_row + under_rows_ : trace_row; }
    // The rows under the step: the first, right under the step's last row
    // shown (under the trace's rows when the step is scrolled out of them),
    // and how many.
    int under_step() const { return under_; }
    int rows_under_step() const { return under_rows_; }

    int status_row() const { return rows_ - 1; }
    int key_row() const { return rows_; }

private:
    const model* m_;
    int cols_;
    int rows_;
    int under_rows_;
    bool pane_;
    own_rows own_;
    int top_ = 1;  // the record's row on the first trace row
    int under_ = 1;
};

// A window's cells as they are drawn: everything outside is cut off.
struct canvas {
    frame cells;

    explicit canvas(window_size window);
    int cols() const;
    void put(int col, int row, console::cell c);
    // The column after the text.
    int text(int col, int row, std::string_view s, std::uint8_t attr);
    // Text over rows from `row` on, broken at blanks to fit from `col` to
    // the right edge; the rows it took.
    int wrapped(int col, int row, std::string_view s, std::uint8_t attr, int most_rows);
    void fill(int from_col, int to_col, int row, std::uint8_t attr);
    void recolour(int col, int row, std::uint8_t attr);
};

}  // namespace viewer
