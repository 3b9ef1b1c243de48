#include "quiz/view.h"

#include <string>
#include <string_view>

namespace quiz {
namespace {

using row_cells = std::vector<console::cell>;

// Cut off at the right edge; the column after the text.
int put(row_cells& row, int col, std::string_view s, std::uint8_t attr)
{
    for (const char ch : s) {
        if (col >= 1 && col <= static_cast<int>(row.size())) {
            row[static_cast<std::size_t>(col - 1)] = {static_cast<std::uint8_t>(ch), attr};
        }
        ++col;
    }
    return col;
}

std::string answer_text(const question& q, std::int32_t value)
{
    if (q.kind == ask::outcome) {
        return value != 0 ? "TRUE" : "FALSE";
    }
    return "D[" + std::to_string(value) + "]";
}

row_cells note_row(const model& m, const question& q, int cols)
{
    const texts& w = *m.words;
    const viewer::session& s = *m.view.run;
    row_cells row(static_cast<std::size_t>(cols), {' ', viewer::colour::normal});
    if (viewer::pane_fits(s, cols)) {
        put(row, 1 + s.trace_cols + 1, std::string(1, static_cast<char>(viewer::glyph::bar)), viewer::colour::normal);
    }
    const std::int32_t given = given_to(m, q);
    int col = put(row, 2, std::string(1, static_cast<char>(glyph::up)) + " ", viewer::colour::normal);
    if (given == q.answer) {
        col = put(row, col, w.right, colour::right);
        put(row, col, ": " + answer_text(q, given), viewer::colour::normal);
        return row;
    }
    col = put(row, col, w.wrong, colour::wrong);
    col = put(row, col, ": " + std::string(w.you_said) + answer_text(q, given) + ", " + std::string(w.the_answer),
              viewer::colour::normal);
    put(row, col, answer_text(q, q.answer), colour::answer);
    return row;
}

// The row after the last one the step's marker stands on, or after the
// trace's rows when the step is scrolled out of them.
std::size_t row_under_step(const viewer::frame& f, int trace_rows)
{
    for (int row = trace_rows; row >= 1; --row) {
        if (f[static_cast<std::size_t>(row - 1)][0].byte == viewer::glyph::marker) {
            return static_cast<std::size_t>(row);
        }
    }
    return static_cast<std::size_t>(trace_rows);
}

std::string status_head(const model& m)
{
    const viewer::session& s = *m.view.run;
    const score sc = score_of(m);
    const int total = static_cast<int>(s.steps.size());
    return " " + std::string(s.words->step) + " " + std::to_string(m.view.current + 1) + "/" + std::to_string(total) +
           "  " + std::string(m.words->score) + " " + std::to_string(sc.right) + "/" + std::to_string(sc.asked) +
           "  " + std::string(m.words->left) + " " + std::to_string(total - m.view.current - 1);
}

void status_row(row_cells& row, const model& m, bool pane)
{
    const viewer::session& s = *m.view.run;
    const texts& w = *m.words;
    row.assign(row.size(), {' ', viewer::colour::status});
    int col = put(row, 1, status_head(m) + "  ", viewer::colour::status);
    const question* q = asked_now(m);
    const viewer::step& now = s.steps[static_cast<std::size_t>(m.view.current)];
    if (q != nullptr && q->kind == ask::outcome) {
        const viewer::step& next = s.steps[q->step];
        put(row, col,
            std::string(w.outcome_head) + std::to_string(next.mark.k) + std::string(w.outcome_middle) + s.code.op +
                std::string(w.outcome_tail),
            viewer::colour::status);
    } else if (q != nullptr) {
        const viewer::step& next = s.steps[q->step];
        col = put(row, col, std::string(w.partner_head) + std::to_string(next.mark.i) + std::string(w.partner_tail),
                  viewer::colour::status);
        const int typed_at = col;
        col = put(row, col, m.typed.text, viewer::colour::status);
        const int at = typed_at + m.typed.cursor;
        if (at <= static_cast<int>(row.size())) {
            row[static_cast<std::size_t>(at - 1)].attr = colour::cursor;
        }
        if (m.note == notice::not_a_number) {
            put(row, col + 2, w.not_a_number, viewer::colour::status);
        }
    } else if (m.note == notice::end_refused) {
        put(row, col, w.end_refused, viewer::colour::status);
    } else if (!pane && now.line != viewer::code_line::none) {
        put(row, col, viewer::code_text(s, now.line), viewer::colour::status);
    }
}

void key_row(row_cells& row, const model& m)
{
    const question* q = asked_now(m);
    std::string_view keys = m.words->keys;
    if (q != nullptr) {
        keys = q->kind == ask::outcome ? m.words->keys_outcome : m.words->keys_partner;
    }
    row.assign(row.size(), {' ', viewer::colour::status});
    put(row, 2, keys, viewer::colour::status);
}

}  // namespace

viewer::frame view(const model& m, int cols, int rows)
{
    if (cols < viewer::min_cols || rows < viewer::min_rows) {
        return viewer::view(m.view, cols, rows);
    }
    const question* answered = answered_here(m);
    const bool note = answered != nullptr && rows - 1 >= viewer::min_rows;
    viewer::frame f = viewer::view(m.view, cols, note ? rows - 1 : rows);
    if (note) {
        const auto at = row_under_step(f, viewer::trace_rows(rows - 1));
        f.insert(f.begin() + static_cast<std::ptrdiff_t>(at), note_row(m, *answered, cols));
    }
    status_row(f[static_cast<std::size_t>(rows - 2)], m, viewer::pane_fits(*m.view.run, cols));
    key_row(f[static_cast<std::size_t>(rows - 1)], m);
    return f;
}

}  // namespace quiz
