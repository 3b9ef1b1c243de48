// The slips each question of a run could have been: worked out from the
// run's variant and values alone, as practice mode names a wrong answer,
// so that a slip's count can be set against the chances to make it (a tie
// slip only where a tie was met, a slip of the swap only where it reaches
// a cell other than the right one).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace classroom {

// The slips a record names, in the order practice mode checks them; a
// slip's bit in a mask is 1 << its place here.
inline constexpr std::string_view known_slips[] = {
    "tie_is_not_greater", "tie_is_not_smaller", "tie_moves_imax", "d_i_for_d_imax",
    "other_direction",    "first_not_last",     "off_by_one",
};
inline constexpr std::size_t known_slip_count = std::size(known_slips);

// The slip's place in known_slips, or known_slip_count for one this
// release does not know.
std::size_t slip_index(std::string_view id);

struct question_chance {
    int step = 0;  // the viewer's step, from 1, as records number them
    bool comparison = true;
    std::int32_t expected = 0;  // comparison: 1 TRUE, 0 FALSE; swap: the index
    std::uint8_t slips = 0;     // the slips a wrong answer here could be
};

// Every question of a run of `variant` (the menu's choice, 1 to 4) on
// `values`, in the trace's order; none for a variant out of the menu.
std::vector<question_chance> chances_of(int variant, const std::vector<std::int32_t>& values);

}  // namespace classroom
