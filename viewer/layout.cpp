/*
 * Divides the window between the trace, the pane and the step's own rows, and draws clipped text
 * into a grid of cells. The layout constructor settles the row counts first, then the top record
 * row, then where a mode's rows begin, and later questions are answered from those. It keeps a
 * pointer to the model, which must outlive it.
 */
#include "viewer/layout.h"

#include <algorithm>

#include "viewer/array_state.h"
#include "viewer/state_rows.h"

namespace viewer {

bool pane_fits(const session& s, int cols) { return cols >= marker_cols + s.trace_cols + pane_cols; }

own_rows own_rows_for(const session& s, window_size window)
{
    const int cols = window.cols;
    own_rows own;
    if (pane_fits(s, cols)) {
        return own;
    }
    own.step = 1;
    for (const array_state& a : s.states) {
        own.array = std::max(own.array, state_row_count(a, cols - marker_cols));
    }
    if (marker_cols + 1 + s.step_line_cols > cols) {
        own.step = 2;
    }
    // With 10 window rows the trace has at most 8: own rows totalling 5 leave 3 and are kept,
    // while 6 would leave 2, so none are.
    if (viewer::trace_rows(window.rows) - own.total() < 3) {
        return {};
    }
    return own;
}

int trace_view_cols(const session& s, int cols) { return std::min(cols - marker_cols, s.trace_cols); }

int most_pan(const session& s, int cols) { return std::max(0, s.widest_row - (cols - marker_cols)); }

// own_ is worked out for the window less under_rows_, so under_rows_ must stay declared before it.
layout::layout(const model& m, window_size window, int rows_under_step)
    : m_(&m),
      cols_(window.cols),
      rows_(window.rows),
      under_rows_(window.rows - rows_under_step >= min_rows ? rows_under_step : 0),
      pane_(pane_fits(*m.run, window.cols)),
      own_(own_rows_for(*m.run, {window.cols, window.rows - under_rows_}))
{
    const step& now = m.run->steps[static_cast<std::size_t>(m.current)];
    // With last_row 30 and 20 trace rows this is 11; a scroll of 4 puts the top at 7, and one of
    // 50 stops at 1. A step ending at row 5 gives -14, and the top is 1 whatever the scroll.
    const int bottom_first = now.last_row - trace_rows() + 1;
    top_ = std::max(1, bottom_first - std::min(m.scroll, std::max(0, bottom_first - 1)));
    under_ = trace_rows() + 1;
    // Needs top_ set, as marked() reads it through record_row(). Going upwards finds the step's
    // lowest row in view first.
    for (int row = trace_rows(); row >= 1; --row) {
        if (marked(row)) {
            under_ = row + 1;
            break;
        }
    }
}

int layout::bar_col() const { return marker_cols + m_->run->trace_cols + 1; }

int layout::trace_rows() const { return std::max(1, viewer::trace_rows(rows_ - under_rows_) - own_.total()); }

int layout::record_row(int trace_row) const
{
    const int shown = top_ + trace_row - 1;
    const step& now = m_->run->steps[static_cast<std::size_t>(m_->current)];
    if (trace_row < 1 || trace_row > trace_rows() || shown > now.last_row ||
        shown > static_cast<int>(m_->run->rows.size())) {
        return 0;
    }
    return shown;
}

bool layout::marked(int trace_row) const
{
    const int shown = record_row(trace_row);
    return shown > 0 && shown >= m_->run->steps[static_cast<std::size_t>(m_->current)].first_row;
}

canvas::canvas(window_size window)
    : cells(static_cast<std::size_t>(window.rows),
            std::vector<console::cell>(static_cast<std::size_t>(window.cols), {' ', colour::normal}))
{}

int canvas::cols() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }

// Columns and rows count from 1. Cells outside are dropped here, so text() and fill() need no
// checks of their own.
void canvas::put(int col, int row, console::cell c)
{
    if (col >= 1 && col <= cols() && row >= 1 && row <= static_cast<int>(cells.size())) {
        cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = c;
    }
}

int canvas::text(int col, int row, std::string_view s, std::uint8_t attr)
{
    for (const char ch : s) {
        put(col++, row, {static_cast<std::uint8_t>(ch), attr});
    }
    return col;
}

int canvas::wrapped(int col, int row, std::string_view s, std::uint8_t attr, int most_rows)
{
    const auto width = static_cast<std::size_t>(std::max(1, cols() - col + 1));
    int used = 0;
    while (!s.empty() && used < most_rows) {
        std::size_t take = s.size();
        if (take > width) {
            // The search may land on index width itself, so "hello world" at width 5 breaks after
            // "hello". With no blank, or just a leading one, the word is cut at width, which is at
            // least 1, so the loop always advances.
            const std::size_t blank = s.rfind(' ', width);
            take = blank == std::string_view::npos || blank == 0 ? width : blank;
        }
        text(col, row + used, s.substr(0, take), attr);
        s.remove_prefix(take);
        while (!s.empty() && s.front() == ' ') {
            s.remove_prefix(1);
        }
        ++used;
    }
    return used;
}

void canvas::fill(int from_col, int to_col, int row, std::uint8_t attr)
{
    for (int col = from_col; col <= to_col; ++col) {
        put(col, row, {' ', attr});
    }
}

void canvas::recolour(int col, int row, std::uint8_t attr)
{
    if (col >= 1 && col <= cols() && row >= 1 && row <= static_cast<int>(cells.size())) {
        cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)].attr = attr;
    }
}

}  // namespace viewer
