/*
 * Replays a selection sort on a copy of the values and notes, for each comparison and each swap,
 * the right answer and a mask of the slips that could explain a wrong one. chances_of drives the
 * passes; outcome_chance judges a comparison from the imax held before it, and partner_chances
 * judges a swap from the whole pass. Both read the values through a pass object that refers to the
 * live copy, so they must run before that pass's swap changes it.
 */
#include "classroom/chances.h"

#include <algorithm>
#include <cstdlib>

#include "selection/variant.h"

namespace classroom {
namespace {

using selection::comparison;
using selection::holds;
using selection::reversed;

// Each bit's place must equal its slip's place in known_slips, since a slip's mask is 1 shifted by
// that place.
enum bit : std::uint8_t {
    tie_greater = 1U << 0,
    tie_smaller = 1U << 1,
    tie_moves = 1U << 2,
    with_d_i = 1U << 3,
    other_direction = 1U << 4,
    first_not_last = 1U << 5,
    off_by_one = 1U << 6,
};

struct pass {
    const selection::variant& code;
    const std::vector<std::int32_t>& D;  // D[1] is D[0] here
    std::int32_t i;

    // Takes an index from 1, as i, k and imax are, and does not check its range.
    std::int32_t at(std::int32_t e) const { return D[static_cast<std::size_t>(e - 1)]; }
    template <typename F>
    void each_k(F f) const
    {
        const selection::index_range ks = selection::inner_range(code.loop, i, static_cast<std::int32_t>(D.size()));
        for (std::int32_t k = ks.first; ks.within(k); k += ks.step) {
            f(k);
        }
    }
};

// The one slip a wrong outcome of D[k] against D[imax] would be.
std::uint8_t outcome_chance(const pass& p, std::int32_t k, std::int32_t imax, bool right)
{
    // A wrong answer to a TRUE or FALSE question can only be the opposite one. The tests run in
    // order and the first that yields it wins: with greater, D[i] = 5, D[imax] = 9 and D[k] = 7, a
    // wrong TRUE is with_d_i as 7 > 5, but with D[k] = 3 it is other_direction.
    const comparison op = p.code.op;
    const bool given = !right;
    if (p.at(k) == p.at(imax) && given) {
        return op == comparison::greater ? tie_greater : tie_smaller;
    }
    if (imax != p.i && holds(op, p.at(k), p.at(p.i)) == given) {
        return with_d_i;
    }
    if (holds(reversed(op), p.at(k), p.at(imax)) == given) {
        return other_direction;
    }
    return 0;
}

// The cells the swap's slips reach, in the order practice mode tries them;
// a cell two slips reach is named by the first.
std::uint8_t partner_chances(const pass& p, std::int32_t answer)
{
    const comparison op = p.code.op;
    // Each variable follows the index that one slip would end with. For greater, i = 1, values 5 9
    // 9 7 and k from 2 to 4, ties ends at 3, last_over_i at 4, other at 1, and imax and first at
    // 2.
    std::int32_t ties = p.i;
    std::int32_t last_over_i = p.i;
    std::int32_t other = p.i;
    std::int32_t imax = p.i;
    std::int32_t first = 0;
    p.each_k([&](std::int32_t k) {
        if (!holds(reversed(op), p.at(k), p.at(ties))) {
            ties = k;
        }
        if (holds(op, p.at(k), p.at(p.i))) {
            last_over_i = k;
        }
        if (holds(reversed(op), p.at(k), p.at(other))) {
            other = k;
        }
        if (holds(op, p.at(k), p.at(imax))) {
            imax = k;
            first = first == 0 ? k : first;
        }
    });
    const std::pair<std::int32_t, std::uint8_t> reached[] = {
        {ties, tie_moves}, {last_over_i, with_d_i}, {other, other_direction}, {first, first_not_last}};
    std::vector<std::int32_t> claimed;
    std::uint8_t out = 0;
    for (const auto& [cell, slip] : reached) {
        // A first of 0 means no element beat D[i], so it is no cell. A slip that lands on the
        // right answer cannot be told from it and gets no bit.
        if (cell != 0 && cell != answer && std::find(claimed.begin(), claimed.end(), cell) == claimed.end()) {
            out = static_cast<std::uint8_t>(out | slip);
        }
        claimed.push_back(cell);
    }
    const auto n = static_cast<std::int32_t>(p.D.size());
    // Either neighbour inside the array is enough, unless a slip above already claims that cell.
    // In the example above the answer is 2 and cells 1 and 3 are both claimed, so off_by_one stays
    // unset.
    for (const std::int32_t next : {answer - 1, answer + 1}) {
        if (next >= 1 && next <= n && std::find(claimed.begin(), claimed.end(), next) == claimed.end()) {
            out = static_cast<std::uint8_t>(out | off_by_one);
        }
    }
    return out;
}

}  // namespace

std::size_t slip_index(std::string_view id)
{
    // For an unknown id find returns the end, whose distance from the start is known_slip_count.
    return static_cast<std::size_t>(std::find(std::begin(known_slips), std::end(known_slips), id) -
                                    std::begin(known_slips));
}

std::vector<question_chance> chances_of(int variant, const std::vector<std::int32_t>& values)
{
    std::vector<question_chance> out;
    if (variant < 1 || variant > selection::last_choice) {
        return out;
    }
    const selection::variant& code = selection::variant_of(variant);
    std::vector<std::int32_t> D = values;
    const auto n = static_cast<std::int32_t>(D.size());
    // The viewer's steps: each pass its start, its comparisons, its swap and
    // its end.
    int step = 0;
    const selection::index_range passes = selection::outer_range(code.loop, n);
    for (std::int32_t i = passes.first; passes.within(i); i += passes.step) {
        // Holds D by reference, so each pass sees the swaps of the passes before it.
        const pass p{code, D, i};
        ++step;
        std::int32_t imax = i;
        p.each_k([&](std::int32_t k) {
            const bool outcome = holds(code.op, p.at(k), p.at(imax));
            // The chance is worked out before imax moves on, as the question was about the old
            // imax. In a first pass with three comparisons these are steps 2 to 4, the swap is 5,
            // the end is 6, and the next pass's first comparison is 8.
            out.push_back({++step, true, outcome ? 1 : 0, outcome_chance(p, k, imax, outcome)});
            imax = outcome ? k : imax;
        });
        // The swap is asked about even when imax is still i, where exchanging the element with
        // itself changes nothing.
        out.push_back({++step, false, imax, partner_chances(p, imax)});
        ++step;
        std::swap(D[static_cast<std::size_t>(i - 1)], D[static_cast<std::size_t>(imax - 1)]);
    }
    return out;
}

}  // namespace classroom
