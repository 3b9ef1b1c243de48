#include "documents/export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "documents/escapes.h"
#include "selection/colours.h"
#include "stream/cp437.h"
#include "stream/terminal_encoder.h"
#include "texts/language.h"
#include "tracer/dialogue.h"

namespace documents {
namespace {

using console::cell;
using row = std::vector<cell>;

bool blank_in(const cell& c, std::uint8_t fill_attr) { return (c.byte == ' ' || c.byte == 0) && c.attr == fill_attr; }

// A row's cells up to its last one that shows anything.
std::size_t used_length(const row& r, std::uint8_t fill_attr)
{
    std::size_t n = r.size();
    while (n > 0 && blank_in(r[n - 1], fill_attr)) {
        --n;
    }
    return n;
}

// A cell as the window shows it, in UTF-8.
void append_utf8(std::string& out, std::uint8_t byte)
{
    const auto ch = static_cast<char>(byte);
    stream::append_console_utf8(out, std::string_view(&ch, 1));
}

// Both colours, as the terminal would be told them.
std::string sgr(std::uint8_t attr)
{
    return "\x1b[" + std::to_string(stream::sgr_foreground(attr)) + ";" + std::to_string(stream::sgr_background(attr)) +
           "m";
}

// The PC text-mode palette.
constexpr std::array<const char*, 16> pc_palette{
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

struct rgb {
    double r, g, b;
};

rgb rgb_of(const char* hex)
{
    const auto part = [&](int at) { return std::stoi(std::string(hex + at, 2), nullptr, 16) / 255.0; };
    return {part(1), part(3), part(5)};
}

std::string hex_of(rgb c)
{
    const auto byte = [](double v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::array<char, 8> out{};
    std::snprintf(out.data(), out.size(), "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out.data();
}

// Relative luminance and contrast ratio as the accessibility guidelines
// define them.
double luminance(rgb c)
{
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(rgb a, rgb b)
{
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return la > lb ? la / lb : lb / la;
}

constexpr double least_contrast = 4.5;

// The palette colour, moved towards white or black by the least step that
// makes it readable on the background (light grey on red becomes a lighter
// grey); the terminal keeps its own colours.
std::string readable(const char* fg, const char* bg)
{
    const rgb f = rgb_of(fg);
    const rgb b = rgb_of(bg);
    if (contrast(f, b) >= least_contrast) {
        return fg;
    }
    const double towards = contrast({1, 1, 1}, b) >= contrast({0, 0, 0}, b) ? 1.0 : 0.0;
    rgb moved = f;
    for (int step = 1; step <= 64 && contrast(moved, b) < least_contrast; ++step) {
        const double t = step / 64.0;
        moved = {f.r + (towards - f.r) * t, f.g + (towards - f.g) * t, f.b + (towards - f.b) * t};
    }
    return hex_of(moved);
}

const char* foreground(std::uint8_t attr) { return pc_palette[attr & 0x0F]; }
// The blink bit shows as a bright background, as on the terminal.
const char* background(std::uint8_t attr) { return pc_palette[((attr >> 4) & 7) | ((attr & 0x80) != 0 ? 8 : 0)]; }

std::string colours_of(std::uint8_t attr)
{
    return "color: " + readable(foreground(attr), background(attr)) + "; background: " + background(attr) + ";";
}

// The trace marks cells by their background: black the selected cell, red
// the sorted region. On paper each also gets a mark that needs no colour.
constexpr std::uint8_t selected_sample = selection::colour::selected;
constexpr std::uint8_t sorted_sample = selection::colour::sorted;
bool is_selected(std::uint8_t attr) { return selection::colour::marks_selected(attr); }
bool is_sorted(std::uint8_t attr) { return selection::colour::marks_sorted(attr); }

std::string class_of(std::uint8_t attr)
{
    std::array<char, 8> name{};
    std::snprintf(name.data(), name.size(), "a%02x", static_cast<unsigned>(attr));
    return name.data();
}

std::string text_row(const row& r, std::size_t length)
{
    std::string out;
    for (std::size_t c = 0; c < length; ++c) {
        append_utf8(out, r[c].byte);
    }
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

bool shows_nothing(const row& r, std::uint8_t fill_attr) { return used_length(r, fill_attr) == 0; }

// A block a printed page keeps whole, from its first row, and the step it
// shows (the run's head has none).
struct block {
    std::size_t first;
    std::optional<console::step_kind> kind;
};

// The blocks: the run's head, a pass's start with its comparisons (each
// heading with the lines under it), a swap (table, connector, table), a
// pass's end, the result. A block ends at its last row that shows
// anything, so that the blank rows between two blocks open the second.
std::vector<block> blocks_of(const console::grid& rows, std::size_t first, std::size_t last, std::uint8_t fill_attr,
                             const std::vector<console::recorded_step>& steps)
{
    std::vector<console::recorded_step> marks;
    for (const console::recorded_step& s : steps) {
        const auto at = static_cast<std::size_t>(s.row - 1);
        if (s.mark.kind != console::step_kind::comparison && at > first && at < last) {
            marks.push_back(s);
        }
    }
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    std::vector<block> blocks{{first, std::nullopt}};
    for (const console::recorded_step& s : marks) {
        std::size_t end = static_cast<std::size_t>(s.row - 1);
        while (end > blocks.back().first && shows_nothing(rows[end - 1], fill_attr)) {
            --end;
        }
        if (end > blocks.back().first) {
            blocks.push_back({end, s.mark.kind});
        }
    }
    return blocks;
}

// Characters across the page: the widest row and the screen's padding.
std::size_t screen_columns(const console::grid& rows, std::size_t first, std::size_t last, std::uint8_t fill_attr)
{
    std::size_t widest = 0;
    for (std::size_t y = first; y < last; ++y) {
        widest = std::max(widest, used_length(rows[y], fill_attr));
    }
    return widest + 2;
}

// On A4 less its margins: 186 mm across, in points, each character about
// 0.61 of the font's size; 10 pt at most.
std::string print_font_size(std::size_t columns)
{
    const double across = 186.0 / 25.4 * 72.0;
    // In tenths of a point, written without the C library's formatting of
    // floating point, which the web edition would carry for this alone.
    const long tenths = std::min(100L, std::lround(std::floor(across / (static_cast<double>(columns) * 0.61) * 10.0)));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "pt";
}

// On paper the window's grey is left out: black on white, the selected
// cell white on black and framed, the sorted cells red on white and
// underlined, which stay apart in greyscale too.
std::string print_colours(std::uint8_t attr)
{
    if (is_selected(attr)) {
        return "color: #ffffff; background: #000000;";
    }
    if (is_sorted(attr)) {
        return "color: #aa0000; background: #ffffff;";
    }
    return colours_of(attr);
}

void append_styles(std::string& out, const std::set<std::uint8_t>& attrs, std::uint8_t fill_attr, std::size_t columns,
                   const page_facts& page)
{
    const std::string mono = "\"DejaVu Sans Mono\", Consolas, \"Liberation Mono\", monospace";
    out += "body { margin: 1em; color: #000000; background: #ffffff;"
           " font: 16px/1.4 \"DejaVu Sans\", Arial, sans-serif; }\n"
           "h1 { font-size: 1.25em; margin: 0 0 0.3em; }\n"
           "h2 { font-size: 1.1em; margin: 0 0 0.3em; }\n"
           "header p, header ul { margin: 0.3em 0; }\n"
           "section.key { margin-top: 2em; }\n"
           // The line a learner writes a name on.
           ".write-on { display: inline-block; width: 20em; border-bottom: 1px solid #000000; }\n"
           ".legend { list-style: none; padding: 0; }\n"
           ".legend span, code { font-family: " +
           mono +
           "; white-space: pre; }\n"
           // A long command wraps at the page's edge and is copied whole.
           "code { white-space: pre-wrap; overflow-wrap: anywhere; }\n"
           ".screen { display: block; width: max-content; margin-top: 0.8em; padding: 0.5em 1ch;"
           " font: 16px/1.25 " +
           mono + "; " + colours_of(fill_attr) +
           " }\n"
           ".screen pre { margin: 0; font: inherit; }\n";
    for (const std::uint8_t a : attrs) {
        out += "." + class_of(a) + " { " + colours_of(a);
        if (is_selected(a)) {
            out += " outline: 0.12em solid #000000;";
        } else if (is_sorted(a)) {
            out += " text-decoration-line: underline; text-decoration-color: #000000;"
                   " text-decoration-thickness: 0.15em; text-decoration-skip-ink: none;";
        }
        out += " }\n";
    }
    out += "@page { size: A4 portrait; margin: 12mm;\n"
           "  @bottom-center { content: " +
           backslash_quoted(page.page_number, '"') + " counter(page) " + backslash_quoted(page.page_number_of, '"') +
           " counter(pages); font: 8pt \"DejaVu Sans\", Arial, sans-serif; color: #000000; }\n"
           "}\n"
           "@media print {\n"
           "  body { margin: 0; font-size: 10pt; }\n"
           "  header, .block { break-inside: avoid; }\n"
           "  section.key { margin-top: 0; break-before: page; }\n"
           "  .screen { font-size: " +
           print_font_size(columns) +
           "; color: #000000; background: #ffffff; padding: 0; }\n"
           // A pass on one page where it fits; where it does not, its heading
           // stands again at the top of the page it goes on on.
           "  .pass { display: table; break-inside: avoid; }\n"
           "  .pass-head { display: table-header-group; break-inside: avoid; }\n"
           "  .pass-body { display: table-row-group; }\n";
    for (const std::uint8_t a : attrs) {
        if (is_selected(a) || is_sorted(a)) {
            out += "  ." + class_of(a) + " { " + print_colours(a) +
                   " print-color-adjust: exact; -webkit-print-color-adjust: exact; }\n";
        }
    }
    out += "}\n";
}

// The rows from..to of a screen in one <pre>. The line end after <pre> is
// the parser's to drop, so that a first row left blank stays.
void append_pre(std::string& out, const console::grid& rows, std::size_t from, std::size_t to, std::uint8_t fill_attr)
{
    out += "<pre class=\"block\">\n";
    for (std::size_t y = from; y < to; ++y) {
        out += html_row(rows[y], used_length(rows[y], fill_attr), fill_attr);
        if (y + 1 < to) {
            out += '\n';
        }
    }
    out += "</pre>\n";
}

// The screen's blocks; a pass's stand together, its heading row ahead of
// them so that a page it goes on on can repeat it.
void append_screen(std::string& out, const console::grid& rows, std::size_t first, std::size_t last,
                   std::uint8_t fill_attr, const std::vector<console::recorded_step>& steps)
{
    out += "<div class=\"screen\">\n";
    std::vector<block> blocks = blocks_of(rows, first, last, fill_attr, steps);
    bool in_pass = false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t from = blocks[b].first;
        const std::size_t to = b + 1 < blocks.size() ? blocks[b + 1].first : last;
        if (blocks[b].kind == console::step_kind::pass_start) {
            if (in_pass) {
                out += "</div></div>\n";
            }
            std::size_t heading = from;
            while (heading + 1 < to && shows_nothing(rows[heading], fill_attr)) {
                ++heading;
            }
            out += "<div class=\"pass\"><div class=\"pass-head\">";
            append_pre(out, rows, from, heading + 1, fill_attr);
            out += "</div><div class=\"pass-body\">";
            if (heading + 1 < to) {
                append_pre(out, rows, heading + 1, to, fill_attr);
            }
            in_pass = true;
            continue;
        }
        if (in_pass && blocks[b].kind != console::step_kind::swap && blocks[b].kind != console::step_kind::pass_end) {
            out += "</div></div>\n";
            in_pass = false;
        }
        append_pre(out, rows, from, to, fill_attr);
    }
    if (in_pass) {
        out += "</div></div>\n";
    }
    out += "</div>\n";
}

// From the first row that holds anything to the last.
std::pair<std::size_t, std::size_t> shown_rows(const console::grid& rows, std::uint8_t fill_attr)
{
    std::size_t first = 0;
    while (first < rows.size() && used_length(rows[first], fill_attr) == 0) {
        ++first;
    }
    std::size_t last = rows.size();
    while (last > first && used_length(rows[last - 1], fill_attr) == 0) {
        --last;
    }
    return {first, last};
}

}  // namespace

page_facts page_of(const tracer::run& run, std::string command, std::vector<console::recorded_step> steps)
{
    const texts::language& w = run.words();
    const auto said = [](std::string_view words) { return stream::console_utf8(words); };
    std::string values;
    for (const std::int32_t v : run.drawn) {
        values += (values.empty() ? "" : ", ") + std::to_string(v);
    }
    return {std::string(w.code),   "seltrace: " + said(tracer::variant_name(run)) + ", n = " + std::to_string(run.n),
            said(w.page_data),     values,
            said(w.page_selected), said(w.page_sorted),
            said(w.page_command),  std::move(command),
            std::move(steps),      said(w.page_number),
            said(w.page_number_of)};
}

std::string html_header(const page_facts& page)
{
    std::string out = "<header>\n<h1>";
    append_escaped(out, page.title);
    out += "</h1>\n<p>";
    append_escaped(out, page.data_label);
    out += ": ";
    append_escaped(out, page.values);
    out += "</p>\n<ul class=\"legend\">\n<li><span class=\"" + class_of(selected_sample) + "\"> 42 </span> ";
    append_escaped(out, page.selected_legend);
    out += "</li>\n<li><span class=\"" + class_of(sorted_sample) + "\"> 42 </span> ";
    append_escaped(out, page.sorted_legend);
    out += "</li>\n</ul>\n<p>";
    append_escaped(out, page.command_label);
    out += ": <code>";
    append_escaped(out, page.command);
    out += "</code></p>\n</header>\n";
    return out;
}

std::string html_document(const std::vector<screen_part>& parts, std::uint8_t fill_attr, const page_facts& page,
                          std::string_view title)
{
    std::set<std::uint8_t> attrs{selected_sample, sorted_sample};
    std::size_t columns = 0;
    for (const screen_part& part : parts) {
        const auto [first, last] = shown_rows(*part.rows, fill_attr);
        for (std::size_t y = first; y < last; ++y) {
            for (const cell& c : (*part.rows)[y]) {
                attrs.insert(c.attr);
            }
        }
        columns = std::max(columns, screen_columns(*part.rows, first, last, fill_attr));
    }
    attrs.erase(fill_attr);

    std::string out = "<!DOCTYPE html>\n<html lang=\"";
    append_escaped(out, page.lang);
    out += "\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    append_escaped(out, title);
    out += "</title>\n<style>\n";
    append_styles(out, attrs, fill_attr, columns, page);
    // One main landmark, the worksheet's two parts both in it.
    out += "</style>\n</head>\n<body>\n<main>\n";
    for (const screen_part& part : parts) {
        if (!part.section.empty()) {
            out += "<section class=\"" + std::string(part.section) + "\">\n";
        }
        out += part.header;
        const auto [first, last] = shown_rows(*part.rows, fill_attr);
        append_screen(out, *part.rows, first, last, fill_attr, *part.steps);
        if (!part.section.empty()) {
            out += "</section>\n";
        }
    }
    out += "</main>\n</body>\n</html>\n";
    return out;
}

namespace {

// The rows shown, each as `write_row` writes it, a line each.
template <typename Row>
std::string each_row(const console::grid& rows, std::uint8_t fill_attr, Row write_row)
{
    const auto [first, last] = shown_rows(rows, fill_attr);
    std::string out;
    for (std::size_t y = first; y < last; ++y) {
        out += write_row(rows[y], fill_attr);
        out += '\n';
    }
    return out;
}

std::string text_rows(const console::grid& rows, std::uint8_t fill_attr, const page_facts&)
{
    return each_row(rows, fill_attr,
                    [](const std::vector<cell>& r, std::uint8_t fill) { return text_row(r, used_length(r, fill)); });
}

std::string ansi_rows(const console::grid& rows, std::uint8_t fill_attr, const page_facts&)
{
    return each_row(rows, fill_attr, [](const std::vector<cell>& r, std::uint8_t) { return ansi_row(r); });
}

std::string html_rows(const console::grid& rows, std::uint8_t fill_attr, const page_facts& page)
{
    return html_document({{html_header(page), &rows, &page.steps, {}}}, fill_attr, page, page.title);
}

struct run_writer {
    output_format format;
    std::string (*write)(const console::grid& rows, std::uint8_t fill_attr, const page_facts& page);
};
constexpr std::array<run_writer, 3> run_writers{{
    {output_format::text, text_rows},
    {output_format::ansi, ansi_rows},
    {output_format::html, html_rows},
}};
static_assert(one_writer_each(&format_name::run, run_writers), "a writer for each format a run is written in");

}  // namespace

std::string render(const console::grid& rows, std::uint8_t fill_attr, output_format format, const page_facts& page)
{
    for (const run_writer& w : run_writers) {
        if (w.format == format) {
            return w.write(rows, fill_attr, page);
        }
    }
    return {};
}

}  // namespace documents
