/*
 * Builds the class summary as one HTML page whose styles and SVG charts are inside it. The tables
 * are made once, and each chart pairs their translated words with the raw counts of the summary,
 * so both must list the slips in the same order. The language's words are first converted to UTF-8
 * and then escaped; the tables' texts are only escaped. The helpers return finished strings, which
 * are joined in page order.
 */
#include "documents/summary_page.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "documents/escapes.h"
#include "stream/cp437.h"
#include "texts/language.h"

namespace documents {
namespace {

using classroom::summary_table;

// A word of the table, in UTF-8 as the page is; the summary's tables come
// in UTF-8 already.
std::string said(std::string_view words) { return stream::console_utf8(words); }

// Each cell keeps its column's head, which a narrow window shows beside it
// once the rows stand as blocks.
std::string html_table(const summary_table& t)
{
    // The numeric flags and heads are looked up by column, so both must reach as far as the
    // longest row.
    std::string out = "<table>\n<thead><tr>";
    for (std::size_t c = 0; c < t.head.size(); ++c) {
        out += std::string(t.numeric[c] ? "<th class=\"n\">" : "<th>") + escaped(t.head[c]) + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const auto& row = t.rows[r];
        out += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            // A slip's words, its identifier as records hold it in the title.
            const std::string title =
                c == 0 && r < t.row_ids.size() ? " title=\"" + escaped(t.row_ids[r]) + "\"" : std::string();
            // The first cell has a title only where the table gives an identifier for its row. The
            // data-head attribute is what the style sheet prints before the cell on a narrow
            // screen.
            out += std::string(t.numeric[c] ? "<td class=\"n\"" : "<td") + title + " data-head=\"" +
                   escaped(t.head[c]) + "\">" + escaped(row[c]) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// Opens the element and leaves it open; the caller adds the closing tag. The label is escaped
// here, so callers pass it unescaped, or its entities would show as text. The viewBox equals the
// size in pixels, which lets the style sheet shrink a wide chart in proportion.
std::string svg_head(int width, int height, std::string_view label)
{
    return "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" role=\"img\" aria-label=\"" + escaped(label) + "\">\n";
}

// One bar a slip under its words, its length in proportion to the share of
// the learners with a chance who made it, all of them the chart's width.
std::string slips_chart(const summary_table& slips, const std::vector<classroom::slip_row>& rows,
                        const texts::summary_words& w)
{
    constexpr int bar_width = 300;
    constexpr int row_height = 40;
    const int height = row_height * static_cast<int>(rows.size());
    // The 60 units beyond the longest bar are room for the fraction written after it.
    std::string out = svg_head(bar_width + 60, height, said(w.slips));
    int y = 0;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const classroom::slip_row& r = rows[n];
        // Taking the larger count keeps the bar within its width even if more learners made the
        // slip than are counted with a chance. With 3 of 4 the bar is 300 * 3 / 4 = 225 long; with
        // 3 and no chances it is 3 of 3, so 300. When both are 0 the length is 0 and nothing is
        // divided.
        const int whole = std::max(r.chance_learners, r.learners);
        // In 64 bits, as each product of a count below: a class's counts pass an int's range.
        const int length = whole > 0 ? static_cast<int>(std::int64_t{bar_width} * r.learners / whole) : 0;
        // Within a row's 40 units the words stand at 14, the bar runs from 19 to 33 and the
        // fraction stands at 31, so neighbouring rows do not touch.
        out += "<text x=\"0\" y=\"" + std::to_string(y + 14) + "\"><title>" + escaped(r.slip) + "</title>" +
               escaped(slips.rows[n][0]) + "</text>";
        out += "<rect class=\"bar\" x=\"0\" y=\"" + std::to_string(y + 19) + "\" width=\"" + std::to_string(length) +
               "\" height=\"14\" data-value=\"" + std::to_string(r.learners) + "/" + std::to_string(whole) + "\"/>";
        out += "<text x=\"" + std::to_string(length + 6) + "\" y=\"" + std::to_string(y + 31) + "\">" +
               std::to_string(r.learners) + "/" + std::to_string(whole) + "</text>\n";
        y += row_height;
    }
    return out + "</svg>\n";
}

// A learner's scores by run, oldest first: a point each, its height in
// proportion to the percent, on a line from 0% to 100%.
std::string score_chart(const classroom::learner_row& l, const texts::summary_words& w)
{
    constexpr int step = 24;
    constexpr int top = 4;
    constexpr int tall = 60;
    // Room for two points at least, so that a learner with one run or none still gets an axis 48
    // wide.
    const int width = std::max(2, static_cast<int>(l.history.size())) * step;
    // The margin above and below equals the points' radius of 4, so the circles at 0% and 100% are
    // not cut off.
    std::string out = svg_head(width, tall + 2 * top, said(w.score_chart) + ": " + l.name);
    out += "<line class=\"axis\" x1=\"0\" y1=\"" + std::to_string(top + tall) + "\" x2=\"" + std::to_string(width) +
           "\" y2=\"" + std::to_string(top + tall) + "\"/>";
    std::string line;
    for (std::size_t n = 0; n < l.history.size(); ++n) {
        const classroom::run_row& r = l.history[n];
        const int percent = classroom::score_of_run{r.right, r.asked}.percent();
        const int x = step / 2 + static_cast<int>(n) * step;
        // SVG's y grows downwards, so the height is taken from the axis at 64: 75% gives 64 - 45 =
        // 19, and 100% gives 4.
        const int y = top + tall - tall * percent / 100;
        line += (line.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        // A run that was not finished gets the class "left", which the style sheet draws as a
        // hollow point.
        out += "<circle class=\"point" + std::string(r.finished ? "" : " left") + "\" cx=\"" + std::to_string(x) +
               "\" cy=\"" + std::to_string(y) + "\" r=\"4\" data-value=\"" + std::to_string(percent) + "\"><title>" +
               std::to_string(n + 1) + ": " + classroom::date_text(r.time) + " " + std::to_string(percent) +
               "%</title></circle>";
    }
    // The line comes after the points but has no fill in the style sheet, so it does not cover
    // them. A single run gives a line of one point, and only its circle is seen.
    out += "<polyline class=\"score\" points=\"" + line + "\"/>\n";
    return out + "</svg>\n";
}

// "12-30" of a day since 1970; the whole date text when it has no month
// and day (the first day, which dates no record).
std::string month_and_day(std::int64_t day)
{
    // The day is turned into seconds for date_text; cutting five characters takes off the year and
    // its dash.
    const std::string date = classroom::date_text(day * 86400);
    return date.size() > 5 ? date.substr(5) : date;
}

// The class's rate of each slip made on a day, by date: a line a slip, a
// point a day with chances; only where the runs took several days.
std::string days_chart(const classroom::class_summary& s, const summary_table& slips, const texts::summary_words& w)
{
    // An empty string lets the caller append the result without asking whether there is a chart.
    if (s.days.size() < 2 || s.slips.empty()) {
        return {};
    }
    constexpr int step = 48;
    constexpr int top = 8;
    constexpr int tall = 120;
    constexpr int legend_row = 16;
    // Room for the dates, and under them a legend row a slip: its line and its words.
    const int width = std::max(static_cast<int>(s.days.size()) * step, 360);
    // The plot ends at 128 and the legend starts at 152; the dates stand between them at 142. Two
    // slips make the chart 184 high.
    const int legend_top = top + tall + 24;
    const int height = legend_top + legend_row * static_cast<int>(s.slips.size());
    std::string out = "<h3>" + escaped(said(w.rate_chart)) + "</h3>\n" + svg_head(width, height, said(w.rate_chart));
    // The slip's position n picks its line style here and again for its curve below, so both loops
    // must go through s.slips in the same order. After seven slips the styles repeat.
    for (std::size_t n = 0; n < s.slips.size(); ++n) {
        const std::string y = std::to_string(legend_top + legend_row * static_cast<int>(n) + 8);
        out += "<line class=\"key s" + std::to_string(n % 7) + "\" x1=\"0\" y1=\"" + y + "\" x2=\"24\" y2=\"" + y +
               "\"/><text x=\"30\" y=\"" + std::to_string(legend_top + legend_row * static_cast<int>(n) + 12) + "\">" +
               escaped(slips.rows[n][0]) + "</text>\n";
    }
    out += "<line class=\"axis\" x1=\"0\" y1=\"" + std::to_string(top + tall) + "\" x2=\"" + std::to_string(width) +
           "\" y2=\"" + std::to_string(top + tall) + "\"/>";
    for (std::size_t d = 0; d < s.days.size(); ++d) {
        out += "<text x=\"" + std::to_string(static_cast<int>(d) * step + 2) + "\" y=\"" +
               std::to_string(top + tall + 14) + "\">" + month_and_day(s.days[d].day) + "</text>";
    }
    out += "\n";
    for (std::size_t n = 0; n < s.slips.size(); ++n) {
        // The days' tallies are ordered by slip_index, not by the summary's order, so n cannot
        // index them.
        const std::size_t slip = classroom::slip_index(s.slips[n].slip);
        // A slip without an index among the known ones has no tally to draw. It still uses up its
        // n, so the slips after it keep the styles of their legend rows.
        if (slip >= classroom::known_slip_count) {
            continue;
        }
        std::string line;
        // The points are gathered apart from the line's coordinates, so that they can be written
        // after the polyline and lie on top of it.
        std::string points;
        for (std::size_t d = 0; d < s.days.size(); ++d) {
            const classroom::slip_tally& t = s.days[d].slips[slip];
            // A day without chances has no rate, and dividing by it would fail. It gets no point
            // rather than 0%, and the line goes straight from the day before to the day after.
            if (t.chances == 0) {
                continue;
            }
            const int x = step / 2 + static_cast<int>(d) * step;
            // One slip in 4 chances gives 128 - 120 * 1 / 4 = 98, and a slip at every chance
            // reaches the top at 8.
            const int y = top + tall - static_cast<int>(std::int64_t{tall} * t.times / t.chances);
            line += (line.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
            points += "<circle class=\"point s" + std::to_string(n % 7) + "\" cx=\"" + std::to_string(x) + "\" cy=\"" +
                      std::to_string(y) + "\" r=\"3\" data-value=\"" + std::to_string(t.times) + "/" +
                      std::to_string(t.chances) + "\"><title>" + escaped(slips.rows[n][0]) + " " +
                      classroom::date_text(s.days[d].day * 86400) + " " + std::to_string(t.times) + "/" +
                      std::to_string(t.chances) + "</title></circle>";
        }
        out += "<polyline class=\"rate s" + std::to_string(n % 7) + "\" points=\"" + line + "\"><title>" +
               escaped(slips.rows[n][0]) + "</title></polyline>" + points + "\n";
    }
    return out + "</svg>\n";
}

// The classes s1 to s6 are the styles days_chart picks with n % 7; s0 has no rule of its own and
// stays a solid line. Adding a style means changing that divisor wherever it stands. The dashes
// tell the lines apart without colour, also on paper. In the narrow layout the table's head is
// moved out of sight, and td::before shows each cell's data-head instead.
constexpr std::string_view page_style =
    "@page { size: A4; margin: 15mm; }\n"
    "body { font-family: sans-serif; color: #000; background: #fff; max-width: 180mm; margin: 1em auto; "
    "padding: 0 0.5em; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0 1.5em; break-inside: avoid; }\n"
    "th, td { border: 1px solid #666; padding: 0.2em 0.6em; text-align: left; vertical-align: top; }\n"
    "th.n, td.n { text-align: right; }\n"
    "h2, h3 { break-after: avoid; }\n"
    ".chart { break-inside: avoid; font-size: 13px; max-width: 100%; height: auto; }\n"
    ".chart text { fill: #000; }\n"
    ".chart .bar { fill: #333; }\n"
    ".chart .axis { stroke: #999; }\n"
    ".chart polyline, .chart line.key { fill: none; stroke: #333; stroke-width: 1.5; }\n"
    ".chart .point { fill: #000; }\n"
    ".chart .point.left { fill: #fff; stroke: #000; }\n"
    ".chart .s1 { stroke-dasharray: 4 2; }\n"
    ".chart .s2 { stroke-dasharray: 1 2; }\n"
    ".chart .s3 { stroke-dasharray: 6 2 1 2; }\n"
    ".chart .s4 { stroke-dasharray: 8 4; stroke-width: 2.5; }\n"
    ".chart .s5 { stroke-dasharray: 2 4; stroke-width: 2.5; }\n"
    ".chart .s6 { stroke-dasharray: 10 2 2 2 2 2; }\n"
    ".learner { display: inline-block; margin: 0 1em 1em 0; vertical-align: top; }\n"
    ".learner p { margin: 0; }\n"
    "td { white-space: pre-wrap; overflow-wrap: anywhere; }\n"
    // A phone's width: each row a block of its cells, each under its head.
    "@media (max-width: 640px) {\n"
    "  table, thead, tbody, tr, th, td { display: block; }\n"
    "  thead { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); }\n"
    "  tr { border: 1px solid #666; margin-bottom: 0.5em; }\n"
    "  td { border: none; text-align: left; }\n"
    "  td.n { text-align: left; }\n"
    "  td::before { content: attr(data-head) \": \"; font-weight: bold; }\n"
    "}\n";

}  // namespace

// Puts the sections in reading order: counts, exercises, learners, runs, slips and kinds. A table
// is written even when it has no rows; only the slips have a sentence to stand in for theirs.
std::string summary_page(const classroom::class_summary& s, const texts::language& l)
{
    const texts::summary_words& w = l.summary;
    const classroom::summary_tables t = classroom::tables_of(s, l);
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(l.code) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>seltrace: " +
                      escaped(said(w.title)) + "</title>\n<style>\n" + std::string(page_style) +
                      "</style>\n</head>\n<body>\n<main>\n";
    out += "<h1>" + escaped(said(w.title)) + "</h1>\n<p>" + escaped(t.counts) + "</p>\n";
    out += "<h2>" + escaped(said(w.exercises_heading)) + "</h2>\n" + html_table(t.exercises);
    out += "<h2>" + escaped(said(w.learners_heading)) + "</h2>\n" + html_table(t.learners);
    out += "<h2>" + escaped(said(w.runs_heading)) + "</h2>\n<div class=\"learners\">\n";
    // One small chart a learner, headed by the name, before the table of all runs. Names come from
    // the records and are escaped like the other texts.
    for (const classroom::learner_row& r : s.learners) {
        out += "<div class=\"learner\">\n<p>" + escaped(r.name) + "</p>\n" + score_chart(r, w) + "</div>\n";
    }
    out += "</div>\n" + html_table(t.runs);
    out += "<h2>" + escaped(said(w.slips)) + ", " + escaped(said(w.slips_order)) + "</h2>\n";
    if (s.slips.empty()) {
        out += "<p>" + escaped(said(w.no_slips)) + "</p>\n";
    } else {
        // The shares come first, then the same slips as a table, then the rates by day, which add
        // nothing when the runs fall on a single day.
        out += slips_chart(t.slips, s.slips, w) + html_table(t.slips) + days_chart(s, t.slips, w);
    }
    out += "<h2>" + escaped(said(w.kinds)) + "</h2>\n" + html_table(t.kinds);
    return out + "</main>\n</body>\n</html>\n";
}

}  // namespace documents
