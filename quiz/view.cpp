/*
 * Turns a practice state into one frame of character cells: the viewer's own picture with the
 * note, the status text and the key line laid over it. The note is wrapped first, because the
 * layout must know how many rows to keep for it; then the viewer paints and the rest is drawn on
 * its canvas. Whether a question is being asked or has been answered decides the note, the status
 * text and the keys. The model is only read, and the score and the count left are worked out anew
 * at each draw.
 */
#include "quiz/view.h"

#include <string>
#include <string_view>

#include "quiz/answers.h"
#include "quiz/feedback.h"
#include "quiz/review.h"
#include "viewer/array_state.h"
#include "viewer/describe.h"
#include "viewer/help.h"

namespace quiz {
namespace {

using cell_row = std::vector<console::cell>;

// One byte makes one cell, so byte counts serve as column counts below. The cast matters for code
// page 437 bytes above 0x7F, which are negative where char is signed.
void append(cell_row& row, std::string_view text, std::uint8_t attr)
{
    for (const char ch : text) {
        row.push_back({static_cast<std::uint8_t>(ch), attr});
    }
}

// Cells broken into rows of at most `width` at blanks, a blank at a break dropped.
std::vector<cell_row> wrap(const cell_row& cells, int width)
{
    std::vector<cell_row> rows;
    // At least one column, so each turn takes a cell and the loop ends.
    const auto w = static_cast<std::size_t>(std::max(1, width));
    std::size_t at = 0;
    while (at < cells.size()) {
        std::size_t take = std::min(w, cells.size() - at);
        if (at + take < cells.size()) {
            // The search starts one cell past the row, so a word ending exactly at the edge stays
            // whole. At width 8, "wrong: you said 3" has an 'o' at offset 8 and goes back to the
            // blank at 6, giving "wrong:", "you said" and "3". With no blank to find, the word is
            // cut at the width.
            std::size_t blank = take;
            while (blank > 0 && cells[at + blank].byte != ' ') {
                --blank;
            }
            take = blank > 0 ? blank : take;
        }
        rows.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(at),
                          cells.begin() + static_cast<std::ptrdiff_t>(at + take));
        at += take;
        while (at < cells.size() && cells[at].byte == ' ') {
            ++at;
        }
    }
    return rows;
}

feedback feedback_here(const model& m, const question& q)
{
    const viewer::session& s = *m.view.run;
    return feedback_of(s, viewer::state_at(s, q.step), q, given_to(m, q), m.words->reasons);
}

// "right" or "wrong" and the reason, the right answer marked on a wrong
// one, broken to the width; the slip on rows of its own.
std::vector<cell_row> note_rows(const model& m, const question& q, int width)
{
    const texts::practice_words& w = *m.words;
    const feedback f = feedback_here(m, q);
    cell_row note;
    append(note, std::string(1, static_cast<char>(glyph::up)) + " ", viewer::colour::normal);
    append(note, f.right ? w.right : w.wrong, f.right ? colour::right : colour::wrong);
    append(note, ": ", viewer::colour::normal);
    const std::string_view reason = f.reason;
    // The reason is cut in three round the right answer: with answer_from 4 and answer_size 2 in
    // ten characters, 0-3, 4-5 and 6-9. Both the start and the end of the answer must lie within
    // the reason, or substr throws.
    append(note, reason.substr(0, f.answer_from), viewer::colour::normal);
    append(note, reason.substr(f.answer_from, f.answer_size), f.right ? viewer::colour::normal : colour::answer);
    append(note, reason.substr(f.answer_from + f.answer_size), viewer::colour::normal);
    std::vector<cell_row> rows = wrap(note, width);
    if (!f.slip_line.empty()) {
        // Indented under the reason, its rows after a break too.
        cell_row slip;
        append(slip, f.slip_line, colour::wrong);
        for (const auto& r : wrap(slip, width - 2)) {
            cell_row indented;
            append(indented, "  ", colour::wrong);
            indented.insert(indented.end(), r.begin(), r.end());
            rows.push_back(std::move(indented));
        }
    }
    return rows;
}

// The note is wrapped to this width before the layout exists, so whether the pane fits is asked
// here from the window's columns.
int note_width(const model& m, int cols)
{
    const viewer::session& s = *m.view.run;
    return viewer::pane_fits(s, cols) ? s.trace_cols : cols - viewer::marker_cols;
}

int questions_left(const model& m)
{
    int left = 0;
    for (const auto& g : m.given) {
        left += g ? 0 : 1;
    }
    return left;
}

std::string status_head(const model& m)
{
    const score sc = score_of(m);
    return viewer::step_count(m.view) + "  " + std::string(m.words->score) + " " + std::to_string(sc.right) + "/" +
           std::to_string(sc.answered) + "  " + std::string(m.words->left) + " " + std::to_string(questions_left(m));
}

std::string question_text(const model& m, const question& q) { return quiz::question_text(*m.view.run, *m.words, q); }

// `current` counts from 0: of 14 steps the last is 13.
bool at_last_step(const model& m) { return m.view.current + 1 == static_cast<int>(m.view.run->steps.size()); }

// While asked, or refused, in a window too narrow for the counters and the
// words together, the words alone: they are what the learner must read.
void draw_status(viewer::canvas& c, const viewer::layout& at, const model& m)
{
    const texts::practice_words& w = *m.words;
    const int row = at.status_row();
    const question* q = asked_now(m);
    const std::string head = status_head(m) + "  ";
    const std::string asked = q != nullptr ? question_text(m, *q) : std::string();
    const std::string refused = notice_text(m);
    // The 1 is the cursor's cell after the typed text, the 2 the gap before a refusal. A head of
    // 30, a question of 25, two digits typed and a refusal of 28 come to 30+25+2+1+2+28 = 88, too
    // many for 80 columns, so the counters give way.
    const auto wanted =
        head.size() + asked.size() + m.typed.text.size() + 1 + (refused.empty() ? 0 : 2 + refused.size());
    // A question or a refusal too long beside the counters stands alone.
    const bool alone = (q != nullptr || !refused.empty()) && static_cast<int>(wanted) > at.cols();
    int col = viewer::status_line(c, at, alone ? " " : head);
    if (q != nullptr) {
        if (q->kind == ask::outcome) {
            col = c.text(col, row, asked, viewer::colour::status);
            if (!refused.empty()) {
                c.text(col + 2, row, refused, viewer::colour::status);
            }
            return;
        }
        col = c.text(col, row, asked, viewer::colour::status);
        // Kept from before the typed text is drawn, as the cursor is an offset into that text. At
        // its end the cursor marks the cell after it, so a refusal starts two columns on.
        const int typed_at = col;
        col = c.text(col, row, m.typed.text, viewer::colour::status);
        c.recolour(typed_at + m.typed.cursor, row, colour::cursor);
        if (!refused.empty()) {
            c.text(col + 2, row, refused, viewer::colour::status);
        }
    } else if (m.note == notice::end_refused) {
        c.text(col, row, w.end_refused, viewer::colour::status);
    }
}

std::string_view keys_of(const model& m)
{
    const question* q = asked_now(m);
    // A question still open at the last step keeps its own keys; the last step's line shows only
    // when nothing is asked.
    if (q == nullptr) {
        return at_last_step(m) ? m.words->keys_last : m.words->keys;
    }
    return q->kind == ask::outcome ? m.words->keys_outcome : m.words->keys_partner;
}

}  // namespace

viewer::frame view(const model& m, viewer::window_size window)
{
    if (m.view.help) {
        return viewer::help_view(*m.view.run->words, m.words->help_keys, window);
    }
    const question* answered = answered_here(m);
    const std::vector<cell_row> note =
        answered != nullptr ? note_rows(m, *answered, note_width(m, window.cols)) : std::vector<cell_row>{};
    const viewer::layout at(m.view, window, static_cast<int>(note.size()));
    viewer::canvas c = viewer::paint(m.view, at);
    if (at.too_small()) {
        return std::move(c.cells);
    }
    // The layout must not keep more rows than the note has, as they index it unchecked. If it
    // keeps fewer, the note's last rows go unshown.
    for (int r = 0; r < at.rows_under_step(); ++r) {
        const cell_row& row = note[static_cast<std::size_t>(r)];
        for (std::size_t k = 0; k < row.size(); ++k) {
            c.put(2 + static_cast<int>(k), at.under_step() + r, row[k]);
        }
    }
    draw_status(c, at, m);
    viewer::key_line(c, at, viewer::keys_text(m.view, at, keys_of(m)), m.view.run->words->legend_help);
    return std::move(c.cells);
}

}  // namespace quiz
