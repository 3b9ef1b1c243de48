/*
 * Looks up a variant's words in a language's table: the menu item by the variant's place in
 * `variants`, the extreme and the order by its fields alone.
 */
#include "selection/variant_words.h"

#include <algorithm>
#include <tuple>

namespace selection {

static_assert(std::tuple_size_v<decltype(texts::language::menu_items)> == variants.size(),
              "one menu item a variant in every language");

std::string_view menu_item(const variant& v, const texts::language& words)
{
    // Whole rows are compared, so a copy of a row will do, but v must equal one of them: the place
    // found is the index into the menu items.
    const auto row = std::find_if(variants.begin(), variants.end(), [&](const variant& r) { return r == v; });
    return words.menu_items[static_cast<std::size_t>(row - variants.begin())];
}

std::string_view extreme_word(const variant& v, const texts::language& words)
{
    switch (v.picks) {
    case extreme::maximum: return words.result_maximum;
    case extreme::minimum: return words.result_minimum;
    }
    return {};
}

std::string_view order_word(const variant& v, const texts::language& words)
{
    switch (v.result) {
    case order::ascending: return words.ascending;
    case order::descending: return words.descending;
    }
    return {};
}

}  // namespace selection
