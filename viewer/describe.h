// Each step in words with its values, in the trace's notation D[k] = v:
// one line for the status area or the pane, and one sentence for a screen
// reader. Both are built from the same pieces, so they never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "selection/variant.h"
#include "texts/language.h"
#include "viewer/array_state.h"
#include "viewer/session.h"

namespace viewer {

using step_texts = texts::step_texts;

struct step_words {
    std::string shown;   // "D[5] = 37 > D[6] = 12 ?  TRUE"; empty for the result
    std::string spoken;  // "Comparison: D[5] = 37 > D[6] = 12, TRUE; imax becomes 5"
};

// "D[e] = v", or "D[e]" alone for an index outside the array.
std::string cell_text(const array_state& a, std::int32_t e);
// "D[k] = 37 > D[imax] = 12" with the numbers of k and imax, as compared.
std::string comparison_text(const array_state& a, selection::comparison op);
// TRUE or FALSE, the pseudo-code's literals, which stay the same in every
// language (each table's comparison words are these, a test holds them to it).
std::string_view true_or_false(bool outcome);

step_words describe(const session& s, std::size_t step, const array_state& a, const step_texts& w);

}  // namespace viewer
