#include "viewer/state_rows.h"

#include <algorithm>
#include <array>

namespace viewer {
namespace {

// The trace's colours.
constexpr std::uint8_t normal = 0x70;
constexpr std::uint8_t selected = 0x07;
constexpr std::uint8_t sorted = 0x47;

constexpr int prefix_cols = 4;  // "D = "

int characters(std::int32_t v) { return static_cast<int>(std::to_string(v).size()); }

int widest(const array_state& a)
{
    int w = 2;
    for (const std::int32_t v : a.values) {
        w = std::max(w, characters(v));
    }
    return w;
}

int stride(const state_layout& l) { return l.width + 2 * l.pad + 1; }

// Columns of a line of `cells` cells: the prefix, the first bar, the cells.
int line_cols(const state_layout& l, int cells) { return (l.prefix ? prefix_cols : 0) + 1 + cells * stride(l); }

int lines_of(const state_layout& l, int cells) { return cells == 0 ? 1 : (cells + l.per_line - 1) / l.per_line; }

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
    if (a.sorted(e)) {
        return sorted;
    }
    return e == a.selected ? selected : normal;
}

cell_row value_row(const array_state& a, const state_layout& l, int line, int cols)
{
    cell_row row(static_cast<std::size_t>(cols), {' ', normal});
    const auto n = static_cast<std::int32_t>(a.values.size());
    const std::int32_t first = line * l.per_line + 1;
    const std::int32_t last = std::min(n, first + l.per_line - 1);
    if (l.prefix) {
        put(row, 1, "D = ", normal);
    }
    put(row, (l.prefix ? prefix_cols : 0) + 1, "|", normal);
    for (std::int32_t e = first; e <= last; ++e) {
        const cell_place p = place_of(l, e);
        const std::string number = std::to_string(a.D(e));
        const std::uint8_t attr = colour_of(a, e);
        put(row, p.from, std::string(static_cast<std::size_t>(p.to - p.from + 1), ' '), attr);
        put(row, p.to - l.pad - static_cast<int>(number.size()) + 1, number, attr);
        put(row, p.to + 1, "|", normal);
    }
    return row;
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
        const int centred = p.from + (p.to - p.from + 1 - len) / 2;
        const int start = std::max(1, std::min(centred, cols - len + 1));
        std::size_t r = 0;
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
    const int w = widest(a);
    const std::array<state_layout, 3> whole_lines = {state_layout{true, 1, w, cells}, state_layout{true, 0, w, cells},
                                                     state_layout{false, 0, w, cells}};
    for (const state_layout& l : whole_lines) {
        if (line_cols(l, cells) <= cols) {
            return l;
        }
    }
    state_layout l{false, 0, w, 1};
    l.per_line = std::max(1, (cols - 1) / stride(l));
    return l;
}

cell_place place_of(const state_layout& l, std::int32_t e)
{
    const int line = (e - 1) / l.per_line;
    const int at = (e - 1) % l.per_line;
    const int from = (l.prefix ? prefix_cols : 0) + 1 + at * stride(l) + 1;
    return {line, from, from + stride(l) - 2};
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
        place_labels(a, l, line, cols, markers);
        count += 1 + static_cast<int>(markers);
    }
    return count;
}

}  // namespace viewer
