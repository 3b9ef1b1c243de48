#include "texts/language.h"

#include <array>

namespace texts {
namespace {

// A language of the tables' own beside these two is declared here, where it
// takes its place in the list.
const auto languages = std::to_array<const language*>({&indonesian, &english});

}  // namespace

std::span<const language* const> all_languages() { return languages; }

const language* find_language(std::string_view code)
{
    for (const language* l : languages) {
        if (l->code == code) {
            return l;
        }
    }
    return nullptr;
}

}  // namespace texts
