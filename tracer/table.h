// The array table: one boxed row of cells with the indices below. With
// numbers of the usual width of 2, element e takes columns 5e+7 to 5e+11 and
// its units digit and that of its index stand in column 5e+9; wider numbers
// widen every cell alike. Each row operation writes one whole line, in the
// layout run.layout holds.
#pragma once

#include <cstdint>
#include <string_view>

#include "tracer/run.h"

namespace tracer {

using selection::sorted_side;

// The layout for a window `cols` wide: the usual one for numbers of width
// 2 and wherever it fits; else the first that fits of the one without the
// blanks inside the cells and the one without the margin as well; the
// usual one, whose rows wrap, where none fits. A row of the trace fits
// when it leaves the window's last column free, as every line of the trace
// does in 80 columns.
selection::table_layout layout_for(std::int32_t cells, int width, int cols);
// Takes that layout for the window as it is, for the table about to be
// drawn and, in a pass, the connector and the table after it.
void fit_tables(run& run);

// Sets the text colour, then the background, of one of the trace's colours
// (selection/colours.h).
void colours(std::uint8_t attr);

void draw_border(const run& run);
void draw_values(const run& run);
// The value row of the trace's tables: cell `selected` light grey on black,
// the sorted region (cells right of i, or left of i) light grey on red.
void draw_marked_values(const run& run, std::int32_t selected, std::int32_t i, sorted_side side);
void draw_indices(const run& run, std::string_view label);

// The trace's index rows have no word before the '='.
inline constexpr std::string_view trace_label = "        =";

}  // namespace tracer
