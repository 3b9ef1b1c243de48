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
// The step viewer's D[k] at a comparison.
inline constexpr std::uint8_t attr_compared_k = 0x1F;  // white on blue
// The step viewer's: its marker, and its status and key lines.
inline constexpr std::uint8_t attr_marker = 0x74;  // red on light grey
inline constexpr std::uint8_t attr_status = 0x1F;  // bright white on blue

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

// The colour numbers a PC attribute shows as on the terminal: 0-7, or 8-15
// for a bright foreground (bit 3) or background (bit 7).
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
// --data=random --seed=WORD for a word: the word's 64-bit FNV-1a hash as
// the seed, then each value the next splitmix64 number modulo 99, as the
// manual page states them.
std::vector<std::int32_t> seed_word_data(std::string_view word, int count);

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
    // The window's columns, when narrower than columns_needed(): tables of
    // numbers wider than 2 then narrow to fit it.
    int cols = 0;
};

// The columns a whole run needs so that no row wraps: 80, or more for
// tables of wide values.
int columns_needed(const run_entries& entries);

// Every line of a run, from the top of the cleared window down to the index
// row of the sorted table, after which the program waits for Enter.
std::vector<expected_line> expected_run(const run_entries& entries);

// The steps of the step viewer: a pass's start (its heading, imax set, the
// inner loop's lines), one comparison line, one swap (the two tables and the
// connector), a pass's end, the result (its heading and table).
struct expected_step {
    std::size_t first_line = 0;  // into expected_run()'s lines
    std::size_t last_line = 0;   // the step's last line that is not empty
    // The pseudo-code line it stands at, 0 to 4 from the outer loop down
    // (outer loop, imax = i, inner loop, comparison, swap); -1 for none.
    int code_row = -1;
    std::string values;  // "i = 3   k = 2   imax = 2"; empty for the result
    // Made up to and including the step; a swap counts when imax is not i.
    int comparisons = 0;
    int swaps = 0;
    // The array as the step shows it (a swap and a pass's end: with the
    // swap done), the pointers it shows (0: none), the cells in their final
    // place and the selected one; the step in words with its values.
    std::vector<int> d = {};
    int i = 0;
    int k = 0;
    int imax = 0;
    int sorted_from = 1;
    int sorted_to = 0;
    int selected = 0;
    std::string words = {};
    // At a comparison, the imax D[k] is compared with; the two cells the
    // pass's swap exchanges (when they differ), at the step before it and
    // at the swap, which shows them exchanged.
    int compared = 0;
    int swap_i = 0;
    int swap_imax = 0;
    bool swapped = false;
};
std::vector<expected_step> expected_steps(const run_entries& entries);

// The key line the viewer shows: stepping by hand, or with --delay while
// the steps play or are paused.
enum class viewer_keys { stepping, playing, paused };

// The window of the step viewer at a step (from 0), cols x rows, not
// scrolled back: the run's lines up to the step's last one at the bottom of
// the trace's rows, one column to the right, a marker beside the step's
// lines, a row wider than the window cut with a mark; with 120 columns or
// more (for a run of 80) the pane of pseudo-code, the step's line
// highlighted, the step's values, its words and the array with its
// pointers; with no pane those above the status line; the status line
// (with the delay the steps play at) and the key line. Below 40x10, its
// message wrapped to the window. Panned by `pan` columns (as far as the
// widest row allows), a row that goes on to the left has a mark there too;
// scrolled back by `pages_back` windows of the trace's rows (Page Up), as
// far as the run's first row.
std::vector<expected_line> expected_viewer(const run_entries& entries, std::size_t step, int cols, int rows,
                                           viewer_keys keys = viewer_keys::stepping, int delay_ms = 0, int pan = 0,
                                           int pages_back = 0);

// A key line as the viewer and practice mode show it in `cols` columns:
// the keys, the help's key last, whole keys left out from the right where
// the window is too narrow.
std::string expected_key_line(std::string_view keys, std::string_view help, int cols);

// The array of a step as the viewer draws it in `width` columns: its value
// rows, each with the marker rows under it, and how many rows the most
// crowded step of the run needs.
std::vector<expected_line> expected_array_rows(const expected_step& s, int width);

// Practice mode (--quiz) asks before each comparison and each swap: the
// questions of a run, n(n-1)/2 + n-1 for a count of n of 2 or more.
int expected_questions(const run_entries& entries);

// The line practice mode adds at the final wait, after the run's last line:
// right of asked, and how many of the run's questions were not answered.
expected_line expected_score_line(const run_entries& entries, int right, int asked);

// A row of practice's review as the window shows it `width` columns wide:
// broken at the last blank within width - 1 columns (20 at least), each
// line after the first indented two more than the row.
std::vector<std::string> review_lines(std::string_view row, int width);

// The rows lines take in a window `width` columns wide. A byte written into
// the last column moves the cursor to the next row at once, so a line of
// exactly `width` cells is followed by an empty row before its line end
// takes effect.
std::vector<expected_line> wrap_to_rows(const std::vector<expected_line>& lines, int width);

// The rows a run leaves after the final Enter: the run's rows, the row the
// Enter was typed on, and the row the cursor ends on.
std::vector<expected_line> rows_after_final_enter(const std::vector<expected_line>& run_rows);

}  // namespace e2e
