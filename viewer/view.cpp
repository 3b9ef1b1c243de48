#include "viewer/view.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace viewer {
namespace {

constexpr int marker_cols = 1;

struct canvas {
    frame cells;
    int cols;

    canvas(int c, int r) : cells(static_cast<std::size_t>(r), std::vector<console::cell>(static_cast<std::size_t>(c),
                                                                                          {' ', colour::normal})),
                           cols(c)
    {
    }

    void put(int col, int row, console::cell c)
    {
        if (col >= 1 && col <= cols && row >= 1 && row <= static_cast<int>(cells.size())) {
            cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = c;
        }
    }
    // Cut off at the right edge.
    void text(int col, int row, std::string_view s, std::uint8_t attr)
    {
        for (const char ch : s) {
            put(col++, row, {static_cast<std::uint8_t>(ch), attr});
        }
    }
    void fill(int from_col, int to_col, int row, std::uint8_t attr)
    {
        for (int col = from_col; col <= to_col; ++col) {
            put(col, row, {' ', attr});
        }
    }
};

const step& current_step(const model& m) { return m.run->steps[static_cast<std::size_t>(m.current)]; }

// The record's row shown on the window's first row.
int top_row(const model& m, int rows)
{
    const int area = trace_rows(rows);
    const int bottom_first = current_step(m).last_row - area + 1;
    return std::max(1, bottom_first - std::min(m.scroll, std::max(0, bottom_first - 1)));
}

void draw_trace(canvas& c, const model& m, int rows)
{
    const session& s = *m.run;
    const step& now = current_step(m);
    const int right = std::min(c.cols, marker_cols + s.trace_cols);
    const int top = top_row(m, rows);
    for (int row = 1; row <= trace_rows(rows); ++row) {
        const int shown = top + row - 1;
        if (shown > now.last_row || shown > static_cast<int>(s.rows.size())) {
            break;
        }
        if (shown >= now.first_row) {
            c.put(1, row, {glyph::marker, colour::marker});
        }
        const auto& cells = s.rows[static_cast<std::size_t>(shown - 1)];
        for (int col = marker_cols + 1; col <= right; ++col) {
            const auto at = static_cast<std::size_t>(col - marker_cols - 1);
            if (at < cells.size()) {
                c.put(col, row, cells[at]);
            }
        }
    }
}

std::string values_line(const step& now)
{
    if (now.mark.kind == console::step_kind::result) {
        return {};
    }
    std::string line = "i = " + std::to_string(now.mark.i);
    if (now.mark.kind == console::step_kind::comparison) {
        line += "   k = " + std::to_string(now.mark.k);
    }
    return line + "   imax = " + std::to_string(now.mark.imax);
}

void draw_pane(canvas& c, const model& m, int rows)
{
    const session& s = *m.run;
    const int bar = marker_cols + s.trace_cols + 1;
    for (int row = 1; row <= trace_rows(rows); ++row) {
        c.put(bar, row, {glyph::bar, colour::normal});
    }
    const code_line now = current_step(m).line;
    for (int k = 0; k < code_lines; ++k) {
        const auto line = static_cast<code_line>(k);
        const int row = 2 + k;
        const std::uint8_t attr = line == now ? colour::current : colour::normal;
        c.fill(bar + 1, c.cols, row, attr);
        c.text(bar + 2 + code_indent(line), row, code_text(s, line), attr);
    }
    c.text(bar + 2, 3 + code_lines, values_line(current_step(m)), colour::normal);
}

void draw_status(canvas& c, const model& m, int rows, bool pane)
{
    const session& s = *m.run;
    const step& now = current_step(m);
    const texts& w = *s.words;
    std::string status = " " + std::string(w.step) + " " + std::to_string(m.current + 1) + "/" +
                         std::to_string(s.steps.size()) + "  " + std::string(w.comparisons) + " " +
                         std::to_string(now.comparisons) + "  " + std::string(w.swaps) + " " +
                         std::to_string(now.swaps);
    if (!pane && now.line != code_line::none) {
        status += "  " + code_text(s, now.line);
    }
    c.fill(1, c.cols, rows - 1, colour::status);
    c.text(1, rows - 1, status, colour::status);

    std::string_view keys = w.keys;
    if (s.delay_ms > 0) {
        keys = m.playing ? w.keys_playing : w.keys_paused;
    }
    c.fill(1, c.cols, rows, colour::status);
    c.text(2, rows, keys, colour::status);
}

}  // namespace

bool pane_fits(const session& s, int cols) { return cols >= marker_cols + s.trace_cols + pane_cols; }

frame view(const model& m, int cols, int rows)
{
    canvas c(cols, rows);
    if (cols < min_cols || rows < min_rows) {
        c.text(1, 1, m.run->words->too_small, colour::normal);
        return std::move(c.cells);
    }
    const bool pane = pane_fits(*m.run, cols);
    draw_trace(c, m, rows);
    if (pane) {
        draw_pane(c, m, rows);
    }
    draw_status(c, m, rows, pane);
    return std::move(c.cells);
}

}  // namespace viewer
