// The trace's colours, as text attributes (bits 0-3 the foreground, 4-6 the
// background, 7 blink, in the PC text-mode palette): what the trace's
// tables are drawn in, the viewer's array row too, and what every export
// reads back as the selected cell and the sorted region.
#pragma once

#include <cstdint>

namespace selection::colour {

inline constexpr std::uint8_t normal = 0x70;    // black on light grey: all normal text
inline constexpr std::uint8_t selected = 0x07;  // light grey on black: the selected cell
inline constexpr std::uint8_t sorted = 0x47;    // light grey on red: the sorted region

constexpr std::uint8_t foreground(std::uint8_t attr) { return attr & 0x0F; }
constexpr std::uint8_t background(std::uint8_t attr) { return (attr >> 4) & 0x07; }
constexpr bool blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

// The colours of a cell of a marked row: the sorted region wins over the
// selected cell, as the trace sets them in that order.
constexpr std::uint8_t of_cell(bool is_selected, bool in_sorted_region)
{
    return in_sorted_region ? sorted : is_selected ? selected : normal;
}

// Whether an attribute read back from a record marks the selected cell or
// the sorted region: by its background, whatever the foreground.
constexpr bool marks_selected(std::uint8_t attr) { return background(attr) == background(selected) && !blinks(attr); }
constexpr bool marks_sorted(std::uint8_t attr) { return background(attr) == background(sorted) && !blinks(attr); }

}  // namespace selection::colour
