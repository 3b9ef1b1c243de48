// Practice mode: the viewer's steps, asked before they show, on the
// console's second screen until the learner leaves; then the score.
#pragma once

#include <optional>

#include "console/backend.h"
#include "console/run_events.h"
#include "quiz/answers.h"
#include "quiz/model.h"
#include "viewer/session.h"

namespace quiz {

// A learner's attempt at a practice: the score and each question answered.
struct attempt {
    score sc;
    std::vector<answered> answers;
    bool finished = false;            // left at the last step, not before
    std::vector<std::string> review;  // review_rows() of the state left
};

// A mode of the viewer's loop. Nothing, and no score, on a console with no
// second screen.
std::optional<attempt> practise(console::backend& screen, console::run_observer& events, const viewer::session& s,
                                const texts::practice_words& words);
std::optional<score> show(console::backend& screen, console::run_observer& events, const viewer::session& s,
                          const texts::practice_words& words);

// The score as one line through the layer, at its cursor (score_text()).
void write_score(const score& sc, const texts::practice_words& words);

}  // namespace quiz
