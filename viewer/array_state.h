// The array as it stands at each step of a recorded run, and the cells the
// loop points at: what a learner would ask of every step without scrolling
// back. Pure: worked out from the session's values and steps alone.
#pragma once

#include <cstdint>
#include <vector>

namespace viewer {

struct session;

struct array_state {
    std::vector<std::int32_t> values;  // D[1] to D[n]: values[e - 1] is D[e]
    // The pointers shown at the step, 0 where one is not: i in a pass; k at
    // a comparison; imax once the step is done.
    std::int32_t i = 0;
    std::int32_t k = 0;
    std::int32_t imax = 0;
    // At a comparison, the imax D[k] was compared with.
    std::int32_t compared_imax = 0;
    // The cells already in their final place, from..to (none when from > to),
    // and the cell marked as the trace marks a selected one (0: none).
    std::int32_t sorted_from = 1;
    std::int32_t sorted_to = 0;
    std::int32_t selected = 0;
    // The two cells a pass's swap exchanges (i and imax, when they differ):
    // about to move at the step right before the swap, exchanged at the
    // swap itself, which shows the values after it (swapped). 0: none.
    std::int32_t swap_i = 0;
    std::int32_t swap_imax = 0;
    bool swapped = false;

    std::int32_t D(std::int32_t e) const { return values[static_cast<std::size_t>(e - 1)]; }
    bool sorted(std::int32_t e) const { return e >= sorted_from && e <= sorted_to; }
    friend bool operator==(const array_state&, const array_state&) = default;
};

// One state for each step. A pass's start and its comparisons show the
// array as the pass found it, the last comparison the two cells about to
// move; its swap shows them exchanged; its end shows cell i joined to the
// sorted region; the result all of it sorted, with no pointer.
// make_session() keeps them in the session; state_at() reads them there.
std::vector<array_state> states_of(const session& s);
const array_state& state_at(const session& s, std::size_t step);

// The state as it stood before its step's swap, as the before-swap table
// shows it: what the swap's words and practice mode's question name.
array_state before_swap(const array_state& a);

}  // namespace viewer
