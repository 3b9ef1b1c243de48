// The step viewer's own words, one table a language: the status line, the
// key line, the message for a window too small, and the pseudo-code of
// both loop directions, its loops as the trace's texts quote them.
#pragma once

#include <string_view>

namespace viewer {

struct texts {
    std::string_view language;  // the code --lang takes

    // Status line: the step's number out of the total, then the counters.
    std::string_view step;
    std::string_view comparisons;
    std::string_view swaps;

    // Key line: stepping by hand; with a delay, while playing and paused.
    std::string_view keys;
    std::string_view keys_playing;
    std::string_view keys_paused;

    // The one line a window too small for the viewer shows.
    std::string_view too_small;

    // Pseudo-code lines, without their indentation.
    std::string_view backward_outer;
    std::string_view forward_outer;
    std::string_view imax_start;
    std::string_view backward_inner;
    std::string_view forward_inner;
    std::string_view comparison_head;  // then the variant's operator
    std::string_view comparison_tail;
    std::string_view swap;
};

extern const texts indonesian;
extern const texts english;

// The table of a language code; Indonesian, the trace's own, for any other.
const texts& texts_for(std::string_view language);

}  // namespace viewer
