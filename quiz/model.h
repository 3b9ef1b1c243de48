// Practice mode's state over the viewer's, and how keys change it. Pure:
// the same keys from the same state give the same state.
//
// Stepping forward onto a comparison or swap step not yet answered asks
// first: t or f (either case) for a comparison, any other key that does
// not go back or leave answered with a hint; for a swap a number typed
// on the layer's line editor and Enter, only what a number is made of
// typed, and a number that is no index of the cells still to place asked
// again with their range. q and Esc leave from a question as from a step.
// Keys pass the layer's key state first, as at the program's entries.
// Answered steps show with their answers as given and are not asked
// again. End is refused while a question is left. ? shows the help at any
// time, a question's included; the next key puts it away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/line_editor.h"
#include "quiz/questions.h"
#include "texts/language.h"
#include "viewer/model.h"
#include "viewer/window_size.h"

namespace quiz {

enum class notice : std::uint8_t { none, not_a_number, end_refused, t_or_f, not_an_index };

// The indexes a swap's answer may name: the cells still to place in its pass.
struct index_range {
    std::int32_t first = 1;
    std::int32_t last = 0;
};

struct model {
    viewer::model view;
    const paper* questions = nullptr;
    const texts::practice_words* words = &texts::indonesian.practice;
    // The answer given to each question, in the paper's order.
    std::vector<std::optional<std::int32_t>> given;
    // The question of the step after the current one is being asked.
    bool asking = false;
    console::line typed;
    console::key_state keys;
    notice note = notice::none;
    // The number refused by not_an_index, and the range it is not in.
    std::int32_t refused = 0;
    index_range range;
};

// Named as a practice record names them.
struct score {
    int right = 0;
    int answered = 0;  // the questions answered so far
    int asked = 0;     // every question the run asks
    friend bool operator==(const score&, const score&) = default;
};

model first_model(const viewer::session& s, const paper& p, const texts::practice_words& words,
                  viewer::window_size window);

model update(model m, const console::key_event& k);

// The play timer ran out: as the key for the next step, asked first.
model tick(model m);

// window_cols 0 keeps the columns.
model resize(model m, viewer::window_size window);

// The question being asked; nullptr when none is.
const question* asked_now(const model& m);
// The current step's question once it has an answer; nullptr otherwise.
const question* answered_here(const model& m);
std::int32_t given_to(const model& m, const question& q);

// The indexes the swap question q may be answered with.
index_range partner_range(const viewer::session& s, const question& q);

score score_of(const model& m);

}  // namespace quiz
