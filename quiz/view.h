// What practice mode shows for a state: the viewer's window, in the
// viewer's layout, with
//
//   below the step   once the current step's question has an answer, one
//                    row the layout keeps under the step's last row shown,
//                    beside the bar when the pane shows: a triangle pointing up
//                    and "right" with the answer, or "wrong" with the
//                    learner's answer and the right one marked.
//   status line      the step's number out of the total, the score (right /
//                    asked) and the steps left; then the question being
//                    asked with the number typed so far and its cursor, a
//                    refusal, or, with no pane, the step's pseudo-code line.
//   key line         the keys of stepping, or of the question asked.
#pragma once

#include <cstdint>

#include "quiz/model.h"
#include "viewer/view.h"
#include "viewer/window_size.h"

namespace quiz {

namespace colour {
inline constexpr std::uint8_t right = 0x72;   // "right": green on light grey
inline constexpr std::uint8_t wrong = 0x74;   // "wrong": red on light grey
inline constexpr std::uint8_t answer = 0x2F;  // the right answer: white on green
inline constexpr std::uint8_t cursor = 0x71;  // the entry's cursor: blue on light grey
}  // namespace colour

namespace glyph {
inline constexpr std::uint8_t up = 30;  // a triangle pointing up, at the step
}  // namespace glyph

viewer::frame view(const model& m, viewer::window_size window);

}  // namespace quiz
