#include "quiz/answers.h"

#include "stream/cp437.h"
#include "texts/language.h"
#include "viewer/array_state.h"
#include "viewer/describe.h"

namespace quiz {

std::string question_text(const viewer::session& s, const texts::practice_words& w, const question& q)
{
    // A swap's question names the cell at i as it stood before the swap.
    const viewer::array_state a = viewer::before_swap(viewer::state_at(s, q.step));
    if (q.kind == ask::outcome) {
        return std::string(w.outcome_head) + std::to_string(a.k) + std::string(w.outcome_middle) +
               viewer::comparison_text(a, s.code.op) + std::string(w.outcome_tail);
    }
    return viewer::cell_text(a, a.i) + std::string(w.partner_tail);
}

namespace {

// The paper's question j, which has an answer, and the slip's line as the
// note showed it (empty for none).
answered answer_of(const model& m, std::size_t j, std::string& slip_said)
{
    const viewer::session& s = *m.view.run;
    const question& q = m.questions->questions[j];
    const std::int32_t given = *m.given[j];
    const feedback f = feedback_of(s, viewer::state_at(s, q.step), q, given, m.words->reasons);
    std::string asked = question_text(s, *m.words, q);
    asked.erase(asked.find_last_not_of(' ') + 1);
    slip_said = f.slip_line;
    return {q.step + 1, q.kind, std::move(asked), q.answer, given, f.right, f.kind};
}

}  // namespace

std::vector<answered> answers_of(const model& m)
{
    std::vector<answered> out;
    for (std::size_t j = 0; j < m.given.size(); ++j) {
        if (m.given[j]) {
            std::string slip_said;
            out.push_back(answer_of(m, j, slip_said));
        }
    }
    return out;
}

classroom::question_record record_of(const answered& a)
{
    // The question's words as the learner read them, in UTF-8 as a record is.
    return {static_cast<int>(a.step),
            a.kind == ask::outcome,
            stream::console_utf8(a.asked),
            a.expected,
            a.given,
            a.right,
            std::string(slip_id(a.kind_of_slip))};
}

std::string answer_line(const model& m, std::size_t j)
{
    std::string slip_said;
    const answered a = answer_of(m, j, slip_said);
    return classroom::question_line(record_of(a), stream::console_utf8(slip_said));
}

}  // namespace quiz
