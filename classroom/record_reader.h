// Reading a line as a record, with either of two JSON parsers: the rules
// of what makes a record are here once, over plain values; each parser
// only walks the line's JSON and hands each member's value to them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "classroom/record.h"

namespace classroom {

// A member's name, known once at its key.
enum class member : std::uint8_t {
    record,
    name,
    time,
    version,
    variant,
    language,
    values,
    seed,
    questions,
    right,
    answered,
    asked,
    finished,
    seconds,
    step,
    kind,
    expected,
    given,
    slip,
    other,
};
member member_of(std::string_view key);

// How a parser reads the value after a key: a plain value, an array of
// numbers, an array of questions, or walked whole as JSON and passed over
// (a member this version does not know); refused stops the line.
enum class shape : std::uint8_t { plain, numbers, questions, passed_over, refused };

// A plain JSON value as a parser found it. A number that is no integer
// in 64 bits (a fraction, an exponent, one too large) is other_number.
struct plain_value {
    enum class type : std::uint8_t { null, boolean, integer, other_number, string, composite };
    type is = type::null;
    bool boolean = false;
    std::int64_t integer = 0;
    std::string_view string;
};

// The record being read, member by member, in the order of the line; any
// call that returns false (or refused) means the line is no record.
class record_fields {
public:
    explicit record_fields(practice_record& into);

    shape key(std::string_view name);   // at the record's level or a question's
    bool value(const plain_value& v);   // the plain value after the last key
    bool number(const plain_value& v);  // one of the values
    bool question_start();              // the next of the questions
    bool question_end();
    // The record's end: every member there, every number within its meaning.
    bool end();

private:
    bool top_value(const plain_value& v);
    bool question_value(const plain_value& v);

    practice_record& r_;
    bool in_question_ = false;
    member key_ = member::other;
    unsigned seen_ = 0;
    unsigned question_seen_ = 0;
    // The questions read so far, in the record's own storage, whose texts
    // a record read after another reuses.
    std::size_t questions_ = 0;
    question_record* q_ = nullptr;
    plain_value expected_;
    plain_value given_;
};

// The JSON of a line as both parsers read it: after one UTF-8 byte order
// mark, if the line has one; none for a line that holds a NUL byte (which
// no JSON holds, and which the JSON library takes for the input's end) or
// a second mark.
std::optional<std::string_view> json_of(std::string_view line);

// The two parsers, for the tests that hold them to one another: the JSON
// library's events (every build) and simdjson's On-Demand API (where the
// build has it; none elsewhere). The line must be followed by at least
// on_demand_padding readable bytes for the second.
std::optional<practice_record> read_record_events(std::string_view line);
bool read_events(std::string_view line, practice_record& into);
bool has_on_demand();
inline constexpr std::size_t on_demand_padding = 64;
std::optional<practice_record> read_record_on_demand(std::string_view line);

// A parser kept between lines, which is where a fast one keeps its buffers:
// each thread that reads records holds one.
class line_parser {
public:
    line_parser();
    ~line_parser();
    line_parser(const line_parser&) = delete;
    line_parser& operator=(const line_parser&) = delete;
    // Reads `line` (followed by on_demand_padding readable bytes) into
    // `into`; false when it is no record.
    bool read(std::string_view line, practice_record& into);

private:
    struct state;
    std::unique_ptr<state> state_;
};

}  // namespace classroom
