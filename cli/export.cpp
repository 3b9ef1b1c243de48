/*
 * Turns recorded rows of cells into one string in any of three forms. render cuts the blank rows
 * at both ends; text and ansi are then built row by row, while HTML takes the whole range at once,
 * since its style rules must stand before the first row. A cell counts as blank only in the
 * window's own attribute, so a space in another colour still holds its row in place.
 */
#include "cli/export.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "console/cp437.h"
#include "console/terminal_encoder.h"

namespace cli {
namespace {

using console::cell;
using row = std::vector<cell>;

bool blank_in(const cell& c, std::uint8_t fill_attr) { return (c.byte == ' ' || c.byte == 0) && c.attr == fill_attr; }

// A row's cells up to its last one that shows anything.
std::size_t used_length(const row& r, std::uint8_t fill_attr)
{
    // Gives 0 for a row with nothing to show, which render takes as the sign of a blank row.
    // Testing n first keeps r[n - 1] in range.
    std::size_t n = r.size();
    while (n > 0 && blank_in(r[n - 1], fill_attr)) {
        --n;
    }
    return n;
}

void append_utf8(std::string& out, std::uint8_t byte)
{
    std::array<char, 4> utf8{};
    // The converter's return value is the byte count, so exactly that many are appended and no
    // terminator is relied on.
    out.append(utf8.data(), static_cast<std::size_t>(console::cp437_to_utf8(byte, utf8.data())));
}

// Both colours, as the terminal would be told them.
std::string sgr(std::uint8_t attr)
{
    return "\x1b[" + std::to_string(console::sgr_foreground(attr)) + ";" +
           std::to_string(console::sgr_background(attr)) + "m";
}

// The PC text-mode palette.
constexpr std::array<const char*, 16> pc_palette{
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// For attribute 0x9e the low four bits give 14, #ffff55; bits 4 to 6 give 1, which the top bit
// raises to 9, #5555ff. Neither index can pass 15.
const char* foreground(std::uint8_t attr) { return pc_palette[attr & 0x0F]; }
// The blink bit shows as a bright background, as on the terminal.
const char* background(std::uint8_t attr) { return pc_palette[((attr >> 4) & 7) | ((attr & 0x80) != 0 ? 8 : 0)]; }

std::string class_of(std::uint8_t attr)
{
    std::array<char, 8> name{};
    // The leading letter keeps the name valid as a CSS selector, which can't start with a digit.
    // The style rules and the spans both get their names here, so they match.
    std::snprintf(name.data(), name.size(), "a%02x", static_cast<unsigned>(attr));
    return name.data();
}

void append_escaped(std::string& out, std::string_view text)
{
    // Going byte by byte can't split a character: the bytes of a multi-byte UTF-8 character are
    // all 0x80 or above and match no case.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
}

std::string text_row(const row& r, std::size_t length)
{
    std::string out;
    for (std::size_t c = 0; c < length; ++c) {
        append_utf8(out, r[c].byte);
    }
    // The length given stops only at blanks in the window's colours; this also drops trailing
    // spaces in other colours, which plain text can't show.
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// Every cell to the row's end, blanks included: the window's colours then
// reach the end of each row on any terminal, also in a pager that passes
// nothing but SGR.
std::string ansi_row(const row& r)
{
    std::string out;
    // No attribute equals -1, so the first cell sends its colours, and a row without cells sends
    // neither colours nor a reset.
    int in_force = -1;
    for (const cell& c : r) {
        if (c.attr != in_force) {
            out += sgr(c.attr);
            in_force = c.attr;
        }
        append_utf8(out, c.byte == 0 ? ' ' : c.byte);
    }
    if (in_force >= 0) {
        out += "\x1b[0m";
    }
    return out;
}

// Runs of cells in other colours than the window's stand in spans.
std::string html_row(const row& r, std::size_t length, std::uint8_t fill_attr)
{
    std::string out;
    std::size_t c = 0;
    while (c < length) {
        const std::uint8_t attr = r[c].attr;
        std::string run;
        // The attribute was read from this same cell, so the loop takes at least one and the outer
        // loop moves on.
        for (; c < length && r[c].attr == attr; ++c) {
            append_utf8(run, r[c].byte);
        }
        if (attr == fill_attr) {
            append_escaped(out, run);
        } else {
            out += "<span class=\"" + class_of(attr) + "\">";
            append_escaped(out, run);
            out += "</span>";
        }
    }
    return out;
}

std::string html_page(const record_rows& rows, std::size_t first, std::size_t last, std::uint8_t fill_attr,
                      const page_facts& page)
{
    std::set<std::uint8_t> attrs;
    for (std::size_t y = first; y < last; ++y) {
        for (const cell& c : rows[y]) {
            attrs.insert(c.attr);
        }
    }
    // The window's own colours stand in the pre rule, and html_row puts no span around them, so
    // they need no class.
    attrs.erase(fill_attr);

    std::string out = "<!DOCTYPE html>\n<html lang=\"";
    append_escaped(out, page.lang);
    out += "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    append_escaped(out, page.title);
    out += "</title>\n<style>\n"
           "body { margin: 1em; background: #ffffff; }\n"
           "pre { display: inline-block; margin: 0; padding: 0.5em 1ch;"
           " font: 16px/1.25 \"DejaVu Sans Mono\", Consolas, \"Liberation Mono\", monospace;";
    out += std::string(" color: ") + foreground(fill_attr) + "; background: " + background(fill_attr) + "; }\n";
    for (const std::uint8_t a : attrs) {
        out += "." + class_of(a) + " { color: " + foreground(a) + "; background: " + background(a) + "; }\n";
    }
    out += "</style>\n</head>\n<body>\n<pre>";
    for (std::size_t y = first; y < last; ++y) {
        out += html_row(rows[y], used_length(rows[y], fill_attr), fill_attr);
        // Newlines only part the rows. HTML drops one right after the pre tag, but the first row
        // in the range shows something, so none stands there.
        if (y + 1 < last) {
            out += '\n';
        }
    }
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

}  // namespace

std::string render(const record_rows& rows, std::uint8_t fill_attr, output_format format, const page_facts& page)
{
    std::size_t first = 0;
    while (first < rows.size() && used_length(rows[first], fill_attr) == 0) {
        ++first;
    }
    std::size_t last = rows.size();
    // When every row is blank, first has already reached the end and this stops at once: text and
    // ansi come out empty, HTML with an empty pre. Blank rows between filled ones stay.
    while (last > first && used_length(rows[last - 1], fill_attr) == 0) {
        --last;
    }
    if (format == output_format::html) {
        return html_page(rows, first, last, fill_attr, page);
    }
    std::string out;
    for (std::size_t y = first; y < last; ++y) {
        out += format == output_format::ansi ? ansi_row(rows[y]) : text_row(rows[y], used_length(rows[y], fill_attr));
        out += '\n';
    }
    return out;
}

}  // namespace cli
