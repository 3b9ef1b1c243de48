// Every text the dialogue and the trace write, one table a language. The
// numbers go between the pieces; pieces with blanks at either end keep
// them. A new language is one more table.
#pragma once

#include <array>
#include <string_view>

namespace tracer {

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
    std::string_view backward_header;       // n
    std::string_view backward_header_tail;
    std::string_view backward_inner;        // i-1
    std::string_view backward_inner_tail;
    std::string_view backward_check_tail;   // after k=i-1, before the operator
    // Forward: outer loop from 1 up to n-1, inner from i+1 up to n.
    std::string_view forward_header;        // n-1
    std::string_view forward_inner;         // i+1
    std::string_view forward_inner_to;      // n
    std::string_view forward_check_to;      // n
    std::string_view forward_check_tail;    // before the operator
    std::string_view check_head;            // then k's first value
    std::string_view check_tail;            // after the operator
    std::string_view if_true;
    std::string_view pass_heading;          // i
    std::string_view imax_start;            // i
    std::string_view imax_start_tail;
    std::string_view pass_end;              // i

    // The page of a run written out as HTML: the data's label, what the
    // two marked colours mean, and the label of the command that repeats
    // the run.
    std::string_view page_data;
    std::string_view page_selected;
    std::string_view page_sorted;
    std::string_view page_command;
};

extern const language indonesian;
extern const language english;

// The language of a --lang code, or none.
const language* find_language(std::string_view code);

}  // namespace tracer
