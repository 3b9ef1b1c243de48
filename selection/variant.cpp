/*
 * Turns a menu choice into its row of `variants`, and works out from a row's fields what a pass
 * compares, which indices it runs over and which cells are already placed. The functions keep no
 * state. An empty range or span stands for nothing to do, as with the passes when n is below 2.
 */
#include "selection/variant.h"

namespace selection {

namespace {

constexpr std::size_t row_of(std::int32_t choice)
{
    for (std::size_t row = 0; row < variants.size(); ++row) {
        if (variants[row].choice == choice) {
            return row;
        }
    }
    // Ends because 3 has a row. A choice without one comes here: 0, but also an uncut 9, which
    // runs as 3 and not as 4.
    return row_of(choice_below_menu);
}

static_assert(row_of(choice_below_menu) < variants.size(), "the choice below the menu is a row of it");

}  // namespace

const variant& variant_of(std::int32_t pilih) { return variants[row_of(pilih)]; }

// Every rule keyed on a row's fields is a switch without a default, so a
// new enumerator is refused by the compiler until each rule has its case.
bool holds(comparison op, std::int32_t left, std::int32_t right)
{
    switch (op) {
    case comparison::greater: return left > right;
    case comparison::less: return left < right;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

std::string_view symbol(comparison op)
{
    switch (op) {
    case comparison::greater: return ">";
    case comparison::less: return "<";
    }
    return {};
}

comparison reversed(comparison op)
{
    switch (op) {
    case comparison::greater: return comparison::less;
    case comparison::less: return comparison::greater;
    }
    return op;
}

bool holds_on_ties(comparison op)
{
    switch (op) {
    case comparison::greater:
    case comparison::less: return false;
    }
    return false;
}

index_range outer_range(direction loop, std::int32_t n)
{
    switch (loop) {
    // With n = 1 this starts past its end, 1 down to 2, and so is empty.
    case direction::backward: return {n, 2, -1};
    case direction::forward: return {1, n < 2 ? 0 : n - 1, 1};
    }
    return {1, 0, 1};
}

index_range inner_range(direction loop, std::int32_t i, std::int32_t n)
{
    switch (loop) {
    case direction::backward: return {i - 1, 1, -1};
    case direction::forward: return {i + 1, n, 1};
    }
    return {1, 0, 1};
}

bool in_sorted_region(sorted_side side, std::int32_t e, std::int32_t i)
{
    switch (side) {
    case sorted_side::right: return e > i;
    case sorted_side::left: return e < i;
    }
    return false;
}

cell_span sorted_region(const variant& v, std::int32_t i, std::int32_t n, bool pass_done)
{
    switch (v.side) {
    // With n = 5 and i = 4 this is 5..5 before the pass and 4..5 once it is done; at i = 5 before
    // the pass it is 6..5, no cells.
    case sorted_side::right: return {pass_done ? i : i + 1, n};
    case sorted_side::left: return {1, pass_done ? i : i - 1};
    }
    return {1, 0};
}

}  // namespace selection
