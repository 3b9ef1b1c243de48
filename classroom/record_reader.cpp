// What makes a line a record, over plain values, whichever parser walked
// the line: each member once and of its type, each number within its
// meaning, each text within its length.
#include "classroom/record_reader.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace classroom {
namespace {

// Fills a practice_record from the keys and values a JSON walker hands over, and refuses the line
// at the first that breaks a rule. The walker calls key, then value, number or question_start
// according to the shape it got back, with question_end and end as the objects close. Two bit
// masks, one for the record and one for the question being read, remember which members came.
// Rules that tie members together wait for question_end and end, as JSON members may come in any
// order.
constexpr std::string_view member_names[] = {
    "record",   "name",  "time",     "version", "variant", "language", "values",   "seed",  "questions", "right",
    "answered", "asked", "finished", "seconds", "step",    "kind",     "expected", "given", "slip"};
// The names are looked up by a member's number, so they follow the enum's order; this checks the
// count, not the order.
static_assert(std::size(member_names) == static_cast<std::size_t>(member::other));

constexpr unsigned bit(member m) { return 1U << static_cast<unsigned>(m); }

// The record's own members and a question's.
constexpr unsigned top_members = (1U << (static_cast<unsigned>(member::seconds) + 1)) - 1;
// asked and right belong to both sets: counts at the record's level, a text and a truth value in a
// question. Each level keeps its own mask, so the two uses do not clash.
constexpr unsigned question_members = bit(member::step) | bit(member::kind) | bit(member::asked) |
                                      bit(member::expected) | bit(member::given) | bit(member::right) |
                                      bit(member::slip);

using type = plain_value::type;

// Characters of UTF-8 text: every byte but those that continue one.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool text_within(const plain_value& v, std::size_t most)
{
    return v.is == type::string && characters(v.string) <= most;
}

bool integer_within(const plain_value& v, std::int64_t least, std::int64_t most)
{
    return v.is == type::integer && v.integer >= least && v.integer <= most;
}

bool int32(const plain_value& v) { return integer_within(v, INT32_MIN, INT32_MAX); }

}  // namespace

member member_of(std::string_view key)
{
    // The whole key is compared with the one candidate, so the tests below need only tell the
    // known names apart: "size" picks slip by its length and letters, fails here and becomes
    // other.
    const auto named = [&](member m) { return member_names[static_cast<std::size_t>(m)] == key ? m : member::other; };
    // Told apart by length and a letter, then compared once.
    if (key.size() < 4) {
        return member::other;
    }
    switch (key.size()) {
    case 4:
        switch (key[0]) {
        case 'n': return named(member::name);
        case 't': return named(member::time);
        case 'k': return named(member::kind);
        case 's': return named(key[1] == 'e' ? member::seed : key[1] == 't' ? member::step : member::slip);
        default: return member::other;
        }
    case 5: return named(key[0] == 'r' ? member::right : key[0] == 'a' ? member::asked : member::given);
    case 6: return named(key[0] == 'r' ? member::record : member::values);
    case 7: return named(key[0] == 's' ? member::seconds : key[1] == 'e' ? member::version : member::variant);
    case 8:
        switch (key[0]) {
        case 'l': return named(member::language);
        case 'a': return named(member::answered);
        case 'f': return named(member::finished);
        default: return named(member::expected);
        }
    case 9: return named(member::questions);
    default: return member::other;
    }
}

std::optional<std::string_view> json_of(std::string_view line)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (line.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view json = line.substr(0, mark.size()) == mark ? line.substr(mark.size()) : line;
    // The JSON library skips a mark at the start by itself, so a second one left in place would
    // get through it.
    if (json.substr(0, mark.size()) == mark) {
        return std::nullopt;
    }
    return json;
}

// Values are pushed one by one and so must start empty. The other members need no clearing, since
// end refuses a line that lacks one; old questions stay for question_start to reuse.
record_fields::record_fields(practice_record& into) : r_(into)
{
    r_.values.clear();
    r_.seed = std::monostate{};
}

shape record_fields::key(std::string_view name)
{
    key_ = member_of(name);
    const unsigned known = in_question_ ? question_members : top_members;
    // A member of the other level, such as step beside name, is passed over like an unknown one.
    // It is not marked as seen, so it may come twice.
    if (key_ == member::other || (bit(key_) & known) == 0) {
        return shape::passed_over;
    }
    unsigned& seen = in_question_ ? question_seen_ : seen_;
    if ((seen & bit(key_)) != 0) {
        return shape::refused;  // a member twice: which one counts is no one's guess
    }
    seen |= bit(key_);
    if (in_question_) {
        return shape::plain;
    }
    return key_ == member::values ? shape::numbers : key_ == member::questions ? shape::questions : shape::plain;
}

bool record_fields::value(const plain_value& v) { return in_question_ ? question_value(v) : top_value(v); }

bool record_fields::top_value(const plain_value& v)
{
    const auto text = [&](std::string& field, std::size_t most) {
        if (!text_within(v, most)) {
            return false;
        }
        field.assign(v.string);
        return true;
    };
    const auto count = [&](int& field) {
        if (!integer_within(v, 0, most_questions)) {
            return false;
        }
        field = static_cast<int>(v.integer);
        return true;
    };
    switch (key_) {
    case member::record: return v.is == type::string && v.string == record_mark;
    case member::name: return text(r_.name, longest_name);
    case member::time: return text(r_.time, longest_text);
    case member::version: return text(r_.version, longest_text);
    case member::language: return text(r_.language, longest_text);
    // Stored before it is checked: a refused number may leave a cut value here, so the record
    // counts for nothing once a call has returned false.
    case member::variant: r_.variant = static_cast<int>(v.integer); return integer_within(v, 1, most_variant);
    case member::seed:
        if (v.is == type::null) {
            r_.seed = std::monostate{};
            return true;
        }
        if (v.is == type::integer) {
            r_.seed = v.integer;
            return true;
        }
        // An empty seed word is refused, as is a fraction, which comes as other_number; no seed is
        // written as null.
        if (text_within(v, longest_text) && !v.string.empty()) {
            r_.seed = std::string(v.string);
            return true;
        }
        return false;
    case member::right: return count(r_.right);
    case member::answered: return count(r_.answered);
    case member::asked: return count(r_.asked);
    case member::finished: r_.finished = v.boolean; return v.is == type::boolean;
    case member::seconds: r_.seconds = v.integer; return integer_within(v, 0, most_seconds);
    default: return false;  // values and questions are arrays
    }
}

bool record_fields::number(const plain_value& v)
{
    if (!int32(v) || r_.values.size() >= most_values) {
        return false;
    }
    r_.values.push_back(static_cast<std::int32_t>(v.integer));
    return true;
}

bool record_fields::question_start()
{
    if (questions_ >= static_cast<std::size_t>(most_questions)) {
        return false;
    }
    if (questions_ == r_.questions.size()) {
        r_.questions.emplace_back();
    }
    // Taken after emplace_back, which may move the questions to new storage.
    q_ = &r_.questions[questions_];
    // A reused question still holds an earlier line's contents. expected and given are left alone,
    // since question_end writes both.
    q_->step = 0;
    q_->comparison = true;
    q_->asked.clear();
    q_->right = false;
    q_->slip.clear();
    in_question_ = true;
    question_seen_ = 0;
    return true;
}

bool record_fields::question_value(const plain_value& v)
{
    switch (key_) {
    case member::step: q_->step = static_cast<int>(v.integer); return integer_within(v, 1, INT32_MAX);
    case member::kind:
        q_->comparison = v.string == "comparison";
        return v.is == type::string && (v.string == "comparison" || v.string == "swap");
    case member::asked:
        if (!text_within(v, longest_question)) {
            return false;
        }
        q_->asked.assign(v.string);
        return true;
    case member::expected:
    case member::given:
        // Which an answer must be, TRUE or FALSE or an index, is known once
        // the question's kind is, which may come after it.
        (key_ == member::expected ? expected_ : given_) = {v.is, v.boolean, v.integer, {}};
        return v.is == type::boolean || int32(v);
    case member::right: q_->right = v.boolean; return v.is == type::boolean;
    case member::slip:
        if (v.is == type::null) {
            q_->slip.clear();
            return true;
        }
        if (!text_within(v, longest_text)) {
            return false;
        }
        q_->slip.assign(v.string);
        return true;
    default: return false;
    }
}

bool record_fields::question_end()
{
    in_question_ = false;
    key_ = member::other;
    // Every member must have come, slip too, which may be null but not left out.
    if (question_seen_ != question_members) {
        return false;
    }
    // A comparison takes true or false, stored as 1 or 0, and a swap takes an integer: a swap with
    // expected true is refused.
    const type answer = q_->comparison ? type::boolean : type::integer;
    if (expected_.is != answer || given_.is != answer) {
        return false;
    }
    q_->expected = q_->comparison ? (expected_.boolean ? 1 : 0) : static_cast<std::int32_t>(expected_.integer);
    q_->given = q_->comparison ? (given_.boolean ? 1 : 0) : static_cast<std::int32_t>(given_.integer);
    // Counted only now, so until a question has passed, questions_ is its index.
    ++questions_;
    return true;
}

bool record_fields::end()
{
    // Drops questions left from a longer record read before: after one of five, a record of three
    // keeps the first three.
    r_.questions.resize(questions_);
    // With right 3, answered 4 and asked 5 the record may list up to five questions; a sixth
    // refuses it.
    return seen_ == top_members && r_.right <= r_.answered && r_.answered <= r_.asked &&
           questions_ <= static_cast<std::size_t>(r_.asked);
}

std::optional<practice_record> read_record(std::string_view line)
{
    // A copy with the room after it that the faster parser reads into.
    std::string padded(line);
    // The view below is taken after this, since growing the string may move it, and covers the
    // line without the spaces.
    padded.append(on_demand_padding, ' ');
    practice_record r;
    line_parser parser;
    if (!parser.read(std::string_view(padded.data(), line.size()), r)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace classroom
