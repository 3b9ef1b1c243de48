// The variants of the sort, one row each in `variants`: the menu's choices.
// The tracer runs a row, the viewer and practice mode explain it, the
// command line names it; none of them works a variant's rules out again
// from the choice. A new variant is a row here, its menu item in every
// language's table (the menu's size in texts/language.h, which
// selection/variant_words.cpp checks), and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace selection {

// D[k] against D[imax], strictly: equal values never hold, so among equal
// extremes the one nearest to i stays selected.
enum class comparison : std::uint8_t { greater, less };
// The outer loop: i from n down to 2 (trace_backward), or from 1 up to n-1
// (trace_forward); the inner loop runs k away from i.
enum class direction : std::uint8_t { backward, forward };
// Where the cells the passes have placed stand: left of i, or right of it.
enum class sorted_side : std::uint8_t { left, right };
// What a pass selects, and the order of D[1..n] at the end.
enum class extreme : std::uint8_t { maximum, minimum };
enum class order : std::uint8_t { ascending, descending };

struct variant {
    std::int32_t choice;    // its number in the menu
    std::string_view name;  // the help's words for it, after its number
    direction loop;
    comparison op;
    sorted_side side;
    extreme picks;
    order result;
    friend bool operator==(const variant&, const variant&) = default;
};

// In the menu's order; the language tables' menu items follow it.
inline constexpr std::array<variant, 4> variants{{
    {1, "maximum ascending", direction::backward, comparison::greater, sorted_side::right, extreme::maximum,
     order::ascending},
    {2, "maximum descending", direction::forward, comparison::greater, sorted_side::left, extreme::maximum,
     order::descending},
    {3, "minimum ascending", direction::forward, comparison::less, sorted_side::left, extreme::minimum,
     order::ascending},
    {4, "minimum descending", direction::backward, comparison::less, sorted_side::right, extreme::minimum,
     order::descending},
}};

// The highest choice of the menu: an entry above it is cut to it.
inline constexpr std::int32_t last_choice = variants.back().choice;
// A choice of 0 or below runs as this one: the forward loop with '<',
// which sorts ascending.
inline constexpr std::int32_t choice_below_menu = 3;

// The row of a choice already cut to last_choice.
const variant& variant_of(std::int32_t pilih);

bool holds(comparison op, std::int32_t left, std::int32_t right);
// The operator as the trace prints it: `tanda`.
std::string_view symbol(comparison op);
// The other way round: '<' for '>', the smallest for the largest.
comparison reversed(comparison op);
// Whether two equal values hold: never for the strict comparisons, so
// among equal extremes the one nearest to i stays selected.
bool holds_on_ties(comparison op);

// Indices from first to last, both included, by steps of +1 or -1; empty
// when first is already past last.
struct index_range {
    std::int32_t first;
    std::int32_t last;
    std::int32_t step;
    bool within(std::int32_t e) const { return step > 0 ? e <= last : e >= last; }
};

// The passes for n values: n down to 2, or 1 up to n-1 (empty below 2,
// with no n-1 worked out that could wrap).
index_range outer_range(direction loop, std::int32_t n);
// The comparisons of pass i: i-1 down to 1, or i+1 up to n.
index_range inner_range(direction loop, std::int32_t i, std::int32_t n);

// Whether cell e stands in the sorted region of pass i.
bool in_sorted_region(sorted_side side, std::int32_t e, std::int32_t i);
// The cells the passes before pass i have placed, or with pass i itself
// once it is done: from..to, none when from > to.
struct cell_span {
    std::int32_t from;
    std::int32_t to;
};
cell_span sorted_region(const variant& v, std::int32_t i, std::int32_t n, bool pass_done);

// Their words in a language: selection/variant_words.h.

}  // namespace selection
