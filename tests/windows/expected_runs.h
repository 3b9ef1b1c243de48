// What whole runs of the program leave on the console, written out line by
// line from the program's rules, for a count of 3 (data 70, 50, 6) and each
// of the four choices.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace expected {

inline constexpr WORD normal = 0x70;    // black on light grey
inline constexpr WORD selected = 0x07;  // light grey on black
inline constexpr WORD sorted = 0x47;    // light grey on red

// One line as written: its bytes and the attribute of each; the cells
// after its end are blanks in `normal`, as the cleared window leaves them.
struct line {
    std::string text;
    std::vector<WORD> attrs;
};

line plain(std::string_view text);
// A value row of a trace table: one mark for each cell, '.' normal,
// 's' selected, 'r' sorted; the mark colours the cell's four columns
// before its '|'.
line marked(std::string_view text, std::string_view marks);

// Every line of a run with count 3 and the given choice (1 to 4), from the
// top of the cleared window down to the index row of the sorted table.
std::vector<line> full_run(int choice);

// The rows a window of `rows` rows shows at the end of a run whose lines
// are `lines`, after the final Enter: the rows that scrolled out are gone,
// and the two rows under the last line (the one Enter was typed on and the
// one it moved the cursor to) are blank. The cursor ends on the last of them.
std::vector<line> final_window(const std::vector<line>& lines, int rows);
int final_cursor_row(const std::vector<line>& lines, int rows);

}  // namespace expected
