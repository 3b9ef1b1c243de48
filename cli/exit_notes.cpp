#include "cli/exit_notes.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/quote.h"
#include "console/layer_state.h"
#include "stream/cp437.h"

namespace cli {
namespace {

// Digits alone, after an optional sign: a whole number, only too large.
bool decimal_digits(std::string_view word)
{
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        word.remove_prefix(1);
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

// What standard error gets at exit, when the run object is gone: kept in
// the layer's exit duties, which call it.
struct notes {
    std::optional<std::uint64_t> seed;
    stream::charset messages = stream::charset::utf8;
    std::string record;

    void operator()() const
    {
        std::string lines;
        if (const auto failed = console::entry_failure()) {
            lines += failed_entry_line(*failed, messages);
        }
        if (seed) {
            lines += seed_line(*seed);
        }
        lines += record;
        std::fputs(lines.c_str(), stderr);
        std::fflush(stderr);
    }
};

// The notes the layer holds, set up at their first use.
notes& held_notes()
{
    if (console::notes_at_exit().target<notes>() == nullptr) {
        console::notes_at_exit(notes{});
    }
    return *console::notes_at_exit().target<notes>();
}

}  // namespace

std::string failed_entry_line(const console::failed_entry& f, stream::charset messages)
{
    const std::string_view status = " (exit status 106)\n";
    if (!f.word) {
        return "seltrace: the keys ran out before a whole number was entered" + std::string(status);
    }
    const std::string what =
        decimal_digits(*f.word) ? "a whole number from -2147483648 to 2147483647" : "a whole number";
    return "seltrace: '" + quoted(stream::console_utf8(*f.word, stream::controls::kept), messages) + "' is not " +
           what + std::string(status);
}

std::string seed_line(std::uint64_t seed)
{
    return "seltrace: random data; repeat with --seed=" + std::to_string(seed) + "\n";
}

void note_at_exit(std::optional<std::uint64_t> chosen_seed, stream::charset messages)
{
    notes& n = held_notes();
    n.seed = chosen_seed;
    n.messages = messages;
}

void note_record_at_exit(std::string lines) { held_notes().record = std::move(lines); }

}  // namespace cli
