/*
 * Works out where the cells and bars of a table row stand. One start and one stride serve both the
 * cell positions and the fit test, so the two agree.
 */
#include "selection/table_layout.h"

#include <algorithm>

namespace selection {

int number_width(std::int32_t v)
{
    int count = v < 0 ? 2 : 1;
    // In 64 bits, as -2147483648 has no positive counterpart in 32; it comes to 11 characters.
    for (std::int64_t rest = v < 0 ? -static_cast<std::int64_t>(v) : v; rest >= 10; rest /= 10) {
        ++count;
    }
    return count;
}

int value_width(std::span<const std::int32_t> values)
{
    int widest = 2;
    for (const std::int32_t v : values) {
        widest = std::max(widest, number_width(v));
    }
    return widest;
}

int cell_stride(const table_layout& l) { return l.width + 2 * l.pad + 1; }

int cells_start(const table_layout& l) { return l.margin + (l.label ? label_cols : 0) + 1; }

int row_columns(const table_layout& l, std::int32_t cells) { return cells_start(l) + cells * cell_stride(l); }

cell_columns cell_at(const table_layout& l, std::int32_t slot)
{
    // In the usual layout the start is 11 and the stride 5: slot 1 is 12 to 15 with its bar at 16,
    // slot 2 is 17 to 20.
    const int from = cells_start(l) + (slot - 1) * cell_stride(l) + 1;
    return {from, from + cell_stride(l) - 2};
}

std::optional<table_layout> first_fitting(std::span<const table_layout> layouts, std::int32_t cells, int cols)
{
    for (const table_layout& l : layouts) {
        if (row_columns(l, cells) <= cols) {
            return l;
        }
    }
    return std::nullopt;
}

}  // namespace selection
