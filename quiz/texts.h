// Practice mode's own words, one table a language: the status line, the
// key lines, the questions, the note under an answered step and the score
// line the normal screen gets. Bytes are code page 437.
#pragma once

#include <string_view>

namespace quiz {

struct texts {
    std::string_view language;  // the code --lang takes

    // Status line: the score so far, right / asked, and the steps left.
    std::string_view score;
    std::string_view left;
    // Before a comparison: head, k, middle, the variant's operator, tail.
    std::string_view outcome_head;
    std::string_view outcome_middle;
    std::string_view outcome_tail;
    // Before a swap: head, i, tail, then the number being typed.
    std::string_view partner_head;
    std::string_view partner_tail;
    std::string_view not_a_number;
    std::string_view end_refused;

    // Key lines: stepping, asked for TRUE or FALSE, asked for a number.
    std::string_view keys;
    std::string_view keys_outcome;
    std::string_view keys_partner;

    // The note under an answered step.
    std::string_view right;
    std::string_view wrong;
    std::string_view you_said;
    std::string_view the_answer;

    // The score line: right, out_of, asked, of_all, questions, tail.
    std::string_view score_head;
    std::string_view score_out_of;
    std::string_view score_of_all;
    std::string_view score_tail;
};

extern const texts indonesian;
extern const texts english;

// The table of a language code; Indonesian, the trace's own, for any other.
const texts& texts_for(std::string_view language);

}  // namespace quiz
