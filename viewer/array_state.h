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

    std::int32_t D(std::int32_t e) const { return values[static_cast<std::size_t>(e - 1)]; }
    bool sorted(std::int32_t e) const { return e >= sorted_from && e <= sorted_to; }
    friend bool operator==(const array_state&, const array_state&) = default;
};

// One state for each step. A pass's start, its comparisons and its swap
// show the array as the pass found it (the swap's two cells still to be
// exchanged, imax selected, as the before-swap table); its end shows the
// swap done and cell i joined to the sorted region; the result all of it
// sorted, with no pointer.
// make_session() keeps them in the session; state_at() reads them there.
std::vector<array_state> states_of(const session& s);
const array_state& state_at(const session& s, std::size_t step);

}  // namespace viewer
