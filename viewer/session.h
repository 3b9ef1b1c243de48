// What stays the same while a run is viewed: the recorded rows, the steps
// found in them with their pseudo-code lines and counters, the variant's
// code and the words of the run's language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/cell.h"
#include "console/console.h"
#include "console/recorded_run.h"
#include "selection/variant.h"
#include "texts/names.h"
#include "viewer/array_state.h"

namespace viewer {

// The pseudo-code's lines, top to bottom.
enum class code_line : std::uint8_t { outer_loop, imax_start, inner_loop, comparison, swap, none };
inline constexpr int code_lines = 5;

struct step {
    console::step_mark mark;
    int first_row = 1;  // 1-based rows of the record
    int last_row = 1;   // its last row that is not blank; first_row at least
    code_line line = code_line::none;
    // Made up to and including this step. A swap counts when it moves
    // values: the trace exchanges D[i] and D[imax] in every pass, and with
    // imax = i that leaves the array as it was.
    int comparisons = 0;
    int swaps = 0;
};

// The line a step of each kind stands at: a pass's start at imax = i, a
// comparison at the if, a swap at the swap, a pass's end back at the outer
// loop, which goes on to the next i; the result at none.
code_line line_of(console::step_kind kind);

// One step for each mark, its rows up to the next step's first row.
std::vector<step> step_list(const console::grid& rows, const std::vector<console::recorded_step>& marks);

struct session {
    console::grid rows;
    std::vector<step> steps;
    // D[1] to D[n] as the trace left them, sorted; each step's array
    // follows from them and the swaps (array_state.h).
    std::vector<std::int32_t> values;
    // The array and its pointers at each step, one for each step.
    std::vector<array_state> states;
    // The widest of the steps' lines of code with their words beside them,
    // three blanks between: what a window needs to show them on one row.
    int step_line_cols = 0;
    // Columns the trace takes: 80, or the widest row's last cell in use.
    int trace_cols = 80;
    // The widest row's last cell in use, for panning a trace wider than the window.
    int widest_row = 0;
    // The variant the run traced: its loop for the pseudo-code, its
    // comparison, its sorted side.
    selection::variant code = selection::variants.front();
    const texts::viewer_words* words = nullptr;  // the run's, from make_session()
    // Milliseconds between steps when they play by themselves; 0: never.
    int delay_ms = 0;
    // The seed random data were drawn with when the learner gave none, so
    // that the same set can be asked for again.
    std::optional<std::uint64_t> chosen_seed;
    // The word a learner's random data were drawn from, shown in its place.
    std::string seed_word;
};

// values: D[1] to D[n] as the trace left them.
session make_session(const console::recorded_run& record, const selection::variant& code,
                     const texts::viewer_words& words, int delay_ms, std::vector<std::int32_t> values);

// A line of the pseudo-code, without its indentation, and its indentation.
std::string code_text(const session& s, code_line line);
int code_indent(code_line line);

}  // namespace viewer
