// Why an answer is right or wrong, with the values that decide it, and the
// known slip a wrong answer matches, if any. Pure: the session, the step
// asked about, its array and the answer given are all it reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quiz/questions.h"
#include "viewer/array_state.h"

namespace quiz {

// Checked in this order: the ties first, as a tie fits other slips by chance.
enum class slip : std::uint8_t {
    none,
    tie_not_greater,  // an equal D[k] taken for a greater one (the '>' variants)
    tie_not_smaller,  // an equal D[k] taken for a smaller one (the '<' variants)
    tie_moves_imax,   // a later equal value taken as the selected cell
    with_d_i,         // compared D[k] with D[i], never with the new D[imax]
    other_direction,  // the smallest for the largest, or < for >
    first_not_last,   // the first value that beat imax, not the last
    off_by_one,       // an index next to the right one
};

using feedback_texts = texts::feedback_texts;

// A slip's name for records and reports, the same in every language and
// from one release to the next: "tie_is_not_greater", "d_i_for_d_imax"...;
// empty for slip::none.
std::string_view slip_id(slip kind);
// Every slip but none, in the order they are checked.
inline constexpr slip all_slips[] = {slip::tie_not_greater, slip::tie_not_smaller, slip::tie_moves_imax, slip::with_d_i,
                                     slip::other_direction, slip::first_not_last,  slip::off_by_one};

struct feedback {
    bool right = false;
    // "D[2] = 50 > D[3] = 6 is TRUE", or "the largest of the cells still to
    // place is D[4] = 77, not D[2] = 50".
    std::string reason;
    // Where in the reason the right answer stands: TRUE or FALSE, or the
    // right cell with its value.
    std::size_t answer_from = 0;
    std::size_t answer_size = 0;
    slip kind = slip::none;
    std::string slip_line;  // the slip in one short line; empty for none
};

// `a` is the array at the step the question asks about (states_of()).
feedback feedback_of(const viewer::session& s, const viewer::array_state& a, const question& q, std::int32_t given,
                     const feedback_texts& w);

// The index a learner reaches through a slip, for the swap of pass a.i
// over the array a as it stood before the swap; 0 where the slip gives none (and for off_by_one, which
// is any index next to the right one).
std::int32_t partner_by(slip kind, const viewer::session& s, const viewer::array_state& a);

}  // namespace quiz
