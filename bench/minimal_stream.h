// The least a terminal needs for a run's screen and scrollback, counted
// from the rows the emulator holds, and what the program's own stream is
// made of.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "pty_terminal.h"
#include "report_harness.h"

namespace report {

struct minimal_stream {
    std::size_t text = 0;
    std::size_t line_drawing = 0;  // ESC ( 0 and ESC ( B around each run
    std::size_t line_ends = 0;
    std::size_t colours = 0;
    std::size_t colour_changes = 0;
    std::size_t odd_blanks = 0;  // trailing blanks not in the screen's first colours
    std::size_t total() const { return text + line_drawing + line_ends + colours + fixed_cost; }
};

minimal_stream minimal_of(const std::vector<e2e::cell_row>& rows, const terminal_kind& kind);

struct stream_parts {
    std::size_t text = 0, cr = 0, lf = 0, other_controls = 0;
    std::size_t sgr = 0, sgr_bytes = 0, cup = 0, cup_bytes = 0, erase = 0, erase_bytes = 0;
    std::size_t other = 0, other_bytes = 0;
};

stream_parts parts_of(std::string_view s);

}  // namespace report
