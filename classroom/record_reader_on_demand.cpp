// A line read as a record with simdjson's On-Demand API: the line's
// members walked in their order, each value handed to the record's rules
// straight from the parser's buffers. A member passed over is still
// walked whole, so that a line is JSON or no record alike for both parsers.
#include <simdjson.h>

#include <string>

#include "classroom/record_reader.h"

namespace classroom {
namespace {

namespace od = simdjson::ondemand;
using type = plain_value::type;

static_assert(on_demand_padding >= simdjson::SIMDJSON_PADDING);

// Walked for its validity only, no deeper than a record may nest.
bool walk_whole(od::value v, int depth)
{
    od::json_type t;
    if (v.type().get(t) != simdjson::SUCCESS) {
        return false;
    }
    switch (t) {
    case od::json_type::object: {
        od::object o;
        if (depth + 1 > deepest_member || v.get_object().get(o) != simdjson::SUCCESS) {
            return false;
        }
        for (auto field : o) {
            std::string_view key;
            od::value inner;
            if (field.unescaped_key().get(key) != simdjson::SUCCESS || field.value().get(inner) != simdjson::SUCCESS ||
                !walk_whole(inner, depth + 1)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::array: {
        od::array a;
        if (depth + 1 > deepest_member || v.get_array().get(a) != simdjson::SUCCESS) {
            return false;
        }
        for (auto element : a) {
            od::value inner;
            if (element.get(inner) != simdjson::SUCCESS || !walk_whole(inner, depth + 1)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::number: {
        double d;
        return v.get_double().get(d) == simdjson::SUCCESS;
    }
    case od::json_type::string: {
        std::string_view s;
        return v.get_string().get(s) == simdjson::SUCCESS;
    }
    case od::json_type::boolean: {
        bool b;
        return v.get_bool().get(b) == simdjson::SUCCESS;
    }
    case od::json_type::null: {
        bool null = false;
        return v.is_null().get(null) == simdjson::SUCCESS && null;
    }
    }
    return false;
}

// A plain value, or none when it is no valid JSON. An array or an object
// is handed on as one, and refused by the rules.
bool plain_of(od::value v, plain_value& out)
{
    od::json_type t;
    if (v.type().get(t) != simdjson::SUCCESS) {
        return false;
    }
    switch (t) {
    case od::json_type::null: {
        bool null = false;
        out = {};
        return v.is_null().get(null) == simdjson::SUCCESS && null;
    }
    case od::json_type::boolean: out = {type::boolean, false, 0, {}}; return v.get_bool().get(out.boolean) == 0;
    case od::json_type::number:
        out = {type::integer, false, 0, {}};
        if (v.get_int64().get(out.integer) != simdjson::SUCCESS) {
            // A fraction, an exponent, a number past 64 bits, or no number:
            // none of them a record's, so it need not be told apart.
            out.is = type::other_number;
        }
        return true;
    case od::json_type::string: out = {type::string, false, 0, {}}; return v.get_string().get(out.string) == 0;
    case od::json_type::object:
    case od::json_type::array: out = {type::composite, false, 0, {}}; return true;
    }
    return false;
}

// The members of an object at `depth`, each to the rules by its shape.
template <typename each_question>
bool walk_members(od::object o, int depth, record_fields& fields, const each_question& questions)
{
    for (auto field : o) {
        std::string_view key;
        od::value v;
        if (field.unescaped_key().get(key) != simdjson::SUCCESS || field.value().get(v) != simdjson::SUCCESS) {
            return false;
        }
        switch (fields.key(key)) {
        case shape::refused: return false;
        case shape::passed_over:
            if (!walk_whole(v, depth)) {
                return false;
            }
            break;
        case shape::plain: {
            plain_value p;
            if (!plain_of(v, p) || !fields.value(p)) {
                return false;
            }
            break;
        }
        case shape::numbers: {
            od::array a;
            if (v.get_array().get(a) != simdjson::SUCCESS) {
                return false;
            }
            for (auto element : a) {
                od::value inner;
                plain_value p;
                if (element.get(inner) != simdjson::SUCCESS || !plain_of(inner, p) || !fields.number(p)) {
                    return false;
                }
            }
            break;
        }
        case shape::questions:
            if (!questions(v)) {
                return false;
            }
            break;
        }
    }
    return true;
}

bool walk_record(od::document& doc, record_fields& fields)
{
    od::object top;
    if (doc.get_object().get(top) != simdjson::SUCCESS) {
        return false;
    }
    const auto questions = [&](od::value v) {
        od::array a;
        if (v.get_array().get(a) != simdjson::SUCCESS) {
            return false;
        }
        for (auto element : a) {
            od::object q;
            if (element.get_object().get(q) != simdjson::SUCCESS || !fields.question_start() ||
                !walk_members(q, 3, fields, [](od::value) { return false; }) || !fields.question_end()) {
                return false;
            }
        }
        return true;
    };
    if (!walk_members(top, 1, fields, questions) || !fields.end()) {
        return false;
    }
    // Nothing after the record but blanks.
    return doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace

struct line_parser::state {
    od::parser parser{longest_line + on_demand_padding};
};

line_parser::line_parser() : state_(std::make_unique<state>()) {}
line_parser::~line_parser() = default;

bool line_parser::read(std::string_view line, practice_record& into)
{
    const std::optional<std::string_view> json = json_of(line);
    od::document doc;
    if (!json || state_->parser.iterate(json->data(), json->size(), json->size() + on_demand_padding).get(doc) !=
                     simdjson::SUCCESS) {
        return false;
    }
    record_fields fields(into);
    return walk_record(doc, fields);
}

bool has_on_demand() { return true; }

// Where the build has the faster parser, the reader's own parser is it.
std::optional<practice_record> read_record_on_demand(std::string_view line) { return read_record(line); }

}  // namespace classroom
