/*
 * Works out the fewest bytes that draw a run's rows, and sorts the bytes of a real stream by kind,
 * so that the two can be compared. The minimum comes from one walk over the cells in reading
 * order, with the colours and the line-drawing state in force carried from row to row; a cost is
 * added only where a cell changes them. The split of a real stream is a separate single pass that
 * needs none of that state.
 */
#include "minimal_stream.h"

#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stream/utf8.h"

namespace report {
namespace {

// Right for 0 to 999, which covers colour values of 0 to 255.
int digits(int v) { return v >= 100 ? 3 : v >= 10 ? 2 : 1; }

// Length of the SGR parameter that sets one colour: 30-37 or 90-97, 40-47
// or 100-107, 39 or 49, 38;5;n, 38;2;r;g;b.
std::size_t colour_parameter_length(const e2e::colour& c, bool foreground)
{
    switch (c.what) {
    case e2e::colour::kind::default_colour: return 2;
    case e2e::colour::kind::indexed:
        if (c.index < 8) return 2;
        if (c.index < 16) return foreground ? 2 : 3;
        // The 5 is "38;5;" or "48;5;": index 208 takes 5 + 3 = 8 bytes.
        return static_cast<std::size_t>(5 + digits(c.index));
    case e2e::colour::kind::rgb: break;
    }
    // Here the 5 is "38;2;" or "48;2;", and each 1 a semicolon: 255, 128, 0 takes 5 + 3 + 1 + 3 +
    // 1 + 1 = 14.
    return static_cast<std::size_t>(5 + digits(c.red) + 1 + digits(c.green) + 1 + digits(c.blue));
}

// ESC [ fg ; bg m with only the parts that change.
std::size_t sgr_length(const e2e::colour& fg_from, const e2e::colour& bg_from, const e2e::colour& fg_to,
                       const e2e::colour& bg_to)
{
    const bool fg = !(fg_from == fg_to);
    const bool bg = !(bg_from == bg_to);
    std::size_t params = 0;
    if (fg) params += colour_parameter_length(fg_to, true);
    if (bg) params += colour_parameter_length(bg_to, false);
    if (fg && bg) ++params;
    // The 3 is ESC, [ and m. With no change the result would still be 3, so change_to() returns
    // early in that case.
    return 3 + params;
}

// Gives 0 unless the whole string is a single UTF-8 sequence, so a cell holding several code
// points is not taken for a line-drawing character.
char32_t code_point_of(const std::string& utf8)
{
    if (utf8.size() == 1) return static_cast<unsigned char>(utf8[0]);
    char32_t code = 0;
    return stream::utf8_sequence(utf8, code) == utf8.size() ? code : 0;
}

}  // namespace

minimal_stream minimal_of(const std::vector<e2e::cell_row>& rows, const terminal_kind& kind)
{
    const e2e::colour first_fg = e2e::colour::indexed(0);
    const e2e::colour first_bg = e2e::colour::indexed(7);
    minimal_stream m;
    e2e::colour fg = first_fg;
    e2e::colour bg = first_bg;
    // Kept outside the row loop, so a run that goes on across a line end is charged once.
    bool in_line_drawing = false;
    auto change_to = [&](const e2e::colour& f, const e2e::colour& b) {
        if (f == fg && b == bg) return;
        m.colours += sgr_length(fg, bg, f, b);
        ++m.colour_changes;
        fg = f;
        bg = b;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (r > 0) {
            if (kind.erases_in_background) change_to(first_fg, first_bg);
            m.line_ends += 2;
        }
        std::size_t trimmed = row.size();
        while (trimmed > 0 && row[trimmed - 1].text == " ") --trimmed;
        // A 62-character line in an 80-cell row costs 62 cells where erasing fills in the
        // background, and 80 where it does not.
        const std::size_t end = kind.erases_in_background ? trimmed : row.size();
        for (std::size_t c = 0; c < end; ++c) {
            change_to(row[c].fg, row[c].bg);
            if (kind.utf8) {
                m.text += row[c].text.size();
                continue;
            }
            m.text += 1;
            const bool drawing = row[c].text.size() > 1 && stream::line_drawing_letter(code_point_of(row[c].text));
            // Both switches, 3 bytes each, are charged when a run begins: five such cells in a row
            // cost 5 + 6 = 11.
            if (drawing && !in_line_drawing) m.line_drawing += 6;
            in_line_drawing = drawing;
        }
        // These only feed a figure for the report; they add nothing to total().
        for (std::size_t c = trimmed; c < row.size(); ++c)
            if (!(row[c].bg == first_bg)) ++m.odd_blanks;
    }
    return m;
}

stream_parts parts_of(std::string_view s)
{
    stream_parts p;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Only ESC [ is taken as a sequence. Another ESC counts as a control, and the printable
        // bytes after it as text.
        if (b == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x40) ++j;  // parameters, intermediates
            // For ESC [ 3 7 m, j stops at offset 4 and the length is 5. In a sequence cut off by
            // the end of the stream j equals the size, so the length is clamped and the bytes go
            // to other.
            const std::size_t len = std::min(j + 1, s.size()) - i;
            const char final_byte = j < s.size() ? s[j] : '?';
            if (final_byte == 'm') {
                ++p.sgr;
                p.sgr_bytes += len;
            } else if (final_byte == 'H') {
                ++p.cup;
                p.cup_bytes += len;
            } else if (final_byte == 'J') {
                ++p.erase;
                p.erase_bytes += len;
            } else {
                ++p.other;
                p.other_bytes += len;
            }
            i += len;
            continue;
        }
        // Bytes are counted here, not characters: a two-byte UTF-8 letter adds 2 to text.
        if (b == '\r')
            ++p.cr;
        else if (b == '\n')
            ++p.lf;
        else if (b < 0x20 || b == 0x7f)
            ++p.other_controls;
        else
            ++p.text;
        ++i;
    }
    return p;
}

}  // namespace report
