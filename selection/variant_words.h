// A variant's words in a language: its menu item, and the extreme and the
// order its result heading names. Apart from the rows, so that the files
// that read only the rows do not include the language tables.
#pragma once

#include <string_view>

#include "selection/variant.h"
#include "texts/language.h"

namespace selection {

std::string_view menu_item(const variant& v, const texts::language& words);
std::string_view extreme_word(const variant& v, const texts::language& words);
std::string_view order_word(const variant& v, const texts::language& words);

}  // namespace selection
