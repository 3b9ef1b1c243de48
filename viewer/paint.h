// The viewer's frames drawn with the fewest cells: when the trace's rows
// have moved up or down, the console scrolls them first, and only the cells
// that still differ are written.
#pragma once

#include <cstdint>
#include <optional>

#include "console/backend.h"
#include "viewer/view.h"

namespace viewer {

// Rows top to bottom (0-based) move up by `by` rows (down when negative);
// the rows that come in are blanks in attr.
struct row_shift {
    int top = 0;
    int bottom = 0;
    int by = 0;
    std::uint8_t attr = 0x07;

    friend bool operator==(const row_shift&, const row_shift&) = default;
};

// The shift of shown's rows after which the fewest cells differ from next,
// when it saves more than the scroll costs; frames of one size.
std::optional<row_shift> best_shift(const frame& next, const frame& shown);

// `shown` as the console shows it after the shift.
void apply(const row_shift& s, frame& shown);

// Sets the cells of `next` that differ from `shown` (all of them when the
// sizes differ), after the best shift where the console can scroll, puts
// the cursor at the bottom left, and keeps `next` as what is shown.
void paint(console::backend& screen, const frame& next, frame& shown);

}  // namespace viewer
