#include "classroom/record.h"

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace classroom {
namespace {

using json = nlohmann::ordered_json;

constexpr std::string_view comparison_kind = "comparison";
constexpr std::string_view swap_kind = "swap";

json answer_value(bool comparison, std::int32_t v) { return comparison ? json(v != 0) : json(v); }

json question_json(const question_record& q)
{
    return json{
        {"step", q.step},
        {"kind", q.comparison ? comparison_kind : swap_kind},
        {"asked", q.asked},
        {"expected", answer_value(q.comparison, q.expected)},
        {"given", answer_value(q.comparison, q.given)},
        {"right", q.right},
        {"slip", q.slip.empty() ? json(nullptr) : json(q.slip)},
    };
}

json seed_json(const practice_record& r)
{
    if (const auto* word = std::get_if<std::string>(&r.seed)) {
        return *word;
    }
    if (const auto* number = std::get_if<std::int64_t>(&r.seed)) {
        return *number;
    }
    return nullptr;
}

// The key's value when it has the type wanted; a record with a member
// missing or of another type is no record.
template <typename T>
bool take(const json& object, const char* key, T& out)
{
    const auto at = object.find(key);
    if (at == object.end()) {
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!at->is_string()) {
            return false;
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!at->is_boolean()) {
            return false;
        }
    } else {
        if (!at->is_number_integer()) {
            return false;
        }
    }
    out = at->template get<T>();
    return true;
}

// An answer: TRUE or FALSE for a comparison, an index for a swap.
bool take_answer(const json& object, const char* key, bool comparison, std::int32_t& out)
{
    const auto at = object.find(key);
    if (at == object.end()) {
        return false;
    }
    if (comparison && at->is_boolean()) {
        out = at->get<bool>() ? 1 : 0;
        return true;
    }
    if (!comparison && at->is_number_integer()) {
        out = at->get<std::int32_t>();
        return true;
    }
    return false;
}

bool read_question(const json& j, question_record& q)
{
    std::string kind;
    if (!j.is_object() || !take(j, "step", q.step) || !take(j, "kind", kind) || !take(j, "asked", q.asked) ||
        !take(j, "right", q.right)) {
        return false;
    }
    if (kind != comparison_kind && kind != swap_kind) {
        return false;
    }
    q.comparison = kind == comparison_kind;
    if (!take_answer(j, "expected", q.comparison, q.expected) || !take_answer(j, "given", q.comparison, q.given)) {
        return false;
    }
    const auto slip = j.find("slip");
    if (slip == j.end() || !(slip->is_null() || slip->is_string())) {
        return false;
    }
    q.slip = slip->is_string() ? slip->get<std::string>() : std::string();
    return true;
}

}  // namespace

std::string record_line(const practice_record& r)
{
    json questions = json::array();
    for (const question_record& q : r.questions) {
        questions.push_back(question_json(q));
    }
    const json line{
        {"record", record_mark},  {"name", r.name},         {"time", r.time},         {"version", r.version},
        {"variant", r.variant},   {"language", r.language}, {"values", r.values},     {"seed", seed_json(r)},
        {"questions", questions}, {"right", r.right},       {"answered", r.answered}, {"asked", r.asked},
        {"finished", r.finished}, {"seconds", r.seconds},
    };
    // Bytes that are not UTF-8 (a name typed in Latin-1) are replaced
    // rather than refused: the run is kept whatever it was given.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<practice_record> read_record(std::string_view line)
{
    const json j = json::parse(line.begin(), line.end(), nullptr, false);
    std::string mark;
    if (j.is_discarded() || !j.is_object() || !take(j, "record", mark) || mark != record_mark) {
        return std::nullopt;
    }
    practice_record r;
    if (!take(j, "name", r.name) || !take(j, "time", r.time) || !take(j, "version", r.version) ||
        !take(j, "variant", r.variant) || !take(j, "language", r.language) || !take(j, "right", r.right) ||
        !take(j, "answered", r.answered) || !take(j, "asked", r.asked) || !take(j, "finished", r.finished) ||
        !take(j, "seconds", r.seconds)) {
        return std::nullopt;
    }
    const auto values = j.find("values");
    const auto seed = j.find("seed");
    const auto questions = j.find("questions");
    if (values == j.end() || !values->is_array() || seed == j.end() || questions == j.end() || !questions->is_array()) {
        return std::nullopt;
    }
    for (const json& v : *values) {
        if (!v.is_number_integer()) {
            return std::nullopt;
        }
        r.values.push_back(v.get<std::int32_t>());
    }
    if (seed->is_string()) {
        r.seed = seed->get<std::string>();
    } else if (seed->is_number_integer()) {
        r.seed = seed->get<std::int64_t>();
    } else if (!seed->is_null()) {
        return std::nullopt;
    }
    for (const json& q : *questions) {
        question_record one;
        if (!read_question(q, one)) {
            return std::nullopt;
        }
        r.questions.push_back(std::move(one));
    }
    return r;
}

bool starts_as_record(std::string_view head)
{
    const std::string start = "{\"record\":\"" + std::string(record_mark) + "\"";
    const std::size_t end = head.find('\n');
    if (end == std::string_view::npos) {
        // A single line, cut or whole: its start is enough.
        return head.substr(0, start.size()) == std::string_view(start).substr(0, head.size()) &&
               head.size() >= start.size();
    }
    return read_record(head.substr(0, end)).has_value();
}

std::string utc_time(std::int64_t seconds_since_epoch)
{
    using namespace std::chrono;
    const sys_seconds at{seconds{seconds_since_epoch}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace classroom
