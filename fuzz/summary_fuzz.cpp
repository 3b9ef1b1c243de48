// A record file read into the class summary, and the summary written as
// text and CSV in every language and as the page: nothing may crash, the
// text and the CSV hold no byte that acts on a terminal, the reader's two
// parsers read every line alike, and every line read as a record is one
// that classroom's writer writes back to the same record, which the reader
// then reads as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "classroom/record.h"
#include "classroom/record_reader.h"
#include "classroom/record_stream.h"
#include "classroom/summary.h"
#include "documents/summary_page.h"
#include "tests/support/terminal_bytes.h"
#include "texts/language.h"

namespace {

bool same(const classroom::question_record& a, const classroom::question_record& b)
{
    return a.step == b.step && a.comparison == b.comparison && a.asked == b.asked && a.expected == b.expected &&
           a.given == b.given && a.right == b.right && a.slip == b.slip;
}

bool same(const classroom::practice_record& a, const classroom::practice_record& b)
{
    if (a.questions.size() != b.questions.size()) {
        return false;
    }
    for (std::size_t q = 0; q < a.questions.size(); ++q) {
        if (!same(a.questions[q], b.questions[q])) {
            return false;
        }
    }
    return a.name == b.name && a.time == b.time && a.version == b.version && a.variant == b.variant &&
           a.language == b.language && a.values == b.values && a.seed == b.seed && a.right == b.right &&
           a.answered == b.answered && a.asked == b.asked && a.finished == b.finished && a.seconds == b.seconds;
}

using fixtures::acts_on_a_terminal;

// The writer and the reader agree on a record read from the input, and
// the reader's two parsers on every line.
void check_round_trip(std::string_view line)
{
    const auto read = classroom::read_record(line);
    const auto by_events = classroom::read_record_events(line);
    if (by_events.has_value() != read.has_value() || (read && !same(*by_events, *read))) {
        std::abort();
    }
    if (classroom::has_on_demand()) {
        std::string padded(line);
        padded.append(classroom::on_demand_padding, ' ');
        const auto fast = classroom::read_record_on_demand(std::string_view(padded).substr(0, line.size()));
        if (fast.has_value() != by_events.has_value() || (fast && !same(*fast, *by_events))) {
            std::abort();
        }
    }
    if (!read) {
        return;
    }
    const std::string written = classroom::record_line(*read);
    const auto again = classroom::read_record(std::string_view(written).substr(0, written.size() - 1));
    if (!again || !same(*read, *again) || classroom::record_line(*again) != written) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        check_round_trip(text.substr(at, end - at));
        at = end + 1;
    }
    classroom::summary_builder builder;
    // One thread, so that a finding comes back with the same input.
    classroom::read_records(text, "class.jsonl", builder, {.threads = 1});
    const classroom::class_summary s = builder.result();
    if (acts_on_a_terminal(classroom::summary_csv(s))) {
        std::abort();
    }
    for (const texts::language* l : texts::all_languages()) {
        if (acts_on_a_terminal(classroom::summary_text(s, *l))) {
            std::abort();
        }
        const std::string page = documents::summary_page(s, *l);
        if (page.find("<script") != std::string::npos) {
            std::abort();
        }
    }
    return 0;
}
