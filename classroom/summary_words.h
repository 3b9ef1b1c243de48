// The words of a class summary, one set for each language.
#pragma once

#include <string_view>

namespace classroom {

struct summary_words {
    std::string_view code;   // the page's lang attribute
    std::string_view title;  // the page's title and heading
    std::string_view records;
    std::string_view learners;  // after their count, and a column's head
    std::string_view learners_heading;
    // The learners' table.
    std::string_view name;
    std::string_view runs;
    std::string_view last;
    std::string_view best;
    std::string_view time;
    // The slips' table and chart.
    std::string_view slips;
    std::string_view slip;
    std::string_view times;
    std::string_view example;
    std::string_view said;    // the answer given
    std::string_view answer;  // the right one
    std::string_view no_slips;
    // Right answers by kind of question.
    std::string_view kinds;
    std::string_view kind;
    std::string_view right;
    std::string_view answered;
    std::string_view comparison;
    std::string_view swap;
};

extern const summary_words indonesian_summary;
extern const summary_words english_summary;

}  // namespace classroom
