// A line read as a record with the JSON library's event interface: each
// value handed to the record's rules as it comes, no document built in
// between. The parser of the builds without simdjson (the web edition,
// Windows), and the one the tests hold the faster parser to.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "classroom/record_reader.h"

namespace classroom {
namespace {

using json = nlohmann::json;
using type = plain_value::type;

// Tracks where in the line's JSON the parser stands and passes values on to record_fields, whose
// refusal ends the parse. at_ names the enclosing object or array, next_ holds what the last key
// allows after it, and passing_ counts the levels open inside a passed-over member. depth_ counts
// open levels, passed over or not. read_events runs one of these over a line.
class events final : public nlohmann::json_sax<json> {
public:
    explicit events(record_fields& fields) : fields_(fields) {}

    bool whole() const { return done_; }

    bool null() override { return plain({}); }
    bool boolean(bool b) override { return plain({type::boolean, b, 0, {}}); }
    bool number_integer(number_integer_t v) override { return plain({type::integer, false, v, {}}); }
    // The library gives a number without a minus sign as unsigned; one past INT64_MAX would not
    // fit the signed field.
    bool number_unsigned(number_unsigned_t v) override
    {
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) {
            return plain({type::other_number, false, 0, {}});
        }
        return plain({type::integer, false, static_cast<std::int64_t>(v), {}});
    }
    bool number_float(number_float_t, const string_t&) override { return plain({type::other_number, false, 0, {}}); }
    // The view is into the parser's own string, so the rules copy what they keep.
    bool string(string_t& s) override { return plain({type::string, false, 0, s}); }
    bool binary(binary_t&) override { return false; }

    bool key(string_t& k) override
    {
        // Keys inside a passed-over member are not the record's: a name in there must not count as
        // the record's name given twice.
        if (passing_ == 0) {
            next_ = fields_.key(k);
        }
        return next_ != shape::refused;
    }

    bool start_object(std::size_t) override
    {
        if (!deeper()) {
            return false;
        }
        // Between questions next_ is left from the last question's final key. If that key was
        // unknown, it says passed_over though the next object is a question, so where::questions
        // is kept out of the test.
        if (passing_ > 0 || (at_ != where::none && at_ != where::questions && next_ == shape::passed_over)) {
            ++passing_;
            return true;
        }
        if (at_ == where::none) {
            at_ = where::top;
            return true;
        }
        if (at_ == where::questions) {
            at_ = where::question;
            return fields_.question_start();
        }
        return false;
    }

    bool end_object() override
    {
        --depth_;
        if (passing_ > 0) {
            --passing_;
            return true;
        }
        if (at_ == where::question) {
            at_ = where::questions;
            return fields_.question_end();
        }
        at_ = where::none;
        // Says that the outer object closed, not that its members hold; the answer of end goes
        // back through the parser.
        done_ = true;
        return fields_.end();
    }

    bool start_array(std::size_t) override
    {
        if (!deeper()) {
            return false;
        }
        if (passing_ > 0 || ((at_ == where::top || at_ == where::question) && next_ == shape::passed_over)) {
            ++passing_;
            return true;
        }
        if (at_ == where::top && next_ == shape::numbers) {
            at_ = where::values;
            return true;
        }
        if (at_ == where::top && next_ == shape::questions) {
            at_ = where::questions;
            return true;
        }
        return false;
    }

    bool end_array() override
    {
        --depth_;
        if (passing_ > 0) {
            --passing_;
            return true;
        }
        // Both arrays that are entered open at the record's level, so that is where closing one
        // leads.
        at_ = where::top;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    enum class where : std::uint8_t { none, top, values, questions, question };

    // The record makes it 1, so the thirty-second level still passes and the next stops the parse,
    // within passed-over members too.
    bool deeper() { return ++depth_ <= deepest_member; }

    bool plain(const plain_value& v)
    {
        if (passing_ > 0) {
            return true;
        }
        switch (at_) {
        case where::values: return fields_.number(v);
        case where::top:
        case where::question:
            if (next_ == shape::passed_over) {
                return true;
            }
            // A plain value where an array was due, as in "values": 5, is refused here.
            return next_ == shape::plain && fields_.value(v);
        default: return false;  // no object around it, or a question that is none
        }
    }

    record_fields& fields_;
    where at_ = where::none;
    shape next_ = shape::refused;
    int depth_ = 0;
    int passing_ = 0;  // how deep inside a member passed over
    bool done_ = false;
};

}  // namespace

bool read_events(std::string_view line, practice_record& into)
{
    const std::optional<std::string_view> text = json_of(line);
    if (!text) {
        return false;
    }
    record_fields fields(into);
    events walk(fields);
    // sax_parse also refuses anything but white space after the object. On false, into may hold
    // part of the line.
    return json::sax_parse(text->begin(), text->end(), &walk) && walk.whole();
}

std::optional<practice_record> read_record_events(std::string_view line)
{
    practice_record r;
    if (!read_events(line, r)) {
        return std::nullopt;
    }
    return r;
}

#ifndef SELTRACE_ON_DEMAND
// Nothing is kept between lines here, so state_ stays null; the type is still defined, as
// unique_ptr's destructor needs it complete.
struct line_parser::state {};
line_parser::line_parser() = default;
line_parser::~line_parser() = default;
bool line_parser::read(std::string_view line, practice_record& into) { return read_events(line, into); }

bool has_on_demand() { return false; }
std::optional<practice_record> read_record_on_demand(std::string_view) { return std::nullopt; }
#endif

}  // namespace classroom
