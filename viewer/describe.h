// Each step in words with its values, in the trace's notation D[k] = v:
// one line for the status area or the pane, and one sentence for a screen
// reader. Both are built from the same pieces, so they never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/array_state.h"
#include "viewer/session.h"

namespace viewer {

// The words around the values, one set a language (in the language's table).
struct step_texts {
    // Shown.
    std::string_view swap;        // before the two cells
    std::string_view swap_and;    // between them
    std::string_view stays;       // after a cell swapped with itself
    std::string_view in_place;    // after the cell a pass placed
    // Spoken.
    std::string_view said_comparison;
    std::string_view said_swap;
    std::string_view said_pass_start;  // then i, then said_pass_start_tail
    std::string_view said_pass_start_tail;
    std::string_view said_pass_end;  // then i, then ": "
    std::string_view said_result;
    std::string_view imax_becomes;
    std::string_view imax_stays;
};

extern const step_texts indonesian_steps;
extern const step_texts english_steps;

struct step_words {
    std::string shown;   // "D[5] = 37 > D[6] = 12 ?  TRUE"; empty for the result
    std::string spoken;  // "Comparison: D[5] = 37 > D[6] = 12, TRUE; imax becomes 5"
};

// "D[e] = v", or "D[e]" alone for an index outside the array.
std::string cell_text(const array_state& a, std::int32_t e);
// "D[k] = 37 > D[imax] = 12" with the numbers of k and imax, as compared.
std::string comparison_text(const array_state& a, char op);
std::string_view outcome_text(bool outcome);

step_words describe(const session& s, std::size_t step, const array_state& a, const step_texts& w);

}  // namespace viewer
