// A class summary of practice records: per learner their runs, last and
// best score and time; per slip how often and by how many learners, with
// one example; right answers per kind of question.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "classroom/record.h"
#include "texts/language.h"

namespace classroom {

struct score_of_run {
    int right = 0;
    int asked = 0;  // every question of the run
    // Whole percent of the run's questions, rounded half up; 0 for none.
    int percent() const;
};

struct learner_row {
    std::string name;
    int runs = 0;
    score_of_run last;
    score_of_run best;
    std::int64_t seconds = 0;
};

struct slip_row {
    std::string slip;
    int times = 0;
    int learners = 0;
    std::string example_name;  // whose answer the example is
    question_record example;
};

struct kind_row {
    bool comparison = true;
    int right = 0;
    int answered = 0;
};

struct class_summary {
    int records = 0;
    std::vector<learner_row> learners;  // by name
    std::vector<slip_row> slips;        // most frequent first, then by name
    std::array<kind_row, 2> kinds{{{true, 0, 0}, {false, 0, 0}}};
};

// Records added one by one, in the order of their files and lines.
class summary_builder {
public:
    void add(const practice_record& r);
    // The records another builder took, as if each were added here after
    // those this one holds.
    void join(const summary_builder& later);
    class_summary result() const;

private:
    struct learner {
        int runs = 0;
        std::string last_time;
        score_of_run last;
        score_of_run best;
        std::int64_t seconds = 0;
    };
    struct slip_seen {
        int times = 0;
        std::set<std::string> learners;
        std::string example_name;
        question_record example;
    };
    int records_ = 0;
    std::map<std::string, learner> learners_;
    std::map<std::string, slip_seen> slips_;
    std::array<kind_row, 2> kinds_{{{true, 0, 0}, {false, 0, 0}}};
};

using summary_words = texts::summary_words;

// A table of the summary: its head row, which columns hold numbers (set to
// the right), and its rows, each cell as the text shows it; for the slips,
// each row's identifier as records hold it, which a page keeps beside the words.
struct summary_table {
    std::vector<std::string> head;
    std::vector<bool> numeric;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row_ids;
};

// A slip as practice mode names it in a language, from its identifier in a
// record; an identifier this release does not know, as it stands.
std::string slip_words(std::string_view id, const texts::feedback_texts& w);

// The count of records and learners, and the three tables, which the text
// and a page show alike.
struct summary_tables {
    std::string counts;
    summary_table learners;
    summary_table slips;
    summary_table kinds;
};
summary_tables tables_of(const class_summary& s, const texts::language& l);

// A table as lines of text, its columns two blanks apart.
std::string table_text(const summary_table& t);

// Text for a terminal, and one CSV row per learner.
std::string summary_text(const class_summary& s, const texts::language& l);
std::string summary_csv(const class_summary& s);

// "m:ss", or "h:mm:ss" from an hour on.
std::string duration_text(std::int64_t seconds);

}  // namespace classroom
