// The array table: one boxed row of cells with the indices below. With
// numbers of the usual width of 2, element e takes columns 5e+7 to 5e+11 and
// its units digit and that of its index stand in column 5e+9; wider numbers
// widen every cell alike. Each row operation writes one whole line.
#pragma once

#include <cstdint>
#include <string_view>

namespace tracer {

enum class sorted_side : std::uint8_t { left, right };

// Columns of the widest row of a table of `cells` cells whose numbers are
// `width` characters wide: its border and value rows.
int table_columns(std::int32_t cells, int width);

void draw_border();
void draw_values();
// The value row of the trace's tables: cell `selected` light grey on black,
// the sorted region (cells right of i, or left of i) light grey on red.
void draw_marked_values(std::int32_t selected, std::int32_t i, sorted_side side);
void draw_indices(std::string_view label);

// The trace's index rows have no word before the '='.
inline constexpr std::string_view trace_label = "        =";

}  // namespace tracer
