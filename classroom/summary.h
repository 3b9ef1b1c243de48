// A class summary of practice records, kept apart by exercise: per learner
// every run in order, last and best score, time and slips; per slip its
// chances, who made it and who never did, with one example; the class's
// slips by date; right answers per kind of question.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "classroom/chances.h"
#include "classroom/record.h"
#include "texts/names.h"

namespace classroom {

struct score_of_run {
    int right = 0;
    int asked = 0;  // every question of the run
    // Whole percent of the run's questions, rounded half up; 0 for none.
    int percent() const;
};

// One run of a learner, kept small, as a class of a million records keeps
// every run: its time (seconds since 1970, UTC), its score, whether every
// question was answered, and its exercise's place in the summary's list.
struct run_row {
    std::int64_t time = 0;
    std::uint16_t right = 0;
    std::uint16_t asked = 0;
    std::uint16_t exercise = 0;
    bool finished = false;
};
static_assert(sizeof(run_row) <= 16, "a run kept in 16 bytes, for a class of a million records");

// A slip's chances (the questions where a wrong answer would have been
// it) and the times it was made.
struct slip_tally {
    int chances = 0;
    int times = 0;
};
using slip_tallies = std::array<slip_tally, known_slip_count>;

struct learner_row {
    std::string name;
    int runs = 0;
    score_of_run last;
    score_of_run best;
    std::int64_t seconds = 0;
    std::vector<run_row> history;  // by time; of two at one second, the earlier line first
    slip_tallies slips{};          // by known_slips
    int slips_made = 0;            // wrong answers that match a known slip
    std::string seed;              // the latest run's seed as the records hold it; empty for none
};

struct named_count {
    std::string name;
    int times = 0;
};

struct slip_row {
    std::string slip;
    int times = 0;
    int learners = 0;                  // who made it
    int chances = 0;                   // 0 for a slip this release does not know
    int chance_learners = 0;           // who had a chance to make it
    std::vector<named_count> made_by;  // by name
    std::vector<std::string> never;    // had a chance and never made it, by name
    std::string example_name;          // whose answer the example is
    question_record example;
};

struct kind_row {
    bool comparison = true;
    int right = 0;
    int answered = 0;
};

// The records of one set of data: the same variant, values and language.
struct exercise_row {
    int number = 0;  // from 1, in the order first met
    int variant = 0;
    std::string language;
    std::vector<std::int32_t> values;
    std::string seed;  // as the records hold it; empty for none
    int records = 0;
    int learners = 0;
    bool shown = true;  // in the summary, or left out by its limit
};

// The class's chances and slips on one day (days since 1970, UTC).
struct day_row {
    std::int64_t day = 0;
    slip_tallies slips{};
};

struct class_summary {
    int records = 0;
    std::vector<learner_row> learners;  // by name
    std::vector<slip_row> slips;        // the most widespread first: share of learners, then rate
    std::array<kind_row, 2> kinds{{{true, 0, 0}, {false, 0, 0}}};
    std::vector<exercise_row> exercises;  // every one met, those left out marked
    std::vector<day_row> days;            // by date
};

// Whether `limit` (a number of the list of exercises, a seed, or the values
// with commas or blanks between them) names the exercise.
bool exercise_named(const exercise_row& e, std::string_view limit);

// Records added one by one, in the order of their files and lines, each
// kept under its exercise.
class summary_builder {
public:
    void add(const practice_record& r);
    // The records another builder took, as if each were added here after
    // those this one holds.
    void join(const summary_builder& later);
    // The summary of every exercise, or of those `limit` names (see
    // exercise_named); none named gives a summary of no record.
    class_summary result(std::string_view limit = {}) const;
    // Each record as it is added, with its exercise as far as it is known
    // then (its number in the list, its records so far), for what is written
    // as records are read rather than kept. A builder watched takes its
    // records in the order of the lines, on one thread.
    using record_watch = std::function<void(const practice_record&, const exercise_row&)>;
    void watch(record_watch w) { watch_ = std::move(w); }
    bool watched() const { return static_cast<bool>(watch_); }

private:
    struct learner {
        std::vector<run_row> runs;  // in the order of the lines
        std::int64_t seconds = 0;
        slip_tallies slips{};
        std::string seed;
        std::int64_t seed_time = 0;
    };
    struct example {
        bool seen = false;
        std::string name;
        question_record question;
    };
    struct other_slip {
        int times = 0;
        std::map<std::string, int> learners;
        example first;
    };
    struct exercise {
        exercise_row row;
        std::vector<question_chance> chances;
        std::map<std::string, learner> learners;
        std::array<example, known_slip_count> examples;
        std::map<std::string, other_slip> others;
        std::map<std::int64_t, slip_tallies> days;
        std::array<kind_row, 2> kinds{{{true, 0, 0}, {false, 0, 0}}};
    };
    exercise& exercise_of(const practice_record& r);
    std::vector<exercise> exercises_;
    std::map<std::tuple<int, std::string, std::vector<std::int32_t>>, std::size_t> index_;
    record_watch watch_;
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

// The count line and the tables, which the text and a page show alike; the
// slips' rows in the columns slip, learners, chances, made by, never,
// example.
struct summary_tables {
    std::string counts;
    summary_table exercises;
    summary_table learners;
    summary_table runs;  // every learner's runs in order, the name on the first
    summary_table slips;
    summary_table kinds;
};
summary_tables tables_of(const class_summary& s, const texts::language& l);

// A table as lines of text, its columns two blanks apart.
std::string table_text(const summary_table& t);

// Text for a terminal, and one CSV row per learner.
std::string summary_text(const class_summary& s, const texts::language& l);
std::string summary_csv(const class_summary& s);

// The long form of the CSV, one row a question: its head, and the rows of
// one record, the learner's `run`th as read.
std::string question_rows_head();
std::string question_rows(const practice_record& r, int run);

// "2026-12-30" for seconds since 1970; "-" for a time no record gave.
std::string date_text(std::int64_t time);
// Seconds since 1970 of "2026-12-30T14:05:09Z"; none for another text.
std::optional<std::int64_t> time_of(std::string_view utc);

// "m:ss", or "h:mm:ss" from an hour on.
std::string duration_text(std::int64_t seconds);

}  // namespace classroom
