#include "classroom/record.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace classroom {
namespace {

// The record is written by hand rather than with the JSON library, which
// only the summary's reader needs: the web page's learners load the writer
// alone.
void append_hex4(std::string& out, unsigned unit)
{
    char text[16];  // room for any unsigned, so that no build warns of a cut
    std::snprintf(text, sizeof text, "\\u%04x", unit);
    out += text;
}

// The next character of a string taken as UTF-8, as a code point, or none
// where the bytes are no UTF-8; `at` passes what was read, and on a fault
// only the bytes before the one that broke the sequence.
std::optional<char32_t> next_code_point(std::string_view s, std::size_t& at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(at);
    ++at;
    if (lead < 0x80) {
        return lead;
    }
    std::size_t more = 0;
    char32_t c = 0;
    unsigned low = 0x80;
    unsigned high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        more = 1;
        c = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        more = 2;
        c = lead & 0x0fu;
        low = lead == 0xe0 ? 0xa0 : 0x80;   // no overlong form
        high = lead == 0xed ? 0x9f : 0xbf;  // no surrogate
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        more = 3;
        c = lead & 0x07u;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;  // none past U+10FFFF
    } else {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < more; ++k) {
        if (at >= s.size() || byte(at) < low || byte(at) > high) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(at) & 0x3fu);
        ++at;
        low = 0x80;
        high = 0xbf;
    }
    return c;
}

// A JSON string of printable ASCII: every character past ASCII, DEL and
// the controls as escapes, so that the line read on a terminal, in a file
// or said on standard error holds no byte a terminal acts on (a C1
// control's 0x80-0x9F among them). Bytes that are not UTF-8 (a name typed
// in Latin-1) are replaced rather than refused: the run is kept whatever it
// was given.
void append_string(std::string& out, std::string_view s)
{
    out += '"';
    for (std::size_t at = 0; at < s.size();) {
        const std::optional<char32_t> c = next_code_point(s, at);
        if (!c) {
            append_hex4(out, 0xfffd);
            continue;
        }
        switch (*c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (*c >= 0x20 && *c < 0x7f) {
                out += static_cast<char>(*c);
            } else if (*c <= 0xffff) {
                append_hex4(out, *c);
            } else {
                const char32_t v = *c - 0x10000;
                append_hex4(out, 0xd800 + (v >> 10));
                append_hex4(out, 0xdc00 + (v & 0x3ff));
            }
        }
    }
    out += '"';
}

// The members of one object, in the order they are added.
class object_writer {
public:
    explicit object_writer(std::string& out) : out_(out) { out_ += '{'; }
    object_writer& key(std::string_view name)
    {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        append_string(out_, name);
        out_ += ':';
        return *this;
    }
    object_writer& text(std::string_view name, std::string_view value)
    {
        key(name);
        append_string(out_, value);
        return *this;
    }
    object_writer& number(std::string_view name, std::int64_t value)
    {
        key(name);
        out_ += std::to_string(value);
        return *this;
    }
    object_writer& truth(std::string_view name, bool value)
    {
        key(name);
        out_ += value ? "true" : "false";
        return *this;
    }
    void end() { out_ += '}'; }

private:
    std::string& out_;
    bool first_ = true;
};

constexpr std::string_view comparison_kind = "comparison";
constexpr std::string_view swap_kind = "swap";

// With slip_words, the words the learner was shown for the slip too.
void append_question(std::string& out, const question_record& q, const std::string_view* slip_words = nullptr)
{
    object_writer o(out);
    o.number("step", q.step).text("kind", q.comparison ? comparison_kind : swap_kind).text("asked", q.asked);
    // A comparison's answers are TRUE or FALSE, a swap's an index.
    for (const auto& [name, value] : {std::pair{"expected", q.expected}, std::pair{"given", q.given}}) {
        if (q.comparison) {
            o.truth(name, value != 0);
        } else {
            o.number(name, value);
        }
    }
    o.truth("right", q.right);
    if (q.slip.empty()) {
        o.key("slip");
        out += "null";
    } else {
        o.text("slip", q.slip);
    }
    if (slip_words != nullptr) {
        o.text("slip_words", *slip_words);
    }
    o.end();
}

}  // namespace

std::string question_line(const question_record& q, std::string_view slip_words)
{
    std::string out;
    append_question(out, q, &slip_words);
    return out;
}

std::string record_line(const practice_record& r)
{
    std::string out;
    object_writer o(out);
    o.text("record", record_mark).text("name", r.name).text("time", r.time).text("version", r.version);
    o.number("variant", r.variant).text("language", r.language).key("values");
    out += '[';
    for (std::size_t k = 0; k < r.values.size(); ++k) {
        out += (k == 0 ? "" : ",") + std::to_string(r.values[k]);
    }
    out += ']';
    if (const auto* word = std::get_if<std::string>(&r.seed)) {
        o.text("seed", *word);
    } else if (const auto* number = std::get_if<std::int64_t>(&r.seed)) {
        o.number("seed", *number);
    } else {
        o.key("seed");
        out += "null";
    }
    o.key("questions");
    out += '[';
    for (std::size_t k = 0; k < r.questions.size(); ++k) {
        if (k > 0) {
            out += ',';
        }
        append_question(out, r.questions[k]);
    }
    out += ']';
    o.number("right", r.right).number("answered", r.answered).number("asked", r.asked).truth("finished", r.finished);
    o.number("seconds", r.seconds).end();
    return out + "\n";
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
