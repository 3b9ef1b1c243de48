/*
 * Draws a model as a frame of cells, from nothing each time and without changing the model. view()
 * gives the help when it is open; otherwise it builds the layout for the window and paint() fills
 * a canvas: the trace, then the pane beside it or the step's own rows, and last the status and key
 * lines. Places come from the layout, while words, steps and array states come from the session
 * the model points to. The layout handed to paint() must therefore be built from the same model.
 */
#include "viewer/view.h"

#include <algorithm>

#include "texts/language.h"
#include "viewer/array_state.h"
#include "viewer/describe.h"
#include "viewer/help.h"
#include "viewer/state_rows.h"

namespace viewer {
namespace {

// Code page 437: a row goes on past the window's edge.
constexpr std::uint8_t cut_right = 175;  // >>
constexpr std::uint8_t cut_left = 174;   // <<

// current counts from 0 and must be the index of a step, so a run without steps cannot be drawn.
const step& current_step(const model& m) { return m.run->steps[static_cast<std::size_t>(m.current)]; }

bool blank(const console::cell& c) { return c.byte == ' ' || c.byte == 0; }

// The record's columns from `from` on (1-based) beside the marker column,
// as many as the window shows; a mark where the row goes on unseen.
void draw_trace_row(canvas& c, const std::vector<console::cell>& cells, int window_row, int from, int shown)
{
    // With from = 11 and shown = 70 the cells at indexes 10 to 79 are put; a shorter row leaves
    // the rest of the canvas as it is.
    for (int col = 0; col < shown; ++col) {
        const auto at = static_cast<std::size_t>(from - 1 + col);
        if (at < cells.size()) {
            c.put(marker_cols + 1 + col, window_row, cells[at]);
        }
    }
    // Looks at indexes from first up to but not including last. Blanks do not count, so a row that
    // goes on only in blanks gets no mark.
    const auto hidden = [&](std::size_t first, std::size_t last) {
        for (std::size_t at = first; at < std::min(last, cells.size()); ++at) {
            if (!blank(cells[at])) {
                return true;
            }
        }
        return false;
    };
    // The marks replace the outermost cells shown, so they have to come after the row itself. With
    // from = 11 and shown = 70 the right one looks from index 80 on, the left one at 0 to 9.
    if (hidden(static_cast<std::size_t>(from - 1 + shown), cells.size())) {
        c.put(marker_cols + shown, window_row, {cut_right, colour::marker});
    }
    if (from > 1 && hidden(0, static_cast<std::size_t>(from - 1))) {
        c.put(marker_cols + 1, window_row, {cut_left, colour::marker});
    }
}

void draw_trace(canvas& c, const model& m, const layout& at)
{
    const session& s = *m.run;
    const int shown = at.pane() ? s.trace_cols : trace_view_cols(s, at.cols());
    // Beside a pane the trace is shown from its first column and the pan is ignored. Otherwise a
    // pan beyond what this window allows is cut back here, while the model keeps its own value.
    const int from = at.pane() ? 1 : 1 + std::min(m.pan, most_pan(s, at.cols()));
    for (int row = 1; row <= at.trace_rows(); ++row) {
        const int record_row = at.record_row(row);
        // Row 0 means that the record has no more rows to show, as record rows count from 1.
        if (record_row == 0) {
            break;
        }
        const int window_row = at.window_row(row);
        if (at.marked(row)) {
            c.put(1, window_row, {glyph::marker, colour::marker});
        }
        draw_trace_row(c, s.rows[static_cast<std::size_t>(record_row - 1)], window_row, from, shown);
    }
}

// A comparison reads like "i = 5   k = 2   imax = 4"; other steps leave k out, and the result has
// no values to give.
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

// col and row are the top left corner, from 1. The blanks of each row are put as well, so they
// cover what was there.
void draw_array(canvas& c, const array_state& a, int col, int row, int width)
{
    const auto rows = state_rows(a, width);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            c.put(col + static_cast<int>(k), row + static_cast<int>(r), rows[r][k]);
        }
    }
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
        // The enum's values serve as row offsets here, so its first five must stay in the
        // pseudo-code's order. At the result the step's line is none, which no k reaches, so
        // nothing is highlighted.
        const auto line = static_cast<code_line>(k);
        const int row = at.window_row(2 + k);
        const std::uint8_t attr = line == now ? colour::current : colour::normal;
        c.fill(bar + 1, at.cols(), row, attr);
        c.text(bar + 2 + code_indent(line), row, code_text(s, line), attr);
    }
    c.text(bar + 2, at.window_row(3 + code_lines), values_line(current_step(m)), colour::normal);
    const array_state& a = state_at(s, static_cast<std::size_t>(m.current));
    const std::string words = describe(s, static_cast<std::size_t>(m.current), a, s.words->steps).shown;
    c.wrapped(bar + 2, at.window_row(4 + code_lines), words, colour::normal, 2);
    // With 5 code lines the pane's rows are fixed: code at 2 to 6, values at 8, words from 9 and
    // the array from 12.
    const int array_row = at.window_row(7 + code_lines);
    draw_array(c, a, bar + 2, array_row, at.cols() - bar - 1);
    // The legend on the pane's last row, where the array leaves it free.
    const int legend_row = at.status_row() - 1;
    // The sum is the first row below the array: one that starts at 12 and takes 4 rows leaves 16
    // free. The width must be the one draw_array() got, or the count would belong to another
    // layout.
    if (legend_row >= array_row + state_row_count(a, at.cols() - bar - 1)) {
        draw_legend(c, *s.words, bar + 2, legend_row);
    }
}

// With no pane: the step's line of code highlighted, its words beside it
// or on the row below, then the array's rows above the status line.
void draw_own_rows(canvas& c, const model& m, const layout& at)
{
    if (at.own().total() == 0) {
        return;
    }
    const session& s = *m.run;
    const array_state& a = state_at(s, static_cast<std::size_t>(m.current));
    const std::string code = code_text(s, current_step(m).line);
    const std::string words = describe(s, static_cast<std::size_t>(m.current), a, s.words->steps).shown;
    const int row = at.step_row();
    int col = marker_cols + 1;
    // The result has no line of code, so its words start at the left instead of after a
    // highlighted gap.
    if (!code.empty()) {
        col = c.text(col, row, " " + code + " ", colour::current) + 2;
    }
    // own().step is the number of rows the step was given; with 2 the words go on the second, one
    // column in.
    c.text(at.own().step == 2 ? marker_cols + 2 : col, at.own().step == 2 ? row + 1 : row, words, colour::normal);
    draw_array(c, a, marker_cols + 1, at.array_row(), at.cols() - marker_cols);
}

// The status line whole, or its short form where the whole is wider than
// the window (a phone's): the same numbers under shorter words.
std::string status_text(const model& m, int cols)
{
    const session& s = *m.run;
    const step& now = current_step(m);
    const texts::viewer_words& w = *s.words;
    std::string status = step_count(m) + "  " + std::string(w.comparisons) + " " + std::to_string(now.comparisons) +
                         "  " + std::string(w.swaps) + " " + std::to_string(now.swaps) + status_tail(m);
    // Bytes are compared with columns, as each character takes one cell. The short form is not
    // measured again and may still be too wide.
    if (static_cast<int>(status.size()) <= cols) {
        return status;
    }
    status = " " + std::to_string(m.current + 1) + "/" + std::to_string(s.steps.size()) + "  " +
             std::string(w.comparisons_short) + " " + std::to_string(now.comparisons) + "  " +
             std::string(w.swaps_short) + " " + std::to_string(now.swaps);
    if (s.delay_ms > 0) {
        status += "  " + std::to_string(m.delay_ms) + "ms";
    }
    // The seed's word wins over its number; status_tail() keeps the same order.
    if (!s.seed_word.empty()) {
        status += "  " + std::string(w.seed) + " " + s.seed_word;
    } else if (s.chosen_seed) {
        status += "  " + std::string(w.seed) + " " + std::to_string(*s.chosen_seed);
    }
    return status;
}

}  // namespace

std::string step_count(const model& m)
{
    return " " + std::string(m.run->words->step) + " " + std::to_string(m.current + 1) + "/" +
           std::to_string(m.run->steps.size());
}

std::string status_tail(const model& m)
{
    const session& s = *m.run;
    std::string tail;
    // The session's delay decides whether one is shown at all, but the number printed is the
    // model's.
    if (s.delay_ms > 0) {
        tail += "  " + std::string(s.words->delay) + " " + std::to_string(m.delay_ms) + " ms";
    }
    if (!s.seed_word.empty()) {
        tail += "  " + std::string(s.words->seed) + " " + s.seed_word;
    } else if (s.chosen_seed) {
        tail += "  " + std::string(s.words->seed) + " " + std::to_string(*s.chosen_seed);
    }
    return tail;
}

std::string keys_text(const model& m, const layout& at, std::string_view keys)
{
    std::string text(keys);
    if (!at.pane() && most_pan(*m.run, at.cols()) > 0) {
        // Before the last key, which says how to leave.
        const auto last = text.rfind("  ");
        // The pan's words go in ahead of the two blanks that part off the last entry, so they have
        // to bring their own blanks in front. Keys with a single entry get them at the end.
        text.insert(last == std::string::npos ? text.size() : last, m.run->words->pan);
    }
    return text;
}

int status_line(canvas& c, const layout& at, std::string_view text)
{
    // Filled first, so that the status colour reaches the window's edge behind a short text.
    c.fill(1, at.cols(), at.status_row(), colour::status);
    return c.text(1, at.status_row(), text, colour::status);
}

std::string fitted_keys(std::string_view keys, std::string_view help, int cols)
{
    // Entries part at two blanks. A line cut at the edge would name half a
    // key, so whole entries give way, from the right but for the last (how
    // to leave), which gives way only alone; the help's key stays last.
    std::vector<std::string_view> entries;
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t gap = keys.find("  ", at);
        entries.push_back(keys.substr(at, gap == std::string_view::npos ? std::string_view::npos : gap - at));
        // Any run of two or more blanks parts entries. Blanks at the very end give npos, which is
        // past keys.size() and ends the loop.
        at = gap == std::string_view::npos ? keys.size() : keys.find_first_not_of(' ', gap);
    }
    for (;;) {
        std::string line;
        for (const std::string_view e : entries) {
            line += std::string(e) + "  ";
        }
        line += help;
        // The extra 1 is for key_line(), which starts at column 2: 39 characters just fit 40
        // columns. With no entries left the help is returned even if too wide, which ends the
        // loop.
        if (static_cast<int>(line.size()) + 1 <= cols || entries.empty()) {
            return line;
        }
        // From A, B, C the order of removal is B, A, C.
        entries.erase(entries.size() >= 2 ? entries.end() - 2 : entries.begin());
    }
}

void key_line(canvas& c, const layout& at, std::string_view keys, std::string_view help)
{
    c.fill(1, at.cols(), at.key_row(), colour::status);
    c.text(2, at.key_row(), fitted_keys(keys, help, at.cols()), colour::status);
}

canvas paint(const model& m, const layout& at)
{
    canvas c({at.cols(), at.rows()});
    // Returns before the trace and the bars are drawn, so the message stands alone.
    if (at.too_small()) {
        c.wrapped(1, 1, m.run->words->too_small, colour::normal, at.rows());
        return c;
    }
    draw_trace(c, m, at);
    if (at.pane()) {
        draw_pane(c, m, at);
    } else {
        draw_own_rows(c, m, at);
    }
    const texts::viewer_words& w = *m.run->words;
    status_line(c, at, status_text(m, at.cols()));
    const bool panning = !at.pane() && most_pan(*m.run, at.cols()) > 0;
    std::string keys(panning ? w.keys_panning : w.keys);
    if (m.run->delay_ms > 0) {
        keys = m.playing ? (panning ? w.keys_playing_panning : w.keys_playing)
                         : (panning ? w.keys_paused_panning : w.keys_paused);
    }
    // The last step replaces whichever keys were chosen above, playing or not. keys_last goes
    // through keys_text() to get the pan's words where the trace can be panned.
    if (m.current + 1 == static_cast<int>(m.run->steps.size())) {
        keys = keys_text(m, at, w.keys_last);
    }
    key_line(c, at, keys, w.legend_help);
    return c;
}

frame view(const model& m, window_size window)
{
    // Asked first, so no layout is built while the help is open.
    if (m.help) {
        return help_view(*m.run->words, {}, window);
    }
    return paint(m, layout(m, window)).cells;
}

// Uses the same description as the drawn step, but its other form, and needs no window.
std::string spoken(const model& m)
{
    const session& s = *m.run;
    const auto step = static_cast<std::size_t>(m.current);
    return describe(s, step, state_at(s, step), s.words->steps).spoken;
}

}  // namespace viewer
