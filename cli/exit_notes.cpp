#include "cli/exit_notes.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "cli/quote.h"
#include "stream/cp437.h"

namespace cli {
namespace {

// Written out at exit, when the run object is gone.
std::optional<std::uint64_t> seed_to_name;
stream::charset messages_set = stream::charset::utf8;
std::string record_to_say;

// Digits alone, after an optional sign: a whole number, only too large.
bool decimal_digits(std::string_view word)
{
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        word.remove_prefix(1);
    }
    return !word.empty() && word.find_first_not_of("0123456789") == std::string_view::npos;
}

void write_notes()
{
    std::string notes;
    if (const auto failed = console::entry_failure()) {
        notes += failed_entry_line(*failed, messages_set);
    }
    if (seed_to_name) {
        notes += seed_line(*seed_to_name);
    }
    notes += record_to_say;
    std::fputs(notes.c_str(), stderr);
    std::fflush(stderr);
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
    static bool registered = false;
    seed_to_name = chosen_seed;
    messages_set = messages;
    if (!registered) {
        registered = true;
        std::atexit(write_notes);
    }
}

void note_record_at_exit(std::string lines) { record_to_say = std::move(lines); }

}  // namespace cli
