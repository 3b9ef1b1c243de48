// What many tests wait for, type after or compare with: the dialogue's
// prompts as the product's table of texts has them, the rows they stand on
// with what was typed, and the data of a count without values (the
// never-seeded generator's fixed sequence).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "selection/variant.h"
#include "texts/language.h"

namespace fixtures {

// The never-seeded generator's values, in order: a count of n takes the
// first n.
inline constexpr std::array<int, 12> generated_values = {70, 50, 6, 77, 37, 12, 94, 75, 81, 58, 75, 47};

inline std::vector<int> generated(std::size_t count)
{
    return {generated_values.begin(), generated_values.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The menu's choices, in its order, from the product's table of variants:
// the one list of them every suite walks.
inline std::vector<int> choices()
{
    std::vector<int> out;
    for (const selection::variant& v : selection::variants) {
        out.push_back(v.choice);
    }
    return out;
}

// The rows (from 0) the dialogue's prompts stand on: three blank rows, then
// the count; a blank, the table's four rows, a blank, the menu's title and
// one row a variant, then the choice.
inline constexpr int count_prompt_row = 3;
inline constexpr int choice_prompt_row =
    count_prompt_row + 1 + 1 + 4 + 1 + 1 + static_cast<int>(selection::variants.size());

// A prompt's row as read back, trailing blanks dropped: the prompt alone
// while it waits (" Jumlah data :"), or with what was typed after it
// (" Jumlah data : 12abc").
inline std::string prompt_row(std::string_view prompt, std::string_view typed)
{
    std::string row = std::string(prompt) + std::string(typed);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

inline std::string count_row(std::string_view typed = {}, const texts::language& l = texts::indonesian)
{
    return prompt_row(l.count_prompt, typed);
}

inline std::string choice_row(std::string_view typed = {}, const texts::language& l = texts::indonesian)
{
    return prompt_row(l.choice_prompt, typed);
}

// The prompts as written, with the blank the entry follows.
inline std::string_view count_prompt(const texts::language& l = texts::indonesian) { return l.count_prompt; }
inline std::string_view choice_prompt(const texts::language& l = texts::indonesian) { return l.choice_prompt; }

// The column (from 0) an entry starts in: right after its prompt.
inline int count_column(const texts::language& l = texts::indonesian)
{
    return static_cast<int>(l.count_prompt.size());
}
inline int choice_column(const texts::language& l = texts::indonesian)
{
    return static_cast<int>(l.choice_prompt.size());
}

}  // namespace fixtures
