// What the viewer shows for a state in a window of a given size, as rows of
// cells:
//
//   rows 1 to H-2   the recorded run up to the current step's last row, that
//                   row at the bottom (or from the top while the run up to
//                   there is shorter), scrolled back by the state's scroll.
//                   Column 1 is the marker column: a triangle (code page 437
//                   byte 16) beside every row of the current step. The rows
//                   follow from column 2.
//   beside them     when the window has room for the pane next to the
//                   trace, a bar and the pseudo-code, the current step's
//                   line highlighted, with the step's i, k and imax below.
//   row H-1         the status line: the step's number out of the total, the
//                   comparisons and swaps so far and, with no pane, the
//                   current step's line of the pseudo-code.
//   row H           the keys.
//
// A window smaller than min_cols x min_rows shows one line asking for a
// larger one.
#pragma once

#include <cstdint>
#include <vector>

#include "console/cell.h"
#include "viewer/model.h"

namespace viewer {

// A window's rows of cells.
using frame = console::grid;

inline constexpr int min_cols = 40;
inline constexpr int min_rows = 10;
// The bar and the pseudo-code's widest line with a blank either side.
inline constexpr int pane_cols = 39;

namespace colour {
inline constexpr std::uint8_t normal = 0x70;     // black on light grey, as the trace
inline constexpr std::uint8_t marker = 0x74;     // the marker: red on light grey
inline constexpr std::uint8_t current = 0x07;    // the current line: light grey on black
inline constexpr std::uint8_t status = 0x1F;     // status and key lines: white on blue
}  // namespace colour

namespace glyph {
inline constexpr std::uint8_t marker = 16;  // a triangle pointing right
inline constexpr std::uint8_t bar = 179;
}  // namespace glyph

// Whether the pane stands beside the trace in a window this wide.
bool pane_fits(const session& s, int cols);

frame view(const model& m, int cols, int rows);

}  // namespace viewer
