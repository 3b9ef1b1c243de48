// One cell of a console's grid, and the rows of a grid: what a recorded run
// keeps, what the viewer draws and what the batch formats write out.
#pragma once

#include <cstdint>
#include <vector>

namespace console {

struct cell {
    std::uint8_t byte = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const cell&, const cell&) = default;
};

// Rows top to bottom, each of cells left to right.
using grid = std::vector<std::vector<cell>>;

}  // namespace console
