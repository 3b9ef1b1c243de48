// The program-wide variables the dialogue and the trace work on. All zero
// at start; D is indexed 1 to 12 (slot 0 is never used).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "selection/variant.h"

namespace tracer {

inline constexpr std::int32_t max_items = 12;

// How the table rows stand: the usual layout, or for wide numbers in a
// narrow window a narrower one, without the blank either side of each
// number and then without the margin before "D = |".
struct table_layout {
    int margin = 6;  // blanks before "D = |"
    int pad = 1;     // blanks either side of a cell's number
    friend bool operator==(const table_layout&, const table_layout&) = default;
};

struct program_state {
    std::array<std::int32_t, max_items + 1> D{};
    std::int32_t n = 0;
    std::int32_t pilih = 0;
    // The row of pilih, set with tanda once the choice is read.
    const selection::variant* variant = nullptr;
    char tanda = 0;
    std::int32_t i = 0;
    std::int32_t k = 0;
    std::int32_t imax = 0;
    std::int32_t j = 0;
    std::int32_t temp = 0;
    // Characters of a cell's number in every table: 2, or the widest value's.
    int width = 2;
    // The layout of the tables being drawn; the connector follows it.
    table_layout layout;
};

extern program_state state;

// Back to the start values, for a second run in the same process.
void reset_state();

// D[1] to D[n], none for n of 0 or below: after the trace, sorted.
std::vector<std::int32_t> sorted_values();

}  // namespace tracer
