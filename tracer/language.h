// Every text of a language, one table a language: what the dialogue and the
// trace write, the step viewer's and practice mode's words. The numbers go
// between the pieces; pieces with blanks at either end keep them. Bytes are
// code page 437. A new language is one more table and its name in
// find_language().
#pragma once

#include <array>
#include <string_view>

namespace tracer {

// The words around a step's values (viewer/describe.h): shown in the
// status area or the pane, and spoken for a screen reader.
struct step_texts {
    // Shown.
    std::string_view swap;      // before the two cells
    std::string_view swap_and;  // between them
    std::string_view stays;     // after a cell swapped with itself
    std::string_view in_place;  // after the cell a pass placed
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

// The reasons practice mode gives (quiz/feedback.h).
struct feedback_texts {
    std::string_view is;       // between a comparison and its outcome
    std::string_view largest;  // then the right cell
    std::string_view smallest;
    std::string_view not_;  // before the learner's cell
    std::string_view with_d_i;
    std::string_view other_direction_outcome;  // then the other operator's comparison, for_, the variant's
    std::string_view for_;
    std::string_view other_direction_partner_max;  // the smallest taken for the largest
    std::string_view other_direction_partner_min;
    std::string_view first_not_last;
    std::string_view off_by_one;
};

// The step viewer's: the status line, the key line, the message for a window
// too small, and the pseudo-code of both loop directions, its loops as the
// trace's texts quote them.
struct viewer_words {
    // Status line: the step's number out of the total, then the counters.
    std::string_view step;
    std::string_view comparisons;
    std::string_view swaps;

    // With a delay: the time between steps, then the number and "ms".
    std::string_view delay;
    // A seed chosen for random data, then the number.
    std::string_view seed;

    // Key line: stepping by hand; with a delay, while playing and paused;
    // the same with < and > while the trace's rows are wider than the
    // window; pan, for a key line of another mode.
    std::string_view keys;
    std::string_view keys_playing;
    std::string_view keys_paused;
    std::string_view keys_panning;
    std::string_view keys_playing_panning;
    std::string_view keys_paused_panning;
    std::string_view pan;

    // What a window too small for the viewer shows, wrapped to its width.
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

    step_texts steps;
};

// Practice mode's: the status line, the key lines, the questions, the note
// under an answered step and the score line the normal screen gets.
struct practice_words {
    // Status line: the score so far, right / asked, and the questions left.
    std::string_view score;
    std::string_view left;
    // Before a comparison: head, k, middle, the two cells compared, tail.
    std::string_view outcome_head;
    std::string_view outcome_middle;
    std::string_view outcome_tail;
    // Before a swap: cell i with its value, tail, then the number being typed.
    std::string_view partner_tail;
    std::string_view not_a_number;
    std::string_view end_refused;

    // Key lines: stepping, asked for TRUE or FALSE, asked for a number.
    std::string_view keys;
    std::string_view keys_outcome;
    std::string_view keys_partner;

    // The note under an answered step: right or wrong, then the reason.
    std::string_view right;
    std::string_view wrong;
    feedback_texts reasons;

    // The score line: right, out_of, asked, of_all, questions, tail.
    std::string_view score_head;
    std::string_view score_out_of;
    std::string_view score_of_all;
    std::string_view score_tail;
};

struct language {
    std::string_view code;  // as --lang names it, and the page's lang attribute

    // Dialogue.
    std::string_view count_prompt;
    std::string_view menu_title;
    std::array<std::string_view, 4> menu_items;
    std::string_view choice_prompt;
    std::string_view tracing_heading;
    std::string_view result_heading;  // then MAXI or MINI, "MUM-SELECTION (", the order, "):"
    std::string_view ascending;
    std::string_view descending;

    // Tables: the index row's label, as wide as "      D =".
    std::string_view index_label;

    // Trace. Backward: outer loop from n down to 2, inner from i-1 down to 1.
    std::string_view backward_header;  // n
    std::string_view backward_header_tail;
    std::string_view backward_inner;  // i-1
    std::string_view backward_inner_tail;
    std::string_view backward_check_tail;  // after k=i-1, before the operator
    // Forward: outer loop from 1 up to n-1, inner from i+1 up to n.
    std::string_view forward_header;      // n-1
    std::string_view forward_inner;       // i+1
    std::string_view forward_inner_to;    // n
    std::string_view forward_check_to;    // n
    std::string_view forward_check_tail;  // before the operator
    std::string_view check_head;          // then k's first value
    std::string_view check_tail;          // after the operator
    std::string_view if_true;
    std::string_view pass_heading;  // i
    std::string_view imax_start;    // i
    std::string_view imax_start_tail;
    std::string_view pass_end;  // i

    viewer_words viewer;
    practice_words practice;
    // The page of a run written out as HTML: the data's label, what the
    // two marked colours mean, and the label of the command that repeats
    // the run.
    std::string_view page_data;
    std::string_view page_selected;
    std::string_view page_sorted;
    std::string_view page_command;
    // A printed page's number, as "page 2 of 6".
    std::string_view page_number;
    std::string_view page_number_of;
    // A worksheet: its heading before the run's title, the line for the
    // learner's name, what is left to fill in, the answer key's heading.
    std::string_view sheet_title;
    std::string_view sheet_name;
    std::string_view sheet_task;
    std::string_view sheet_key;
};

extern const language indonesian;
extern const language english;

// The language of a --lang code, or none.
const language* find_language(std::string_view code);

}  // namespace tracer
