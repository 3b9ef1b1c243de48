/*
 * Draws the array of one step as rows of coloured cells. state_rows() picks a layout for the
 * width, then stacks for each line of cells the value row, the mark rows in use and the label
 * rows. Their columns come from place_of(), which keeps marks and labels under their cells.
 * state_row_count() takes the same layout, mark and label steps without drawing the values, so a
 * change to the stacking has to be made in both.
 */
#include "viewer/state_rows.h"

#include <algorithm>
#include <array>

#include "selection/colours.h"

namespace viewer {
namespace {

using selection::colour::normal;
using selection::colour::selected;

constexpr std::uint8_t compared_k = 0x1F;  // D[k] at a comparison: white on blue

// Rounds up: 10 cells at 4 a line take (10 + 3) / 4 = 3 lines. An empty array still takes one
// line, and the early answer avoids a division by its per_line, which can be 0.
int lines_of(const state_layout& l, int cells) { return cells == 0 ? 1 : (cells + l.per_line - 1) / l.per_line; }

// Columns count from 1. Characters outside the row are dropped, but col still advances, so the
// rest of the text keeps its place.
void put(cell_row& row, int col, std::string_view text, std::uint8_t attr)
{
    for (const char ch : text) {
        if (col >= 1 && col <= static_cast<int>(row.size())) {
            row[static_cast<std::size_t>(col - 1)] = {static_cast<std::uint8_t>(ch), attr};
        }
        ++col;
    }
}

std::uint8_t colour_of(const array_state& a, std::int32_t e)
{
    // The order of the tests decides: a sorted cell keeps its colour even when it was just
    // compared or swapped, and a comparison comes before a swap.
    if (a.sorted(e)) {
        return selection::colour::sorted;
    }
    if (a.k != 0) {
        // D[k], and D[imax] where the comparison left it: on k itself
        // when it moved there.
        return e == a.k ? compared_k : e == a.compared_imax && a.imax == a.compared_imax ? selected : normal;
    }
    if (a.swapped) {
        return e == a.swap_i || e == a.swap_imax ? selected : normal;
    }
    return e == a.selected ? selected : normal;
}

cell_row value_row(const array_state& a, const state_layout& l, int line, int cols)
{
    cell_row row(static_cast<std::size_t>(cols), {' ', normal});
    const auto n = static_cast<std::int32_t>(a.values.size());
    const std::int32_t first = line * l.per_line + 1;
    const std::int32_t last = std::min(n, first + l.per_line - 1);
    // Only layouts that hold the whole array on one line have the label, so it is not repeated on
    // further lines.
    if (l.row.label) {
        put(row, 1, "D = ", normal);
    }
    put(row, selection::cells_start(l.row), "|", normal);
    for (std::int32_t e = first; e <= last; ++e) {
        const cell_place p = place_of(l, e);
        const std::string number = std::to_string(a.D(e));
        const std::uint8_t attr = colour_of(a, e);
        // The body is coloured whole before the number goes over it, right-aligned inside the pad.
        // With a body from 7 to 11 and a pad of 1, "42" starts at 11 - 1 - 2 + 1 = 9 and leaves 11
        // blank.
        put(row, p.from, std::string(static_cast<std::size_t>(p.to - p.from + 1), ' '), attr);
        put(row, p.to - l.row.pad - static_cast<int>(number.size()) + 1, number, attr);
        put(row, p.to + 1, "|", normal);
    }
    return row;
}

// A row under a line of cells with a mark under each marked cell, so
// that the marks differ without colours too; empty where none is marked.
template <typename Mark>
cell_row mark_row(const array_state& a, const state_layout& l, int line, int cols, Mark mark_at)
{
    const auto n = static_cast<std::int32_t>(a.values.size());
    const std::int32_t first = line * l.per_line + 1;
    const std::int32_t last = std::min(n, first + l.per_line - 1);
    cell_row row;
    for (std::int32_t e = first; e <= last; ++e) {
        const char mark = mark_at(a, e);
        if (mark == ' ') {
            continue;
        }
        if (row.empty()) {
            row.assign(static_cast<std::size_t>(cols), {' ', normal});
        }
        const cell_place p = place_of(l, e);
        put(row, p.from, std::string(static_cast<std::size_t>(p.to - p.from + 1), mark), normal);
    }
    return row;
}

// The comparison's marks, then the swap's, each on a row of its own: the
// last comparison of a pass shows both.
std::vector<cell_row> mark_rows(const array_state& a, const state_layout& l, int line, int cols)
{
    std::vector<cell_row> rows;
    // r is a copy on purpose: the elements of a braced list are const and could not be moved from.
    for (cell_row r : {mark_row(a, l, line, cols, mark_of), mark_row(a, l, line, cols, swap_mark_of)}) {
        if (!r.empty()) {
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

struct placed_label {
    std::size_t row = 0;  // marker row under the line of cells, from 0
    int start = 1;
    std::string label;
};

// Labels centred under their cells, left to right, each on the first
// marker row where two blanks part it from the label before it; and how
// many marker rows that takes, one at least.
std::vector<placed_label> place_labels(const array_state& a, const state_layout& l, int line, int cols,
                                       std::size_t& marker_rows)
{
    std::vector<placed_label> placed;
    std::vector<int> ends;  // the last column used on each marker row
    const auto n = static_cast<std::int32_t>(a.values.size());
    const std::int32_t first = line * l.per_line + 1;
    const std::int32_t last = std::min(n, first + l.per_line - 1);
    for (std::int32_t e = first; e <= last; ++e) {
        std::string label = label_of(a, e);
        if (label.empty()) {
            continue;
        }
        const cell_place p = place_of(l, e);
        const int len = static_cast<int>(label.size());
        // In a body from 7 to 11, "i" starts at 7 + 4 / 2 = 9. "i,imax" is one wider than the
        // body; -1 / 2 is 0, so it starts at 7.
        const int centred = p.from + (p.to - p.from + 1 - len) / 2;
        // The right edge is applied first and column 1 last, so a label wider than the window
        // starts at 1 and put() drops its tail.
        const int start = std::max(1, std::min(centred, cols - len + 1));
        std::size_t r = 0;
        // A label that ends at 9 lets the next one on its row start at 12 at the earliest, with 10
        // and 11 blank.
        while (r < ends.size() && ends[r] + 2 >= start) {
            ++r;
        }
        if (r == ends.size()) {
            ends.push_back(0);
        }
        ends[r] = start + len - 1;
        placed.push_back({r, start, std::move(label)});
    }
    marker_rows = std::max<std::size_t>(1, ends.size());
    return placed;
}

std::vector<cell_row> marker_rows(const array_state& a, const state_layout& l, int line, int cols)
{
    std::size_t count = 0;
    const std::vector<placed_label> placed = place_labels(a, l, line, cols, count);
    std::vector<cell_row> rows(count, cell_row(static_cast<std::size_t>(cols), console::cell{' ', normal}));
    for (const placed_label& p : placed) {
        put(rows[p.row], p.start, p.label, normal);
    }
    return rows;
}

}  // namespace

state_layout state_layout_for(const array_state& a, int cols)
{
    const int cells = static_cast<int>(a.values.size());
    const int w = selection::value_width(a.values);
    const std::array<selection::table_layout, 3> whole_lines = {selection::table_layout{0, true, 1, w},
                                                                selection::table_layout{0, true, 0, w},
                                                                selection::table_layout{0, false, 0, w}};
    if (const auto fits = selection::first_fitting(whole_lines, cells, cols)) {
        return {*fits, cells};
    }
    const selection::table_layout narrowest = whole_lines.back();
    // One column goes to the opening bar: at 40 columns and a stride of 5, 39 / 5 = 7 cells fit.
    // At least one cell a line keeps per_line from being 0 where even one is too wide.
    return {narrowest, std::max(1, (cols - 1) / selection::cell_stride(narrowest))};
}

cell_place place_of(const state_layout& l, std::int32_t e)
{
    const selection::cell_columns c = selection::cell_at(l.row, (e - 1) % l.per_line + 1);
    return {(e - 1) / l.per_line, c.from, c.to};
}

char mark_of(const array_state& a, std::int32_t e)
{
    if (a.k == 0 || e == 0) {
        return ' ';
    }
    if (e == a.k) {
        return '^';
    }
    // With k = 3 and compared_imax = 5, cell 3 has '^' already; cell 5 gets '-' if imax is now 3
    // and '=' if it is still 5.
    if (e == a.compared_imax) {
        return a.imax == a.compared_imax ? '=' : '-';
    }
    return ' ';
}

char swap_mark_of(const array_state& a, std::int32_t e)
{
    // Does not ask for a.swapped, as colour_of() does, so the marks can show before the colours
    // change. A swap with i = imax marks a single cell.
    return e != 0 && (e == a.swap_i || e == a.swap_imax) ? '*' : ' ';
}

std::string label_of(const array_state& a, std::int32_t e)
{
    std::string label;
    const auto add = [&](std::string_view name) { label += (label.empty() ? "" : ",") + std::string(name); };
    if (e == a.i) {
        add("i");
    }
    if (e == a.k) {
        add("k");
    }
    if (e == a.imax) {
        add("imax");
    }
    return label;
}

std::vector<cell_row> state_rows(const array_state& a, int cols)
{
    const state_layout l = state_layout_for(a, cols);
    std::vector<cell_row> rows;
    for (int line = 0; line < lines_of(l, static_cast<int>(a.values.size())); ++line) {
        rows.push_back(value_row(a, l, line, cols));
        for (auto& r : mark_rows(a, l, line, cols)) {
            rows.push_back(std::move(r));
        }
        for (auto& r : marker_rows(a, l, line, cols)) {
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

int state_row_count(const array_state& a, int cols)
{
    const state_layout l = state_layout_for(a, cols);
    int count = 0;
    for (int line = 0; line < lines_of(l, static_cast<int>(a.values.size())); ++line) {
        std::size_t markers = 0;
        // Run only for the number of marker rows, which depends on how the labels collide at this
        // width.
        place_labels(a, l, line, cols, markers);
        count += 1 + static_cast<int>(mark_rows(a, l, line, cols).size() + markers);
    }
    return count;
}

}  // namespace viewer
