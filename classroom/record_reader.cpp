// A line read back as a record with the JSON library's event interface:
// each member straight into its field, no document built in between, so
// that a class's worth of records is summarised in a moment. A member
// missing or of another type, and a line that is no JSON, is no record.
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "classroom/record.h"

namespace classroom {
namespace {

using json = nlohmann::json;

// The members each must have, as bits.
enum top_member : unsigned {
    m_record = 1U << 0,
    m_name = 1U << 1,
    m_time = 1U << 2,
    m_version = 1U << 3,
    m_variant = 1U << 4,
    m_language = 1U << 5,
    m_values = 1U << 6,
    m_seed = 1U << 7,
    m_questions = 1U << 8,
    m_right = 1U << 9,
    m_answered = 1U << 10,
    m_asked = 1U << 11,
    m_finished = 1U << 12,
    m_seconds = 1U << 13,
    all_top = (1U << 14) - 1,
};
enum question_member : unsigned {
    q_step = 1U << 0,
    q_kind = 1U << 1,
    q_asked = 1U << 2,
    q_expected = 1U << 3,
    q_given = 1U << 4,
    q_right = 1U << 5,
    q_slip = 1U << 6,
    all_question = (1U << 7) - 1,
};

// A member's name, known once its key is read, so that each value after
// it is placed without comparing strings.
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
constexpr std::string_view member_names[] = {
    "record",   "name",  "time",     "version", "variant", "language", "values",   "seed",  "questions", "right",
    "answered", "asked", "finished", "seconds", "step",    "kind",     "expected", "given", "slip"};

member member_of(std::string_view key)
{
    for (std::size_t n = 0; n < std::size(member_names); ++n) {
        if (member_names[n] == key) {
            return static_cast<member>(n);
        }
    }
    return member::other;
}

// An answer as it came: TRUE or FALSE, or a number; which is right for
// the question is known once its kind is.
struct answer {
    bool is_boolean = false;
    std::int64_t value = 0;
};

class reader final : public nlohmann::json_sax<json> {
public:
    explicit reader(practice_record& r) : r_(r) {}

    bool whole() const { return done_ && seen_ == all_top; }

    bool null() override
    {
        if (skip_ > 0 || unknown()) {
            return true;
        }
        if (at_ == where::top && key_ == member::seed) {
            return mark(m_seed);
        }
        if (at_ == where::question && key_ == member::slip) {
            q_.slip.clear();
            return mark_question(q_slip);
        }
        return false;
    }

    bool boolean(bool b) override
    {
        if (skip_ > 0 || unknown()) {
            return true;
        }
        if (at_ == where::top && key_ == member::finished) {
            r_.finished = b;
            return mark(m_finished);
        }
        if (at_ == where::question) {
            return question_answer(answer{true, b ? 1 : 0}) || question_right(b);
        }
        return false;
    }

    bool number_integer(number_integer_t v) override { return integer(v); }
    bool number_unsigned(number_unsigned_t v) override
    {
        return v <= static_cast<number_unsigned_t>(INT64_MAX) && integer(static_cast<std::int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return skip_ > 0 || unknown(); }

    bool string(string_t& s) override
    {
        if (skip_ > 0 || unknown()) {
            return true;
        }
        if (at_ == where::top) {
            if (key_ == member::record) {
                return s == record_mark && mark(m_record);
            }
            std::string* field = key_ == member::name       ? &r_.name
                                 : key_ == member::time     ? &r_.time
                                 : key_ == member::version  ? &r_.version
                                 : key_ == member::language ? &r_.language
                                                            : nullptr;
            if (field != nullptr) {
                field->assign(s);
                return mark(key_ == member::name      ? m_name
                            : key_ == member::time    ? m_time
                            : key_ == member::version ? m_version
                                                      : m_language);
            }
            if (key_ == member::seed) {
                r_.seed = s;
                return mark(m_seed);
            }
            return false;
        }
        if (at_ == where::question) {
            if (key_ == member::kind) {
                if (s != "comparison" && s != "swap") {
                    return false;
                }
                q_.comparison = s == "comparison";
                return mark_question(q_kind);
            }
            if (key_ == member::asked) {
                q_.asked.assign(s);
                return mark_question(q_asked);
            }
            if (key_ == member::slip) {
                q_.slip.assign(s);
                return mark_question(q_slip);
            }
        }
        return false;
    }

    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override
    {
        if (skip_ > 0 || (at_ != where::none && unknown())) {
            ++skip_;
            return true;
        }
        if (at_ == where::none) {
            at_ = where::top;
            return true;
        }
        if (at_ == where::questions) {
            at_ = where::question;
            q_ = {};
            q_seen_ = 0;
            return true;
        }
        return false;
    }

    bool key(string_t& k) override
    {
        if (skip_ == 0) {
            key_ = member_of(k);
        }
        return true;
    }

    bool end_object() override
    {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (at_ == where::question) {
            at_ = where::questions;
            return end_question();
        }
        if (at_ == where::top) {
            at_ = where::none;
            done_ = true;
            return true;
        }
        return false;
    }

    bool start_array(std::size_t) override
    {
        if (skip_ > 0 || unknown()) {
            ++skip_;
            return true;
        }
        if (at_ == where::top && key_ == member::values) {
            at_ = where::values;
            return mark(m_values);
        }
        if (at_ == where::top && key_ == member::questions) {
            at_ = where::questions;
            return mark(m_questions);
        }
        return false;
    }

    bool end_array() override
    {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (at_ == where::values || at_ == where::questions) {
            at_ = where::top;
            key_ = member::other;
            return true;
        }
        return false;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    enum class where : std::uint8_t { none, top, values, questions, question };

    // A member this version does not know, at the top or in a question:
    // passed over, whatever it holds.
    bool unknown() const
    {
        if (at_ == where::top) {
            return key_ >= member::step;
        }
        if (at_ == where::question) {
            return key_ != member::step && key_ != member::kind && key_ != member::asked && key_ != member::expected &&
                   key_ != member::given && key_ != member::right && key_ != member::slip;
        }
        return false;
    }

    bool mark(unsigned bit)
    {
        seen_ |= bit;
        return true;
    }
    bool mark_question(unsigned bit)
    {
        q_seen_ |= bit;
        return true;
    }

    static bool fits(std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

    bool integer(std::int64_t v)
    {
        if (skip_ > 0 || unknown()) {
            return true;
        }
        if (at_ == where::values) {
            r_.values.push_back(static_cast<std::int32_t>(v));
            return fits(v);
        }
        if (at_ == where::question) {
            if (key_ == member::step) {
                q_.step = static_cast<int>(v);
                return fits(v) && mark_question(q_step);
            }
            return question_answer(answer{false, v});
        }
        if (at_ != where::top) {
            return false;
        }
        if (key_ == member::seed) {
            r_.seed = v;
            return mark(m_seed);
        }
        if (key_ == member::seconds) {
            r_.seconds = v;
            return mark(m_seconds);
        }
        int* field = key_ == member::variant    ? &r_.variant
                     : key_ == member::right    ? &r_.right
                     : key_ == member::answered ? &r_.answered
                     : key_ == member::asked    ? &r_.asked
                                                : nullptr;
        if (field == nullptr || !fits(v)) {
            return false;
        }
        *field = static_cast<int>(v);
        return mark(key_ == member::variant    ? m_variant
                    : key_ == member::right    ? m_right
                    : key_ == member::answered ? m_answered
                                               : m_asked);
    }

    bool question_answer(answer a)
    {
        if (key_ == member::expected) {
            expected_ = a;
            return mark_question(q_expected);
        }
        if (key_ == member::given) {
            given_ = a;
            return mark_question(q_given);
        }
        return false;
    }
    bool question_right(bool b)
    {
        if (key_ != member::right) {
            return false;
        }
        q_.right = b;
        return mark_question(q_right);
    }

    bool end_question()
    {
        if (q_seen_ != all_question) {
            return false;
        }
        for (const answer* a : {&expected_, &given_}) {
            if (a->is_boolean != q_.comparison || !fits(a->value)) {
                return false;
            }
        }
        q_.expected = static_cast<std::int32_t>(expected_.value);
        q_.given = static_cast<std::int32_t>(given_.value);
        r_.questions.push_back(std::move(q_));
        return true;
    }

    practice_record& r_;
    where at_ = where::none;
    member key_ = member::other;
    unsigned seen_ = 0;
    int skip_ = 0;
    bool done_ = false;
    question_record q_;
    unsigned q_seen_ = 0;
    answer expected_;
    answer given_;
};

}  // namespace

std::optional<practice_record> read_record(std::string_view line)
{
    practice_record r;
    reader events(r);
    if (!json::sax_parse(line.begin(), line.end(), &events) || !events.whole()) {
        return std::nullopt;
    }
    return r;
}

}  // namespace classroom
