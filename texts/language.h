// Every text of a language, one table a language: what the dialogue and the
// trace write, the step viewer's and practice mode's words, the page's. The
// numbers go between the pieces; pieces with blanks at either end keep them.
// Bytes are code page 437. A table is written with designated initializers,
// and a text has no default, so a table that leaves one out does not compile.
// A new language is one more table (a file of its own), declared below and
// listed in all_languages (languages.cpp).
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <type_traits>

namespace texts {

// One text of a table: a string_view that must be given.
struct text : std::string_view {
    text() = delete;
    consteval text(const char* s) : std::string_view(s) {}
};
static_assert(!std::is_default_constructible_v<text>);

// The words around a step's values (viewer/describe.h): shown in the
// status area or the pane, and spoken for a screen reader.
struct step_texts {
    // Shown.
    text swap;      // before the two cells
    text swap_and;  // between them
    text stays;     // after a cell swapped with itself
    text in_place;  // after the cell a pass placed
    // Spoken.
    text said_comparison;
    text said_swap;
    text said_pass_start;  // then i, then said_pass_start_tail
    text said_pass_start_tail;
    text said_pass_end;  // then i, then ": "
    text said_result;
    text imax_becomes;
    text imax_stays;
};

// The reasons practice mode gives (quiz/feedback.h).
struct feedback_texts {
    text is;       // between a comparison and its outcome
    text largest;  // then the right cell
    text smallest;
    text not_;  // before the learner's cell
    // A tie at a comparison taken for a win, by the variant's operator.
    text tie_not_greater;
    text tie_not_smaller;
    // At a swap, an equal cell the scan met later: that cell, tie_equals,
    // the right cell, tie_never_moves, D[the right index], tie_first.
    text tie_equals;
    text tie_never_moves;
    text tie_first;
    text with_d_i;
    text other_direction_outcome;  // then the other operator's comparison, instead_of, the variant's
    text instead_of;
    // At a swap, a later equal cell taken for the selected one: imax_stays_at,
    // the right cell, ": ", the learner's cell, is_not_greater or
    // is_not_smaller by the variant's operator.
    text imax_stays_at;
    text is_not_greater;
    text is_not_smaller;
    text other_direction_partner_max;  // the smallest taken for the largest
    text other_direction_partner_min;
    text first_not_last;
    text off_by_one;
    // The two slips whose lines above carry a step's values, by name only,
    // as the class summary lists them.
    text tie_moves_imax;
    text other_direction;
};

// The step viewer's: the status line, the key line, the message for a window
// too small, and the pseudo-code of both loop directions, its loops as the
// trace's texts quote them.
struct viewer_words {
    // Status line: the step's number out of the total, then the counters.
    text step;
    text comparisons;
    text swaps;

    // With a delay: the time between steps, then the number and "ms".
    text delay;
    // A seed chosen for random data, then the number.
    text seed;
    // The status line's short form, for a window too narrow for the
    // whole: the step's number alone, these before the counters, the delay
    // as its number and "ms", the seed as above.
    text comparisons_short;
    text swaps_short;

    // Key line: stepping by hand; with a delay, while playing and paused;
    // the same with < and > while the trace's rows are wider than the
    // window; pan, for a key line of another mode.
    text keys;
    text keys_playing;
    text keys_paused;
    text keys_panning;
    text keys_playing_panning;
    text keys_paused_panning;
    text pan;
    // At the last step: how to leave, last as ever.
    text keys_last;

    // What a window too small for the viewer shows, wrapped to its width.
    text too_small;

    // The help screen (?): its title, the keys a line each, what each mark
    // and colour means (the first five after a sample cell: D[k], D[imax],
    // a swap's cells, the sorted part, the cell imax left), the moment the
    // marks and labels tell, the trace's marks; and how to go back.
    text help_title;
    std::array<text, 7> help_keys;
    std::array<text, 7> help_marks;
    text help_back;
    // The pane's one-line legend, each after its mark in its colour.
    text legend_k;
    text legend_imax;
    text legend_swap;
    text legend_sorted;
    text legend_help;

    // Pseudo-code lines, without their indentation.
    text backward_outer;
    text forward_outer;
    text imax_start;
    text backward_inner;
    text forward_inner;
    text comparison_head;  // then the variant's operator
    text comparison_tail;
    text swap;

    step_texts steps;
};

// Practice mode's: the status line, the key lines, the questions, the note
// under an answered step and the score line the normal screen gets.
struct practice_words {
    // Status line: the score so far, right / asked, and the questions left.
    text score;
    text left;
    // Before a comparison: head, k, middle, the two cells compared, tail.
    text outcome_head;
    text outcome_middle;
    text outcome_tail;
    // Before a swap: cell i with its value, tail, then the number being typed.
    text partner_tail;
    text not_a_number;
    text end_refused;
    // A key that is no answer at a comparison's question.
    text t_or_f;
    // A number that is no index of the cells still to place: the number,
    // not_an_index, the first index, index_to, the last, index_tail.
    text not_an_index;
    text index_to;
    text index_tail;

    // Key lines: stepping, asked for TRUE or FALSE, asked for a number, at
    // the last step.
    text keys;
    text keys_outcome;
    text keys_partner;
    text keys_last;
    // The help screen's lines for the keys of the questions, before the
    // viewer's.
    std::array<text, 4> help_keys;

    // The note under an answered step: right or wrong, then the reason.
    text right;
    text wrong;
    feedback_texts reasons;

    // The score, worded once for the terminal, the web page and its list of
    // results: head, right, right_of, the questions, questions; then, when
    // the learner left before the last question, answered_head, how many
    // were answered, answered_tail.
    text score_head;
    text score_right_of;
    text score_questions;
    text score_answered_head;
    text score_answered_tail;
    // The review under the score, a row for each wrong answer: review_step,
    // the step's number, ": ", the question (a comparison and " ?", or cell
    // i and review_partner), review_given, the answer given, review_right,
    // the right one; then, indented, the slip's words (or the reason).
    text review_step;
    text review_partner;
    text review_given;
    text review_right;
};

// A class summary of practice records: its title, the count line, the
// three tables' headings and column heads, the words of a slip's example.
struct summary_words {
    text title;   // the page's title and heading, then the count line
    text record;  // after a count of 1
    text records;
    text learner;
    text learners;  // after their count, and a column's head
    text exercise;
    text exercises;
    text learners_heading;
    // The learners' table.
    text name;
    text runs;
    text last;
    text best;
    text time;
    text slips_made;  // the learners' column of slips made
    // Every learner's runs in order.
    text runs_heading;
    text run;
    text date;
    text score;
    text finished;
    text yes;
    text no;
    text score_chart;  // a learner's chart of scores by run
    // The exercises: one set of data each.
    text exercises_heading;
    text number;
    text seed;
    text choice;
    text language;
    text values;
    // The slips' table and chart: "3 of 5 learners (7 of 40 chances, 18%)".
    text slips;
    text slips_order;  // after the heading: how the slips are ranked
    text slip;
    text times;
    text of;
    text chance;
    text chances;
    text made_by;
    text never;       // had a chance and never made it
    text rate_chart;  // the class's rate of each slip by date
    text example;
    text said;    // the answer given
    text answer;  // the right one
    text no_slips;
    // Right answers by kind of question.
    text kinds;
    text kind;
    text right;
    text answered;
    text share;  // the percent of right answers
    text comparison;
    text swap;
};

// The web page's own words: its header, buttons and status line.
struct page_words {
    // The header's line under the name.
    text intro;
    // The text size's buttons, by name.
    text smaller_text;
    text larger_text;
    // The options form's heading, and the name of the keys' group.
    text options;
    text terminal_keys;
    // The options form: each field's label, the first choice of the
    // variant and of the data, the buttons and the link to ?help.
    text form_values;
    text form_count;
    text form_variant;
    text form_ask_menu;
    text form_data;
    text form_fixed_values;
    text form_seed;
    text form_language;
    text form_step;
    text form_delay;
    text form_quiz;
    text form_name;
    text form_size;
    text form_run;
    text form_copy;
    text form_help;
    // The step viewer's buttons: what each shows, and its name.
    text first;
    text first_step;
    text step_back;
    text next_step;
    text last;
    text last_step;
    text play;
    text play_or_pause;
    text leave;
    text leave_steps;
    text pan_left;
    text pan_right;
    // The number field's label and its button; the button after a run.
    text number;
    text enter;
    text run_again;
    // The status line: loading, running, the final wait, and the end by
    // the exit status (2: options_wrong, the usage error or see_terminal,
    // options_wrong_tail, the link to ?help, help_tail; other: ended_with
    // and the status; a failure to start: stopped and the error).
    text loading;
    text running;
    text press_enter;
    text finished;
    text could_not_run;
    text options_wrong;
    text see_terminal;
    text options_wrong_tail;
    text help_tail;
    text not_whole;
    text ended_with;
    text stopped;
    // The status line of ?help.
    text help_status;
    // A package for a learning platform: the activity's title; a call the
    // platform failed, said once: platform_failed, the call with its error,
    // then platform_failed_tail.
    text package_title;
    text platform_failed;
    text platform_failed_tail;
};

struct language {
    text code;  // as --lang names it, and the page's lang attribute
    text name;  // the language's name in English, for the help

    // Dialogue.
    text count_prompt;
    text menu_title;
    std::array<text, 4> menu_items;
    text choice_prompt;
    text tracing_heading;
    // The result heading: head, the extreme, middle, the order, tail.
    text result_heading;
    text result_maximum;
    text result_minimum;
    text result_middle;
    text result_tail;
    text ascending;
    text descending;

    // Tables: the index row's label, as wide as "      D =".
    text index_label;

    // Trace. Backward: outer loop from n down to 2, inner from i-1 down to 1.
    text backward_header;  // n
    text backward_header_tail;
    text backward_inner;  // i-1
    text backward_inner_tail;
    text backward_check_tail;  // after k=i-1, before the operator
    // Forward: outer loop from 1 up to n-1, inner from i+1 up to n.
    text forward_header;      // n-1
    text forward_inner;       // i+1
    text forward_inner_to;    // n
    text forward_check_to;    // n
    text forward_check_tail;  // before the operator
    text check_head;          // then k's first value
    text check_tail;          // after the operator
    text if_true;
    // A comparison line: head, k, arrow, the outcome, then imax's value.
    text comparison_head;
    text comparison_arrow;
    text comparison_true;
    text comparison_false;
    text comparison_imax;
    text pass_heading;  // i
    text imax_start;    // i
    text imax_start_tail;
    text pass_end;  // i

    viewer_words viewer;
    practice_words practice;
    // The page of a run written out as HTML: the data's label, what the
    // two marked colours mean, and the label of the command that repeats
    // the run.
    text page_data;
    text page_selected;
    text page_sorted;
    text page_command;
    // A printed page's number, as "page 2 of 6".
    text page_number;
    text page_number_of;
    // A worksheet: its heading before the run's title, the line for the
    // learner's name, what is left to fill in, the answer key's heading.
    text sheet_title;
    text sheet_name;
    text sheet_task;
    text sheet_key;
    text sheet_seed;  // before the seed of the learner's data
    summary_words summary;
    page_words web;  // the web page's own
};

// Also declared in texts/names.h, for the headers that only name them.
extern const language indonesian;
extern const language english;

// Every language, the default first: what --lang, the help, the shell's
// completion and the web page offer.
std::span<const language* const> all_languages();

// The language of a --lang code, or none.
const language* find_language(std::string_view code);

}  // namespace texts
