// The array of a step as rows of cells: a row of its values, boxed as the
// trace's tables are and coloured as they are (the sorted region, the
// selected cell; at a comparison D[k] white on blue and D[imax] selected
// where it stays; at a swap the two cells it exchanged selected),
// rows of marks under marked cells that say the same without colour,
// and under them the markers i, k and imax, each under its cell; two on
// one cell share one label ("i,imax"). In fewer columns the
// row narrows as the trace's tables do: without the blank either side of
// each number, then without the "D = " before the cells, then over
// several lines of cells, each with its markers; a label that would come
// closer than two blanks to another goes one row lower.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/cell.h"
#include "selection/table_layout.h"
#include "viewer/array_state.h"

namespace viewer {

// A row of cells laid out as the trace's are, with no margin: "D = " before
// the first line of cells or not, the blanks either side of each number,
// the widest number's characters; and how many cells go on one line.
struct state_layout {
    selection::table_layout row;
    int per_line = 0;
};

// The widest layout whose rows fit in `cols` columns.
state_layout state_layout_for(const array_state& a, int cols);

// Where cell e's body stands: its line of cells (from 0) and its first and
// last column (from 1), the blanks either side included.
struct cell_place {
    int line = 0;
    int from = 0;
    int to = 0;
};
cell_place place_of(const state_layout& l, std::int32_t e);

// The label under cell e: "i", "k", "imax" or two of them; empty for none.
std::string label_of(const array_state& a, std::int32_t e);

// Every mark and label tells the step as it leaves the array: the labels
// i, k and imax after it. The comparison's mark under cell e's body, on
// the row right under its line of cells: '^' the D[k] compared; '=' the
// D[imax] it was compared with, where imax stays, or '-' there when imax
// left it for k; ' ' for none.
char mark_of(const array_state& a, std::int32_t e);
// The swap's mark, on the next row: '*' under the two cells a swap
// exchanges, at the step before it (about to move) and at the swap.
char swap_mark_of(const array_state& a, std::int32_t e);

using cell_row = std::vector<console::cell>;

// Each line of cells, then its marker rows; every row `cols` wide.
std::vector<cell_row> state_rows(const array_state& a, int cols);
// How many rows state_rows() gives, without drawing them.
int state_row_count(const array_state& a, int cols);

}  // namespace viewer
