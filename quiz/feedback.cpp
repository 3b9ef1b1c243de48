/*
 * Judges one answer: it builds the sentence that gives the right value, marks where in it that
 * value stands and, for a wrong answer, looks for the known slip that would have led to it.
 * feedback_of drives the rest. For a comparison it asks outcome_slip; for a swap it replays the
 * pass through partner_by, slip by slip, and compares where each replay ends with the index given.
 * slip_line then words the slip found. Nothing is kept between calls, and the helpers must be
 * handed the array as it stood before the swap.
 */
#include "quiz/feedback.h"

#include <cstdlib>

#include "texts/language.h"
#include "viewer/describe.h"

namespace quiz {

namespace {

using selection::comparison;
using selection::holds;
using selection::reversed;

// The inner loop of pass i in the trace's order.
template <typename F>
void each_k(const viewer::session& s, const viewer::array_state& a, F f)
{
    // First, end and step all come from inner_range, so nothing here may assume that k rises or
    // starts at i + 1; an empty range never calls f.
    const selection::index_range ks =
        selection::inner_range(s.code.loop, a.i, static_cast<std::int32_t>(a.values.size()));
    for (std::int32_t k = ks.first; ks.within(k); k += ks.step) {
        f(k);
    }
}

// The selection of pass i with the operator op: imax starts at i and takes
// every k whose value beats it.
std::int32_t select_with(const viewer::session& s, const viewer::array_state& a, comparison op)
{
    std::int32_t imax = a.i;
    each_k(s, a, [&](std::int32_t k) {
        // D(imax) is read afresh for each k, so a win raises what later cells must beat: 50, 60,
        // 77 with > and i = 1 moves imax to 2, then to 3.
        if (holds(op, a.D(k), a.D(imax))) {
            imax = k;
        }
    });
    return imax;
}

// A tie taken for a win: the strict operator read as >= or <=, named by
// what the pass selects. A comparison that holds on ties has no such slip.
slip tie_slip(const selection::variant& v)
{
    if (selection::holds_on_ties(v.op)) {
        return slip::none;
    }
    switch (v.picks) {
    case selection::extreme::maximum: return slip::tie_not_greater;
    case selection::extreme::minimum: return slip::tie_not_smaller;
    }
    return slip::none;
}

// The words for the largest or for the smallest, as the pass selects.
std::string_view by_extreme(selection::extreme picks, std::string_view maximum, std::string_view minimum)
{
    switch (picks) {
    case selection::extreme::maximum: return maximum;
    case selection::extreme::minimum: return minimum;
    }
    return {};
}

// Each slip only where the answer it would give is the one given.
slip outcome_slip(const viewer::session& s, const viewer::array_state& a, bool given)
{
    const comparison op = s.code.op;
    // Must come before the other tests: with > and 50 against 50, a wrong TRUE would also fit D[i]
    // = 6, since 50 > 6.
    if (a.D(a.k) == a.D(a.compared_imax) && given) {
        return tie_slip(s.code);
    }
    // While imax is still i both comparisons are the same one, and this slip could not show. With
    // >, D[k] = 50, D[imax] = 77 and D[i] = 6 the answer is FALSE, but TRUE fits 50 > 6.
    if (a.compared_imax != a.i && holds(op, a.D(a.k), a.D(a.i)) == given) {
        return slip::with_d_i;
    }
    if (holds(reversed(op), a.D(a.k), a.D(a.compared_imax)) == given) {
        return slip::other_direction;
    }
    return slip::none;
}

std::string slip_line(slip kind, const viewer::session& s, const viewer::array_state& a, const question& q,
                      std::int32_t given, const feedback_texts& w)
{
    const comparison op = s.code.op;
    switch (kind) {
    case slip::none: return {};
    case slip::tie_not_greater: return std::string(w.tie_not_greater);
    case slip::tie_not_smaller: return std::string(w.tie_not_smaller);
    case slip::tie_moves_imax:
        return viewer::cell_text(a, given) + std::string(w.tie_equals) + viewer::cell_text(a, q.answer) +
               std::string(w.tie_never_moves) + "D[" + std::to_string(q.answer) + "]" + std::string(w.tie_first);
    case slip::with_d_i: return std::string(w.with_d_i);
    case slip::other_direction:
        if (q.kind == ask::outcome) {
            return std::string(w.other_direction_outcome) + "D[k] " + std::string(selection::symbol(reversed(op))) +
                   " D[imax]" + std::string(w.instead_of) + "D[k] " + std::string(selection::symbol(op)) + " D[imax]";
        }
        return std::string(by_extreme(s.code.picks, w.other_direction_partner_max, w.other_direction_partner_min));
    case slip::first_not_last: return std::string(w.first_not_last);
    case slip::off_by_one: return std::string(w.off_by_one);
    }
    return {};
}

}  // namespace

std::string_view slip_id(slip kind)
{
    switch (kind) {
    case slip::none: return {};
    case slip::tie_not_greater: return "tie_is_not_greater";
    case slip::tie_not_smaller: return "tie_is_not_smaller";
    case slip::tie_moves_imax: return "tie_moves_imax";
    case slip::with_d_i: return "d_i_for_d_imax";
    case slip::other_direction: return "other_direction";
    case slip::first_not_last: return "first_not_last";
    case slip::off_by_one: return "off_by_one";
    }
    // Reached only by a value outside the enumerators; with no default above, a compiler can point
    // out a slip that has no case.
    return {};
}

// Replays the pass as a learner making this slip would and returns where that ends. If no cell
// wins, first_not_last gives 0 and the other replays stay at a.i.
std::int32_t partner_by(slip kind, const viewer::session& s, const viewer::array_state& a)
{
    const comparison op = s.code.op;
    switch (kind) {
    case slip::tie_moves_imax: {
        // Ties taken as wins: the last of the equal extremes the scan meets.
        std::int32_t imax = a.i;
        each_k(s, a, [&](std::int32_t k) {
            // Not losing counts as winning here: with >, 50, 77, 77 and i = 1 goes to 2 and on to
            // 3, where the strict scan stays at 2.
            if (!holds(reversed(op), a.D(k), a.D(imax))) {
                imax = k;
            }
        });
        return imax;
    }
    case slip::with_d_i: {
        std::int32_t last = a.i;
        each_k(s, a, [&](std::int32_t k) {
            // The bar stays at D(i), so the last cell to beat it is kept: 50, 77, 60 with > and i
            // = 1 gives 3, though the largest is at 2.
            if (holds(op, a.D(k), a.D(a.i))) {
                last = k;
            }
        });
        return last;
    }
    case slip::other_direction: return select_with(s, a, reversed(op));
    case slip::first_not_last: {
        std::int32_t imax = a.i;
        // 0 can stand for "none yet" because cell indexes start at 1. For 50, 60, 77 with > the
        // result is 2, not 3.
        std::int32_t first = 0;
        each_k(s, a, [&](std::int32_t k) {
            if (holds(op, a.D(k), a.D(imax))) {
                imax = k;
                if (first == 0) {
                    first = k;
                }
            }
        });
        return first;
    }
    case slip::tie_not_greater:
    case slip::tie_not_smaller:
    case slip::off_by_one:
    case slip::none: break;
    }
    return 0;
}

feedback feedback_of(const viewer::session& s, const viewer::array_state& shown, const question& q, std::int32_t given,
                     const feedback_texts& w)
{
    // A swap's question is about the cells as they stood before it.
    const viewer::array_state a = viewer::before_swap(shown);
    feedback f;
    f.right = given == q.answer;
    if (q.kind == ask::outcome) {
        f.reason = viewer::comparison_text(a, s.code.op) + std::string(w.is);
        // The sizes before and after the append frame exactly the answer's text, so nothing may be
        // put in front of it later without moving answer_from.
        f.answer_from = f.reason.size();
        f.reason += viewer::true_or_false(q.answer != 0);
        f.answer_size = f.reason.size() - f.answer_from;
        if (!f.right) {
            f.kind = outcome_slip(s, a, given != 0);
        }
    } else {
        f.reason = std::string(by_extreme(s.code.picks, w.largest, w.smallest));
        f.answer_from = f.reason.size();
        f.reason += viewer::cell_text(a, q.answer);
        f.answer_size = f.reason.size() - f.answer_from;
        if (!f.right) {
            f.reason += std::string(w.not_) + viewer::cell_text(a, given);
            // The first match wins, which matters when replays agree: for 50, 77, 77 with >, i = 1
            // and 3 given, tie_moves_imax and with_d_i both reach 3, and the tie is named.
            for (const slip kind :
                 {slip::tie_moves_imax, slip::with_d_i, slip::other_direction, slip::first_not_last}) {
                const std::int32_t reached = partner_by(kind, s, a);
                // 0 means the slip leads to no cell, and given_to also returns 0 for a question
                // without an answer, so the two must not count as a match.
                if (reached != 0 && reached != q.answer && reached == given) {
                    f.kind = kind;
                    break;
                }
            }
            // Tried only when no replay fits, as a neighbouring index may also come from one of
            // those slips. Widening to 64 bits keeps the subtraction from overflowing.
            if (f.kind == slip::none && std::abs(std::int64_t{given} - q.answer) == 1) {
                f.kind = slip::off_by_one;
            }
            // The test below reads D(given) only once given is known to lie from 1 to n. Where the
            // operator holds on ties imax does move to an equal cell, so the first wording is
            // kept.
            const bool inside = given >= 1 && static_cast<std::size_t>(given) <= a.values.size();
            if (inside && a.D(given) == a.D(q.answer) && !selection::holds_on_ties(s.code.op)) {
                // A tie: where imax stays first, as "the largest is D[4],
                // not D[2]" would read as if the equal D[2] were not among
                // the largest.
                f.reason = std::string(w.imax_stays_at);
                // The sentence has been replaced, so the answer's place is measured again; the
                // earlier offsets belonged to the old one.
                f.answer_from = f.reason.size();
                f.reason += viewer::cell_text(a, q.answer);
                f.answer_size = f.reason.size() - f.answer_from;
                f.reason +=
                    ": " + viewer::cell_text(a, given) +
                    std::string(s.code.picks == selection::extreme::maximum ? w.is_not_greater : w.is_not_smaller);
            }
        }
    }
    // Needs the final f.kind, and the same array as the reason, so that both quote the same
    // values.
    f.slip_line = slip_line(f.kind, s, a, q, given, w);
    return f;
}

}  // namespace quiz
