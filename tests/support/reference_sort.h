// A selection sort of the tests' own, step by step, written from the rules
// of the variants and not from the tracer: the expected-screen model,
// the learner's view and practice mode are all checked against it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "selection/variant.h"

namespace reference {

// The steps of a run as the step viewer shows them: a pass's start, each
// comparison, the swap, the pass's end, and the result.
enum class step_kind { pass_start, comparison, swap, pass_end, result };

struct sort_step {
    step_kind kind;
    // The array as the step shows it: before the swap up to the pass's
    // last comparison, after it from the swap on.
    std::vector<int> values;
    int i = 0;
    int k = 0;  // 0 but at a comparison
    int imax = 0;
    int compared = 0;  // a comparison's cell imax before it
    // The cells in their final place, and the selected one (0: none).
    int sorted_from = 1;
    int sorted_to = 0;
    int selected = 0;
    bool outcome = false;  // a comparison's
    // The two cells the pass's swap exchanges, when they are two: at the
    // step before the swap, and at the swap, which then has swapped.
    int swap_i = 0;
    int swap_imax = 0;
    bool swapped = false;
    // Made up to and including the step; a swap counts when imax is not i.
    int comparisons = 0;
    int swaps = 0;
};

// A row of the product's table (selection/variant.h), the one description
// of the variants the suites share, as this sort reads it: where the passes
// place their cells, what they select, the order at the end, and the
// comparison's sign and tie rule. The sort itself is the test's own.
struct variant {
    int choice;
    bool from_right;  // each pass places its cell at the right end of the unsorted ones
    bool largest;     // each pass selects the largest
    bool ascending;   // the order at the end
    std::string_view tanda;
    bool ties_win;  // an equal value takes the selection: the last of equal extremes stays
};

inline variant variant_of(const selection::variant& row)
{
    variant v{row.choice,
              row.side == selection::sorted_side::right,
              row.picks == selection::extreme::maximum,
              row.result == selection::order::ascending,
              {},
              false};
    // The sign the trace prints, and whether equal values win: the strict
    // comparisons keep the cell nearest to i among equal extremes.
    switch (row.op) {
    case selection::comparison::greater: v.tanda = ">"; break;
    case selection::comparison::less: v.tanda = "<"; break;
    }
    return v;
}

// The row a choice runs: one above the menu is cut to its last, one below
// it runs the product's choice for those.
inline variant variant_of(int choice)
{
    return variant_of(selection::variant_of(std::min(choice, selection::last_choice)));
}

// Every step of sorting `d` (D[1] is d[0]) by the variant.
inline std::vector<sort_step> selection_sort(std::vector<int> d, variant v)
{
    const int n = static_cast<int>(d.size());
    auto D = [&](int e) -> int& { return d[static_cast<std::size_t>(e - 1)]; };
    std::vector<sort_step> out;
    int comparisons = 0;
    int swaps = 0;
    auto step = [&](step_kind kind, int i, int k, int imax, int from, int to, int selected) -> sort_step& {
        out.push_back({kind, d, i, k, imax, 0, from, to, selected, false, 0, 0, false, comparisons, swaps});
        return out.back();
    };
    const int first = v.from_right ? n : 1;
    const int passes = n - 1;
    for (int p = 0; p < passes; ++p) {
        const int i = v.from_right ? first - p : first + p;
        // The passes before this one placed the cells beyond i.
        const int placed_from = v.from_right ? i + 1 : 1;
        const int placed_to = v.from_right ? n : i - 1;
        int imax = i;
        step(step_kind::pass_start, i, 0, imax, placed_from, placed_to, imax);
        const int last_k = v.from_right ? 1 : n;
        for (int k = v.from_right ? i - 1 : i + 1;; k += v.from_right ? -1 : 1) {
            const int before = imax;
            const bool beats = (v.largest ? D(k) > D(imax) : D(k) < D(imax)) || (v.ties_win && D(k) == D(imax));
            if (beats) imax = k;
            ++comparisons;
            sort_step& s = step(step_kind::comparison, i, k, imax, placed_from, placed_to, imax);
            s.compared = before;
            s.outcome = beats;
            if (k == last_k) break;
        }
        if (imax != i) {
            ++swaps;
            out.back().swap_i = i;
            out.back().swap_imax = imax;
        }
        std::swap(D(i), D(imax));
        sort_step& swap = step(step_kind::swap, i, 0, imax, placed_from, placed_to, imax);
        if (imax != i) {
            swap.swap_i = i;
            swap.swap_imax = imax;
            swap.swapped = true;
        }
        step(step_kind::pass_end, i, 0, imax, v.from_right ? i : 1, v.from_right ? n : i, 0);
    }
    step(step_kind::result, 0, 0, 0, 1, n, 0);
    return out;
}

}  // namespace reference
