// One practice run as a record: a JSON object on one line (JSON Lines),
// what a record file holds a line of for each run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

// The record as one line of JSON, ended by a line end.
std::string record_line(const practice_record& r);

// A line of a record file read back; none when it is not a record.
std::optional<practice_record> read_record(std::string_view line);

// Whether the start of a file is a record file's: its first line a
// record, or a record's start (one cut, or a file of one line); a first line
// cut and mended by the record after it, when that next line is one.
bool starts_as_record(std::string_view head);

// "2026-12-30T14:05:09Z" for seconds since 1970.
std::string utc_time(std::int64_t seconds_since_epoch);

}  // namespace classroom
