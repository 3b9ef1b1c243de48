#include "quiz/view.h"

#include <string>
#include <string_view>

namespace quiz {
namespace {

std::string answer_text(const question& q, std::int32_t value)
{
    if (q.kind == ask::outcome) {
        return value != 0 ? "TRUE" : "FALSE";
    }
    return "D[" + std::to_string(value) + "]";
}

void draw_note(viewer::canvas& c, int row, const model& m, const question& q)
{
    const texts& w = *m.words;
    const std::int32_t given = given_to(m, q);
    int col = c.text(2, row, std::string(1, static_cast<char>(glyph::up)) + " ", viewer::colour::normal);
    if (given == q.answer) {
        col = c.text(col, row, w.right, colour::right);
        c.text(col, row, ": " + answer_text(q, given), viewer::colour::normal);
        return;
    }
    col = c.text(col, row, w.wrong, colour::wrong);
    col = c.text(col, row, ": " + std::string(w.you_said) + answer_text(q, given) + ", " + std::string(w.the_answer),
                 viewer::colour::normal);
    c.text(col, row, answer_text(q, q.answer), colour::answer);
}

std::string status_head(const model& m)
{
    const score sc = score_of(m);
    const int total = static_cast<int>(m.view.run->steps.size());
    return viewer::step_count(m.view) + "  " + std::string(m.words->score) + " " + std::to_string(sc.right) + "/" +
           std::to_string(sc.asked) + "  " + std::string(m.words->left) + " " + std::to_string(total - m.view.current - 1);
}

void draw_status(viewer::canvas& c, const viewer::layout& at, const model& m)
{
    const viewer::session& s = *m.view.run;
    const texts& w = *m.words;
    const int row = at.status_row();
    int col = viewer::status_line(c, at, status_head(m) + "  ");
    const question* q = asked_now(m);
    if (q != nullptr && q->kind == ask::outcome) {
        const viewer::step& next = s.steps[q->step];
        c.text(col, row,
               std::string(w.outcome_head) + std::to_string(next.mark.k) + std::string(w.outcome_middle) + s.code.op +
                   std::string(w.outcome_tail),
               viewer::colour::status);
    } else if (q != nullptr) {
        const viewer::step& next = s.steps[q->step];
        col = c.text(col, row, std::string(w.partner_head) + std::to_string(next.mark.i) + std::string(w.partner_tail),
                     viewer::colour::status);
        const int typed_at = col;
        col = c.text(col, row, m.typed.text, viewer::colour::status);
        c.recolour(typed_at + m.typed.cursor, row, colour::cursor);
        if (m.note == notice::not_a_number) {
            c.text(col + 2, row, w.not_a_number, viewer::colour::status);
        }
    } else if (m.note == notice::end_refused) {
        c.text(col, row, w.end_refused, viewer::colour::status);
    } else {
        c.text(col, row, viewer::status_code(m.view, at), viewer::colour::status);
    }
}

std::string_view keys_of(const model& m)
{
    const question* q = asked_now(m);
    if (q == nullptr) {
        return m.words->keys;
    }
    return q->kind == ask::outcome ? m.words->keys_outcome : m.words->keys_partner;
}

}  // namespace

viewer::frame view(const model& m, int cols, int rows)
{
    const question* answered = answered_here(m);
    const viewer::layout at(m.view, cols, rows, answered != nullptr ? 1 : 0);
    viewer::canvas c = viewer::paint(m.view, at);
    if (at.too_small()) {
        return std::move(c.cells);
    }
    if (at.rows_under_step() > 0) {
        draw_note(c, at.under_step(), m, *answered);
    }
    draw_status(c, at, m);
    viewer::key_line(c, at, keys_of(m));
    return std::move(c.cells);
}

}  // namespace quiz
