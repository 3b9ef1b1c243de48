// Steps and checks that several fault tests share: how a run ended, the
// program driven into the middle of its trace with nobody reading, the
// failure report on the terminal, and the final wait seen without reading.
#pragma once

#include "fault_terminal.h"
#include "screen_checks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace faults {

// An exit status, or the signal that ended the process.
struct expected_end {
    bool by_signal = false;
    int value = 0;

    static expected_end exit_with(int code) { return {false, code}; }
    static expected_end killed_by(int sig) { return {true, sig}; }
    std::string describe() const;
};

::testing::AssertionResult ended_as(const e2e::exit_status& actual, const expected_end& expected);

// The keys of a count-12 run are typed at once and nothing is read any
// more: in a small window (2x2 gives some 27 KB, every wrapped row costs a
// line end) the trace is far larger than what a pty holds, so the program
// ends up blocked in write() in its middle. `keys` follow the count line.
::testing::AssertionResult block_in_the_trace(fault_terminal& term, const std::string& keys);

// The failure report on the terminal, starting at `column` of `row`: its
// first two lines in the terminal's default colours with the same address,
// the third line an address too, and the cursor below its empty fourth line.
::testing::AssertionResult report_on_terminal(const pty_terminal& term, int row, int column);

// The program is waiting for the final Enter: the cursor at column 0 right
// below the last rows of `expected` (the result heading and sorted table).
bool at_final_wait(const pty_terminal& term, const std::vector<e2e::expected_line>& expected);

// The rows that `lines` leave in a window `width` by `height`, the
// scrollback included, from the top of the cleared window: as
// e2e::wrap_to_rows gives them, and a row that comes in at the bottom by a
// scroll is blank in the colours in force when it came. A wrap brings a
// row in right after the cell that filled the row above, so in that cell's
// colours (a selected cell's body may end in the last column); a line end
// brings it in black on light grey, as every line end of the program is
// written. Rows that come in blank in other colours are full width.
std::vector<e2e::expected_line> rows_in_window(const std::vector<e2e::expected_line>& lines, int width, int height);

// The rows of a whole run in a window `width` by `height`, up to the row
// the cursor ends on after the final Enter.
std::vector<e2e::expected_line> rows_of_whole_run(const e2e::run_entries& entries, int width, int height);

}  // namespace faults
