#include "viewer/view.h"

#include <algorithm>

namespace viewer {
namespace {

const step& current_step(const model& m) { return m.run->steps[static_cast<std::size_t>(m.current)]; }

void draw_trace(canvas& c, const model& m, const layout& at)
{
    const session& s = *m.run;
    const int right = std::min(at.cols(), marker_cols + s.trace_cols);
    for (int row = 1; row <= at.trace_rows(); ++row) {
        const int shown = at.record_row(row);
        if (shown == 0) {
            break;
        }
        const int window_row = at.window_row(row);
        if (at.marked(row)) {
            c.put(1, window_row, {glyph::marker, colour::marker});
        }
        const auto& cells = s.rows[static_cast<std::size_t>(shown - 1)];
        for (int col = marker_cols + 1; col <= right; ++col) {
            const auto i = static_cast<std::size_t>(col - marker_cols - 1);
            if (i < cells.size()) {
                c.put(col, window_row, cells[i]);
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

void draw_pane(canvas& c, const model& m, const layout& at)
{
    const session& s = *m.run;
    const int bar = at.bar_col();
    for (int row = 1; row <= at.trace_rows() + at.rows_under_step(); ++row) {
        c.put(bar, row, {glyph::bar, colour::normal});
    }
    const code_line now = current_step(m).line;
    for (int k = 0; k < code_lines; ++k) {
        const auto line = static_cast<code_line>(k);
        const int row = at.window_row(2 + k);
        const std::uint8_t attr = line == now ? colour::current : colour::normal;
        c.fill(bar + 1, at.cols(), row, attr);
        c.text(bar + 2 + code_indent(line), row, code_text(s, line), attr);
    }
    c.text(bar + 2, at.window_row(3 + code_lines), values_line(current_step(m)), colour::normal);
}

void draw_status(canvas& c, const model& m, const layout& at)
{
    const session& s = *m.run;
    const step& now = current_step(m);
    const texts& w = *s.words;
    std::string status = step_count(m) + "  " + std::string(w.comparisons) + " " + std::to_string(now.comparisons) +
                         "  " + std::string(w.swaps) + " " + std::to_string(now.swaps);
    if (const std::string code = status_code(m, at); !code.empty()) {
        status += "  " + code;
    }
    status_line(c, at, status);

    std::string_view keys = w.keys;
    if (s.delay_ms > 0) {
        keys = m.playing ? w.keys_playing : w.keys_paused;
    }
    key_line(c, at, keys);
}

}  // namespace

std::string step_count(const model& m)
{
    return " " + std::string(m.run->words->step) + " " + std::to_string(m.current + 1) + "/" +
           std::to_string(m.run->steps.size());
}

std::string status_code(const model& m, const layout& at)
{
    const code_line line = current_step(m).line;
    return at.pane() || line == code_line::none ? std::string() : code_text(*m.run, line);
}

int status_line(canvas& c, const layout& at, std::string_view text)
{
    c.fill(1, at.cols(), at.status_row(), colour::status);
    return c.text(1, at.status_row(), text, colour::status);
}

void key_line(canvas& c, const layout& at, std::string_view keys)
{
    c.fill(1, at.cols(), at.key_row(), colour::status);
    c.text(2, at.key_row(), keys, colour::status);
}

canvas paint(const model& m, const layout& at)
{
    canvas c(at.cols(), at.rows());
    if (at.too_small()) {
        c.text(1, 1, m.run->words->too_small, colour::normal);
        return c;
    }
    draw_trace(c, m, at);
    if (at.pane()) {
        draw_pane(c, m, at);
    }
    draw_status(c, m, at);
    return c;
}

frame view(const model& m, int cols, int rows) { return paint(m, layout(m, cols, rows)).cells; }

}  // namespace viewer
