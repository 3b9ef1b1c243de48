/*
 * Puts practice into words: notices, the spoken line, the score and the review of wrong answers.
 * Reasons and slips come from feedback_of through feedback_for, so speech and review explain an
 * answer alike. review_rows makes unbroken rows from the model, and write_review later needs only
 * those rows and the score, breaking them to the window's width for the screen and joining them
 * whole for the announcement. The four blanks that open an explanation row are the sign both
 * functions share.
 */
#include "quiz/review.h"

#include <algorithm>

#include "console/binding.h"
#include "console/console.h"
#include "console/run_events.h"
#include "quiz/answers.h"
#include "quiz/feedback.h"
#include "viewer/array_state.h"
#include "viewer/describe.h"
#include "viewer/view.h"

namespace quiz {
namespace {

// For text of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so everything
// is erased and the result is empty.
std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// Passes the state as the step shows it, because feedback_of takes the swap back itself.
feedback feedback_for(const model& m, const question& q)
{
    const viewer::session& s = *m.view.run;
    return feedback_of(s, viewer::state_at(s, q.step), q, given_to(m, q), m.words->reasons);
}

// The verdict and its reason, the slip's words after them.
std::string verdict(const model& m, const question& q)
{
    const feedback f = feedback_for(m, q);
    std::string said = std::string(f.right ? m.words->right : m.words->wrong) + ": " + f.reason;
    if (!f.slip_line.empty()) {
        said += "; " + f.slip_line;
    }
    return said;
}

// An answer as the review names it: TRUE or FALSE, or the cell.
std::string answer_text(const viewer::array_state& before, const question& q, std::int32_t answer)
{
    return q.kind == ask::outcome ? std::string(viewer::true_or_false(answer != 0)) : viewer::cell_text(before, answer);
}

}  // namespace

std::string notice_text(const model& m)
{
    const texts::practice_words& w = *m.words;
    switch (m.note) {
    case notice::none: return {};
    case notice::not_a_number: return std::string(w.not_a_number);
    case notice::end_refused: return std::string(w.end_refused);
    case notice::t_or_f: return std::string(w.t_or_f);
    case notice::not_an_index:
        // take_number sets the refused number and the range together with this notice. With 9
        // refused and cells 3 to 8 left, the numbers appear as 9, 3, 8.
        return std::to_string(m.refused) + std::string(w.not_an_index) + std::to_string(m.range.first) +
               std::string(w.index_to) + std::to_string(m.range.last) + std::string(w.index_tail);
    }
    return {};
}

std::string spoken(const model& m)
{
    // A notice goes first because it concerns the latest key; a question still open is not
    // repeated along with it.
    if (m.note != notice::none) {
        return notice_text(m);
    }
    if (const question* q = asked_now(m)) {
        return trimmed(question_text(*m.view.run, *m.words, *q));
    }
    const std::string step = viewer::spoken(m.view);
    const question* answered = answered_here(m);
    return answered != nullptr ? verdict(m, *answered) + ". " + step : step;
}

std::string score_text(const score& sc, const texts::practice_words& w)
{
    std::string text = std::string(w.score_head) + std::to_string(sc.right) + std::string(w.score_right_of) +
                       std::to_string(sc.asked) + std::string(w.score_questions);
    // Added only when the practice was left early: 7 right and 9 answered of 12 asked names the 9
    // as well, while 12 of 12 does not.
    if (sc.answered < sc.asked) {
        text += std::string(w.score_answered_head) + std::to_string(sc.answered) + std::string(w.score_answered_tail);
    }
    return text;
}

// Gives two rows for each wrong answer, the question with both answers and then the explanation;
// right and unanswered questions are passed over.
std::vector<std::string> review_rows(const model& m)
{
    const viewer::session& s = *m.view.run;
    const texts::practice_words& w = *m.words;
    std::vector<std::string> rows;
    for (const question& q : m.questions->questions) {
        // The index comes from the element's address, so q must stay a reference into the paper's
        // vector; a copy would give a meaningless one.
        const auto index = static_cast<std::size_t>(&q - m.questions->questions.data());
        if (!m.given[index] || *m.given[index] == q.answer) {
            continue;
        }
        const viewer::array_state before = viewer::before_swap(viewer::state_at(s, q.step));
        const std::string asked = q.kind == ask::outcome
                                      ? viewer::comparison_text(before, s.code.op) + " ?"
                                      : viewer::cell_text(before, before.i) + std::string(w.review_partner);
        rows.push_back(std::string(w.review_step) + std::to_string(q.step + 1) + ": " + asked +
                       std::string(w.review_given) + answer_text(before, q, *m.given[index]) +
                       std::string(w.review_right) + answer_text(before, q, q.answer));
        const feedback f = feedback_for(m, q);
        // The slip's words take the place of the reason when there are any. write_review tells
        // this row from a question's by its four blanks.
        rows.push_back("    " + (f.slip_line.empty() ? f.reason : f.slip_line));
    }
    return rows;
}

std::vector<std::string> broken_at_blanks(const std::string& row, int width)
{
    // Short of the last column, which would move the cursor on by itself.
    const auto most = static_cast<std::size_t>(std::max(20, width - 1));
    // A row with no text gives npos here, and the minimum turns that into the row's own length.
    const std::size_t indent = std::min(row.find_first_not_of(' '), row.size());
    const std::string more(indent + 2, ' ');
    std::vector<std::string> lines;
    std::string rest = row;
    while (rest.size() > most) {
        // A blank at index most itself is accepted, since the line before it then has exactly most
        // characters: 79 in a window of 80.
        std::size_t cut = rest.rfind(' ', most);
        if (cut == std::string::npos || cut <= more.size()) {
            // A blank inside the indent is no place to break: the indent would be put back each
            // time and the rest would never get shorter. A long word is cut at the limit instead.
            cut = most;
        }
        std::string line = rest.substr(0, cut);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
        const std::size_t next = rest.find_first_not_of(' ', cut);
        // The deeper indent becomes part of the rest, so the next round counts it towards the
        // width.
        rest = more + (next == std::string::npos ? std::string() : rest.substr(next));
    }
    lines.push_back(rest);
    return lines;
}

void write_review(const score& sc, const std::vector<std::string>& rows, const texts::practice_words& w)
{
    const std::string score = score_text(sc, w);
    std::string said = trimmed(score);
    console::write_text(score);
    console::write_line();
    for (const std::string& row : rows) {
        for (const std::string& line : broken_at_blanks(row, console::window_width())) {
            console::write_text(line);
            console::write_line();
        }
        // Uses the row before it is broken, so speech has no pauses from the window's width. An
        // explanation follows its question after a semicolon; a new question starts after a full
        // stop.
        said += (row.starts_with("    ") ? "; " : ". ") + trimmed(row);
    }
    // Announced once, after the last row, so that the score and the review are heard as one
    // message.
    console::current_observer().announce(said);
}

}  // namespace quiz
