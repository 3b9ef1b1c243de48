/*
 * Builds the lists of names shown to users straight from the tables that hold them, so a new table
 * entry appears without a change here. Some functions return bare names in table order; the others
 * make help text, adding notes in brackets and, for languages, formats and kinds, joining the
 * items through either.
 */
#include "cli/lists.h"

#include "selection/variant.h"
#include "texts/language.h"

namespace cli {
namespace {

std::string with_note(std::string_view name, std::string_view note)
{
    return note.empty() ? std::string(name) : std::string(name) + " (" + std::string(note) + ")";
}

template <typename Table>
std::vector<std::string> names_of(const Table& table)
{
    std::vector<std::string> names;
    for (const auto& entry : table) {
        // emplace_back is needed because a string is built from a string_view only explicitly.
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace

std::string either(const std::vector<std::string>& names)
{
    std::string out;
    for (std::size_t at = 0; at < names.size(); ++at) {
        // The first item is tested before the last, so a single name gets no "or". Two give "a or
        // b", three give "a, b or c", and an empty list gives an empty string.
        out += at == 0 ? "" : at + 1 == names.size() ? " or " : ", ";
        out += names[at];
    }
    return out;
}

std::vector<std::string> language_codes()
{
    std::vector<std::string> codes;
    for (const texts::language* l : texts::all_languages()) {
        codes.emplace_back(l->code);
    }
    return codes;
}

std::vector<std::string> format_names() { return names_of(formats); }

std::vector<std::string> format_names(format_use use, bool can)
{
    std::vector<std::string> names;
    for (const format_name& f : formats) {
        // The caller picks which flag of the format is read; with can false the list holds the
        // formats that lack it.
        if (f.*use == can) {
            names.emplace_back(f.name);
        }
    }
    return names;
}

std::vector<std::string> kind_names() { return names_of(data_kinds); }

std::vector<std::string> choice_numbers()
{
    std::vector<std::string> numbers;
    for (const selection::variant& v : selection::variants) {
        numbers.push_back(std::to_string(v.choice));
    }
    return numbers;
}

std::string languages_in_words()
{
    std::vector<std::string> words;
    for (const texts::language* l : texts::all_languages()) {
        // Read before the push, so the default's note goes to the first language in the table;
        // reordering the table moves it.
        const bool first = words.empty();
        words.push_back(with_note(l->code, std::string(l->name) + (first ? ", the default" : "")));
    }
    return either(words);
}

std::string formats_in_words()
{
    std::vector<std::string> words;
    for (const format_name& f : formats) {
        if (f.run) {
            words.push_back(with_note(f.name, f.note));
        }
    }
    const std::vector<std::string> summary_only = format_names(&format_name::run, false);
    // Formats without the run flag follow in their own brackets, as in "(csv: --summary)"; when
    // there are none, the brackets go too.
    return either(words) + (summary_only.empty() ? "" : " (" + either(summary_only) + ": --summary)");
}

std::string kinds_in_words()
{
    std::vector<std::string> words;
    for (const kind_name& k : data_kinds) {
        words.push_back(with_note(k.name, k.note));
    }
    return either(words);
}

std::string choices_in_words()
{
    std::string out;
    for (const selection::variant& v : selection::variants) {
        // Each item adds at least a number and a space, so out is empty only before the first,
        // which gets no comma.
        out += (out.empty() ? "" : ", ") + std::to_string(v.choice) + " " + std::string(v.name);
    }
    return out;
}

std::string delay_limits() { return std::to_string(least_delay_ms) + " to " + std::to_string(most_delay_ms); }

}  // namespace cli
