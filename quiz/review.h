// What practice mode says in words besides its window: a refusal's words,
// what a screen reader hears for a state (the question asked, the verdict
// on an answer with its reason), the score, and the review of the wrong
// answers the normal screen gets once practice ends. Pure but for
// write_review, which writes through the layer.
#pragma once

#include <string>
#include <vector>

#include "quiz/model.h"

namespace quiz {

// The words of the state's refusal or hint ("9 is not an index here (1 to
// 2)", "t or f"); empty for none.
std::string notice_text(const model& m);

// What a screen reader hears for the state: the refusal, the question
// being asked, or the step shown, after the verdict on its answer.
std::string spoken(const model& m);

// The score, worded the one way: " Practice score : 6 right of 14
// questions", and how many were answered when not all.
std::string score_text(const score& sc, const texts::practice_words& w);

// A row for each wrong answer, in the order of the steps: its step, the
// question, the answer given and the right one; under it, indented, the
// slip's words, or the reason where the slip is none known.
std::vector<std::string> review_rows(const model& m);

// A row broken at blanks into lines short of `width` columns, each after
// the first indented two more than the row.
std::vector<std::string> broken_at_blanks(const std::string& row, int width);

// The score and the review's rows through the layer at its cursor, each
// row broken to the window's width, and the same said once for a screen
// reader.
void write_review(const score& sc, const std::vector<std::string>& rows, const texts::practice_words& w);

}  // namespace quiz
