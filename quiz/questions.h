// The questions of practice mode, taken from the viewer's steps: before a
// comparison step its outcome, before a swap step the index the cell at i
// is swapped with. The right answers are the trace's own values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "viewer/session.h"

namespace quiz {

enum class ask : std::uint8_t {
    outcome,  // TRUE or FALSE, as the comparison line prints it
    partner,  // the imax the swap exchanges D[i] with
};

struct question {
    std::size_t step = 0;  // index into the session's steps
    ask kind = ask::outcome;
    std::int32_t answer = 0;  // outcome: 1 TRUE, 0 FALSE; partner: the index
    friend bool operator==(const question&, const question&) = default;
};

struct paper {
    std::vector<question> questions;
    // For each step, the index of its question, or -1 for a step that asks none.
    std::vector<int> at_step;
};

paper paper_of(const viewer::session& s);

}  // namespace quiz
