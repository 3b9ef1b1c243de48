// One practice run as a record: a JSON object on one line (JSON Lines),
// what a record file holds a line of for each run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "selection/variant.h"

namespace classroom {

// The first member of every record, so that a file's first line tells
// whether it is a record file.
inline constexpr std::string_view record_mark = "seltrace practice 1";

struct question_record {
    int step = 0;               // the viewer's step, from 1
    bool comparison = true;     // a comparison's outcome, or a swap's index
    std::string asked;          // the question with its values
    std::int32_t expected = 0;  // comparison: 1 TRUE, 0 FALSE; swap: the index
    std::int32_t given = 0;
    bool right = false;
    std::string slip;  // the known slip a wrong answer matches; empty for none
};

struct practice_record {
    std::string name;
    std::string time;  // UTC, ISO 8601: 2026-12-30T14:05:09Z
    std::string version;
    int variant = 0;  // the menu's choice as the trace ran it, 1 to 4
    std::string language;
    std::vector<std::int32_t> values;
    // A seed word, a seed number, or none for data that are not random.
    std::variant<std::monostate, std::string, std::int64_t> seed;
    std::vector<question_record> questions;
    int right = 0;
    int answered = 0;
    int asked = 0;  // every question of the run, answered or not
    bool finished = false;
    std::int64_t seconds = 0;
};

// What a record holds at most; a line past any of these is no record.
// Texts are counted in characters, so that a name `--name` took in 100
// bytes of another encoding, written with replacement characters, reads back.
inline constexpr std::size_t longest_name = 100;      // as --name takes
inline constexpr std::size_t longest_question = 256;  // a question as asked
inline constexpr std::size_t longest_text = 64;       // time, version, language, seed word, slip
inline constexpr std::size_t most_values = 12;        // the most a run sorts
inline constexpr int most_questions = 200;            // a run of 12 values asks 77
inline constexpr std::int64_t most_seconds = 31LL * 24 * 3600;
inline constexpr int most_variant = selection::last_choice;  // the menu's choices, from 1
// Members nested deeper than this (the record itself at 1) make no record.
inline constexpr int deepest_member = 32;
// The longest line a record file's reader takes, its line end aside.
inline constexpr std::size_t longest_line = std::size_t{1} << 20;

// The record as one line of JSON, ended by a line end.
std::string record_line(const practice_record& r);

// One question as the record's questions hold it, a JSON object on its
// own, with the words the learner was shown for its slip ("slip_words",
// empty for none): what a page that reports each answer as it comes gets.
std::string question_line(const question_record& q, std::string_view slip_words);

// A line of a record file read back; none when it is not a record: no JSON
// object, a member missing, repeated or of another type, a number against
// its meaning (0 <= right <= answered <= asked), a text too long.
std::optional<practice_record> read_record(std::string_view line);

// Whether the start of a file is a record file's: its first line a
// record, or a record's start (one cut, or a file of one line); a first line
// cut and mended by the record after it, when that next line is one.
bool starts_as_record(std::string_view head);

// "2026-12-30T14:05:09Z" for seconds since 1970.
std::string utc_time(std::int64_t seconds_since_epoch);

}  // namespace classroom
