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
    // rather than refused: the run is kept whatever it was given. Every
    // character past ASCII is written as an escape, and so is DEL (the
    // library escapes the other controls), so that the line read on a
    // terminal, in a file or said on standard error, holds no byte a
    // terminal acts on (a C1 control's 0x80-0x9F among them).
    std::string out = line.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    for (std::size_t at = out.find('\x7f'); at != std::string::npos; at = out.find('\x7f', at)) {
        out.replace(at, 1, "\\u007f");
    }
    return out + "\n";
}

bool starts_as_record(std::string_view head)
{
    const std::string start = "{\"record\":\"" + std::string(record_mark) + "\"";
    const auto begins_as_record = [&](std::string_view line) { return line.substr(0, start.size()) == start; };
    const std::size_t end = head.find('\n');
    if (end == std::string_view::npos) {
        // A single line, cut or whole: its start is enough.
        return begins_as_record(head);
    }
    if (read_record(head.substr(0, end))) {
        return true;
    }
    // The file's one record cut by a full disk, its line end mended by the
    // record after it: the line that follows decides, whole or, as the
    // last, cut.
    if (!begins_as_record(head.substr(0, end))) {
        return false;
    }
    const std::string_view rest = head.substr(end + 1);
    const std::size_t next = rest.find('\n');
    return next == std::string_view::npos ? begins_as_record(rest) : read_record(rest.substr(0, next)).has_value();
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
