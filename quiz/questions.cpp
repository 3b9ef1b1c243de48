/*
 * Walks the session's steps once and turns each comparison or swap mark into a question, its
 * answer read from the mark, so the questions stand in step order.
 */
#include "quiz/questions.h"

namespace quiz {

paper paper_of(const viewer::session& s)
{
    paper p;
    p.at_step.assign(s.steps.size(), -1);
    for (std::size_t j = 0; j < s.steps.size(); ++j) {
        const console::step_mark& mark = s.steps[j].mark;
        if (mark.kind == console::step_kind::comparison) {
            p.questions.push_back({j, ask::outcome, mark.outcome ? 1 : 0});
        } else if (mark.kind == console::step_kind::swap) {
            p.questions.push_back({j, ask::partner, mark.imax});
        } else {
            continue;
        }
        // The question is already appended, so its index is the size less one; other steps keep
        // their -1.
        p.at_step[j] = static_cast<int>(p.questions.size()) - 1;
    }
    return p;
}

}  // namespace quiz
