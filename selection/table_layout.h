// How a row of cells stands, for every table of the sort: the trace's tables,
// the connector under them, and the viewer's array row. One layout, one way
// to work out a cell's width and columns, one rule for what fits; each user
// gives the layouts it may narrow to, in order, and the columns it has.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace selection {

inline constexpr int label_cols = 4;  // "D = "

struct table_layout {
    int margin = 6;     // blanks before "D = "
    bool label = true;  // "D = " before the first bar
    int pad = 1;        // blanks either side of a cell's number
    int width = 2;      // characters of a cell's number
    friend bool operator==(const table_layout&, const table_layout&) = default;
};

// The trace's usual layout: "      D = |", cells of 5 columns for numbers of
// width 2.
inline constexpr table_layout usual_layout{};

// Characters of a value in its shortest decimal form, the sign included.
int number_width(std::int32_t v);
// Characters of the widest of the values, 2 at least: the width of a
// cell's number in every table.
int value_width(std::span<const std::int32_t> values);

// The columns of a cell with its right bar.
int cell_stride(const table_layout& l);
// The columns before the first cell's body: the margin, "D = ", the bar.
int cells_start(const table_layout& l);
// The columns of a row of `cells` cells, its last bar included.
int row_columns(const table_layout& l, std::int32_t cells);

// The columns, from 1, of the body of the cell in place `slot` (from 1) of
// a row: the blanks either side of its number included, its bar not.
struct cell_columns {
    int from = 0;
    int to = 0;
};
cell_columns cell_at(const table_layout& l, std::int32_t slot);

// The first of the layouts whose row of `cells` cells fits in `cols`
// columns; none when none does.
std::optional<table_layout> first_fitting(std::span<const table_layout> layouts, std::int32_t cells, int cols);

}  // namespace selection
