// The screen a whole run should leave, built from the program's rules alone:
// the dialogue, the tables, the trace of either loop direction with its
// marked cells and connectors, and the result.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// PC text attributes the program writes with.
inline constexpr std::uint8_t attr_normal = 0x70;    // black on light grey
inline constexpr std::uint8_t attr_selected = 0x07;  // light grey on black
inline constexpr std::uint8_t attr_sorted = 0x47;    // light grey on red

struct expected_cell {
    char32_t ch = U' ';
    std::uint8_t attr = attr_normal;
    bool operator==(const expected_cell&) const = default;
};

// Readable cells in test failure messages.
void PrintTo(const expected_cell& c, std::ostream* os);

// One line as written, or one row of the window; cells past its end are
// blanks in attr_normal, as the cleared window leaves them.
using expected_line = std::vector<expected_cell>;

// The ANSI colour numbers a PC attribute shows as on the terminal.
struct ansi_colours {
    int fg;
    int bg;
};
ansi_colours ansi_of(std::uint8_t attr);

std::string utf8_of(char32_t ch);
// The line's characters in UTF-8, trailing blanks dropped.
std::string text_of(const expected_line& line);
expected_line ascii_line(std::string_view text, std::uint8_t attr = attr_normal);

// The data a count gives: the first values of the generator's fixed
// sequence, none for a count of 0 or below.
std::vector<int> generated_data(int count);

// The two entries of a run: what stands on the screen after each prompt
// and the number it gives, before the cuts to 12 and 4. With values, those
// are the data (and count is their number); lang "en" gives the English
// texts.
struct run_entries {
    std::string count_echo;
    int count = 0;
    std::string choice_echo;
    int choice = 0;
    std::vector<std::int32_t> values = {};
    std::string lang = "id";
};

// The columns a whole run needs so that no row wraps: 80, or more for
// tables of wide values.
int columns_needed(const run_entries& entries);

// Every line of a run, from the top of the cleared window down to the index
// row of the sorted table, after which the program waits for Enter.
std::vector<expected_line> expected_run(const run_entries& entries);

// The rows lines take in a window `width` columns wide. A byte written into
// the last column moves the cursor to the next row at once, so a line of
// exactly `width` cells is followed by an empty row before its line end
// takes effect.
std::vector<expected_line> wrap_to_rows(const std::vector<expected_line>& lines, int width);

// The rows a run leaves after the final Enter: the run's rows, the row the
// Enter was typed on, and the row the cursor ends on.
std::vector<expected_line> rows_after_final_enter(const std::vector<expected_line>& run_rows);

}  // namespace e2e
