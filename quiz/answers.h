// The questions a learner answered, as a record keeps them: what was
// asked with its values, the answer expected and the one given, and the
// known slip a wrong one matches. Pure: read from practice mode's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/record.h"
#include "quiz/feedback.h"
#include "quiz/model.h"

namespace quiz {

struct answered {
    std::size_t step = 0;  // the viewer's step number, from 1
    ask kind = ask::outcome;
    std::string asked;  // as the status line asked it, with its values
    std::int32_t expected = 0;
    std::int32_t given = 0;
    bool right = false;
    slip kind_of_slip = slip::none;
};

// The question with its values: the comparison's, or the cell at i.
std::string question_text(const viewer::session& s, const texts::practice_words& w, const question& q);

// Every question answered, in the order of the steps.
std::vector<answered> answers_of(const model& m);

// An answer as the record keeps it, its words in UTF-8.
classroom::question_record record_of(const answered& a);

// The paper's question j, answered, as one JSON object: its record and the
// slip's words, in UTF-8 (run_observer::question_answered).
std::string answer_line(const model& m, std::size_t j);

}  // namespace quiz
