/*
 * Rebuilds the array at each step of a recorded run from its final values and its marks. The swaps
 * are first undone from last to first to get the starting array, then replayed forward, with one
 * state stored per step. Both directions use the same range test, so a swap skipped in one is
 * skipped in the other.
 */
#include "viewer/array_state.h"

#include <algorithm>
#include <utility>

#include "viewer/session.h"

namespace viewer {
namespace {

// Takes cell numbers counted from 1, as the marks do, and shifts them to vector positions.
void exchange(std::vector<std::int32_t>& values, std::int32_t a, std::int32_t b)
{
    std::swap(values[static_cast<std::size_t>(a - 1)], values[static_cast<std::size_t>(b - 1)]);
}

bool swap_in_range(const console::step_mark& m, std::size_t n)
{
    // Both lower bounds are tested first, so no negative number reaches the unsigned cast.
    return m.i >= 1 && m.imax >= 1 && static_cast<std::size_t>(std::max(m.i, m.imax)) <= n;
}

// The values before the first pass: the swaps undone, last first.
std::vector<std::int32_t> start_values(const session& s)
{
    std::vector<std::int32_t> values = s.values;
    // Final values 1, 2, 3 with swaps (3,1) then (2,1) go back through 2, 1, 3 to 3, 1, 2. Undoing
    // them in the recorded order would give another array.
    for (auto step = s.steps.rbegin(); step != s.steps.rend(); ++step) {
        if (step->mark.kind == console::step_kind::swap && swap_in_range(step->mark, values.size())) {
            exchange(values, step->mark.i, step->mark.imax);
        }
    }
    return values;
}

// The cells placed by the passes before pass i, or up to and including it.
void sorted_region(array_state& a, const session& s, std::int32_t i, bool pass_done)
{
    const selection::cell_span placed =
        selection::sorted_region(s.code, i, static_cast<std::int32_t>(a.values.size()), pass_done);
    a.sorted_from = placed.from;
    a.sorted_to = placed.to;
}

}  // namespace

std::vector<array_state> states_of(const session& s)
{
    std::vector<array_state> states;
    std::vector<std::int32_t> values = start_values(s);
    // Trails one step behind the marks, so a comparison can tell which imax it was made against;
    // the pass's start sets it to i.
    std::int32_t imax = 0;
    for (const step& st : s.steps) {
        const console::step_mark& m = st.mark;
        array_state a;
        switch (m.kind) {
        case console::step_kind::pass_start:
        case console::step_kind::comparison:
        case console::step_kind::swap:
            if (m.kind == console::step_kind::swap && swap_in_range(m, values.size())) {
                exchange(values, m.i, m.imax);
                if (m.i != m.imax) {
                    a.swap_i = m.i;
                    a.swap_imax = m.imax;
                    a.swapped = true;
                    // The step before, in the same pass: the two about to move.
                    if (!states.empty() && states.back().i == m.i) {
                        // The current state is not stored until after the switch, so back() is
                        // still the previous step. Its values stay as they were before the swap.
                        states.back().swap_i = m.i;
                        states.back().swap_imax = m.imax;
                    }
                }
            }
            a.values = values;
            a.i = m.i;
            a.imax = m.imax;
            a.selected = m.imax;
            if (m.kind == console::step_kind::comparison) {
                a.k = m.k;
                a.compared_imax = imax;
            }
            // Cell i counts as placed only at the pass's end, hence false here and true there.
            sorted_region(a, s, m.i, false);
            break;
        case console::step_kind::pass_end:
            a.values = values;
            a.i = m.i;
            a.imax = m.imax;
            sorted_region(a, s, m.i, true);
            break;
        case console::step_kind::result:
            a.values = values;
            // With no values this gives 1..0, an empty region.
            a.sorted_from = 1;
            a.sorted_to = static_cast<std::int32_t>(values.size());
            break;
        }
        imax = m.imax;
        states.push_back(std::move(a));
    }
    return states;
}

// at() throws std::out_of_range for a step past the last one.
const array_state& state_at(const session& s, std::size_t step) { return s.states.at(step); }

array_state before_swap(const array_state& a)
{
    array_state before = a;
    if (a.swapped) {
        // Exchanging the same two cells again undoes the swap. swap_i and swap_imax are kept, so
        // the pair can still be named.
        exchange(before.values, a.swap_i, a.swap_imax);
        before.swapped = false;
    }
    return before;
}

}  // namespace viewer
