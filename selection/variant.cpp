#include "selection/variant.h"

#include <tuple>

namespace selection {

static_assert(std::tuple_size_v<decltype(texts::language::menu_items)> == variants.size(),
              "one menu item a variant in every language");

namespace {

constexpr std::size_t row_of(std::int32_t choice)
{
    for (std::size_t row = 0; row < variants.size(); ++row) {
        if (variants[row].choice == choice) {
            return row;
        }
    }
    return row_of(choice_below_menu);
}

static_assert(row_of(choice_below_menu) < variants.size(), "the choice below the menu is a row of it");

}  // namespace

const variant& variant_of(std::int32_t pilih) { return variants[row_of(pilih)]; }

bool holds(comparison op, std::int32_t left, std::int32_t right)
{
    return op == comparison::greater ? left > right : left < right;
}

char symbol(comparison op) { return op == comparison::greater ? '>' : '<'; }

comparison reversed(comparison op) { return op == comparison::greater ? comparison::less : comparison::greater; }

index_range outer_range(direction loop, std::int32_t n)
{
    if (loop == direction::backward) {
        return {n, 2, -1};
    }
    return {1, n < 2 ? 0 : n - 1, 1};
}

index_range inner_range(direction loop, std::int32_t i, std::int32_t n)
{
    if (loop == direction::backward) {
        return {i - 1, 1, -1};
    }
    return {i + 1, n, 1};
}

bool in_sorted_region(sorted_side side, std::int32_t e, std::int32_t i)
{
    return side == sorted_side::right ? e > i : e < i;
}

cell_span sorted_region(const variant& v, std::int32_t i, std::int32_t n, bool pass_done)
{
    if (v.side == sorted_side::right) {
        return {pass_done ? i : i + 1, n};
    }
    return {1, pass_done ? i : i - 1};
}

std::string_view menu_item(const variant& v, const texts::language& words)
{
    return words.menu_items[row_of(v.choice)];
}

std::string_view extreme_word(const variant& v, const texts::language& words)
{
    return v.picks == extreme::maximum ? words.result_maximum : words.result_minimum;
}

std::string_view order_word(const variant& v, const texts::language& words)
{
    return v.result == order::ascending ? words.ascending : words.descending;
}

}  // namespace selection
