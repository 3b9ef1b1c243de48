#include "documents/summary_page.h"

#include <algorithm>
#include <string_view>

#include "documents/export.h"

namespace documents {
namespace {

std::string html_table(const classroom::summary_table& t)
{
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
            out += std::string(t.numeric[c] ? "<td class=\"n\"" : "<td") + title + ">" + escaped(row[c]) + "</td>";
        }
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// One bar a slip under its words, its length in proportion to how often it
// was made, the longest the chart's width.
std::string slips_chart(const classroom::summary_table& slips, const std::vector<classroom::slip_row>& rows,
                        const texts::summary_words& w)
{
    constexpr int bar_width = 560;
    constexpr int row_height = 40;
    int most = 1;
    for (const classroom::slip_row& r : rows) {
        most = std::max(most, r.times);
    }
    const int height = row_height * static_cast<int>(rows.size());
    std::string out = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(bar_width + 40) + "\" height=\"" + std::to_string(height) +
                      "\" role=\"img\" aria-label=\"" + escaped(w.slips) + "\">\n";
    int y = 0;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const int length = bar_width * rows[n].times / most;
        out += "<text x=\"0\" y=\"" + std::to_string(y + 14) + "\"><title>" + escaped(rows[n].slip) + "</title>" +
               escaped(slips.rows[n][0]) + "</text>";
        out += "<rect class=\"bar\" x=\"0\" y=\"" + std::to_string(y + 19) + "\" width=\"" + std::to_string(length) +
               "\" height=\"14\"/>";
        out += "<text x=\"" + std::to_string(length + 6) + "\" y=\"" + std::to_string(y + 31) + "\">" +
               std::to_string(rows[n].times) + "</text>\n";
        y += row_height;
    }
    return out + "</svg>\n";
}

constexpr std::string_view page_style =
    "@page { size: A4; margin: 15mm; }\n"
    "body { font-family: sans-serif; color: #000; background: #fff; max-width: 180mm; margin: 1em auto; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0 1.5em; break-inside: avoid; }\n"
    "th, td { border: 1px solid #666; padding: 0.2em 0.6em; text-align: left; vertical-align: top; }\n"
    "th.n, td.n { text-align: right; }\n"
    "h2 { break-after: avoid; }\n"
    ".chart { break-inside: avoid; font-size: 13px; }\n"
    ".chart text { fill: #000; }\n"
    ".chart .bar { fill: #333; }\n"
    "td { white-space: pre-wrap; }\n";

}  // namespace

std::string summary_page(const classroom::class_summary& s, const texts::language& l)
{
    const texts::summary_words& w = l.summary;
    const classroom::summary_tables t = classroom::tables_of(s, l);
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(l.code) +
                      "\">\n<head>\n<meta charset=\"utf-8\">\n<title>seltrace: " + escaped(w.title) +
                      "</title>\n<style>\n" + std::string(page_style) + "</style>\n</head>\n<body>\n";
    out += "<h1>" + escaped(w.title) + "</h1>\n<p>" + escaped(t.counts) + "</p>\n";
    out += "<h2>" + escaped(w.learners_heading) + "</h2>\n" + html_table(t.learners);
    out += "<h2>" + escaped(w.slips) + "</h2>\n";
    if (s.slips.empty()) {
        out += "<p>" + escaped(w.no_slips) + "</p>\n";
    } else {
        out += slips_chart(t.slips, s.slips, w) + html_table(t.slips);
    }
    out += "<h2>" + escaped(w.kinds) + "</h2>\n" + html_table(t.kinds);
    return out + "</body>\n</html>\n";
}

}  // namespace documents
