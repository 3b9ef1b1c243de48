#include "texts/language.h"

#include <array>

namespace texts {
namespace {

const std::array<const language*, 2> languages{&indonesian, &english};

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
