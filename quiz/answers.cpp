#include "quiz/answers.h"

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

std::vector<answered> answers_of(const model& m)
{
    std::vector<answered> out;
    const viewer::session& s = *m.view.run;
    for (std::size_t j = 0; j < m.given.size(); ++j) {
        if (!m.given[j]) {
            continue;
        }
        const question& q = m.questions->questions[j];
        const feedback f = feedback_of(s, viewer::state_at(s, q.step), q, *m.given[j], m.words->reasons);
        std::string asked = question_text(s, *m.words, q);
        asked.erase(asked.find_last_not_of(' ') + 1);
        out.push_back({q.step + 1, q.kind, std::move(asked), q.answer, *m.given[j], f.right, f.kind});
    }
    return out;
}

}  // namespace quiz
