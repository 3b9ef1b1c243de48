// Every list of names a user sees, once: the languages, the formats, the
// kinds of data, the menu's choices and the delay's limits. The help, the
// usage errors, the shell's completion and the web page's choices are all
// built from these (the last two at build time, by cli/lists_tool.cpp).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "documents/format.h"
#include "tracer/data.h"

namespace cli {

using documents::output_format;

// A format's row decides everything the options know of it; the first row
// is what a file name with none of the rows' endings is written in.
struct format_name {
    std::string_view name;
    output_format format;
    std::string_view note;  // said in the help after the name; empty for none
    bool run;               // a run can be written in it
    bool summary;           // --summary can write in it
    bool worksheet;         // --worksheet can be written in it
    // The ends of a file name (any case) that choose it without --format.
    std::array<std::string_view, 2> endings;
};
inline constexpr std::array<format_name, 4> formats{{
    {"text", output_format::text, "", true, true, true, {}},
    {"ansi", output_format::ansi, "colours for less -R", true, false, false, {".ans"}},
    {"html", output_format::html, "", true, true, true, {".html", ".htm"}},
    {"csv", output_format::csv, "", false, true, false, {".csv"}},
}};

// What a format can be written as: a run, --summary or --worksheet.
using format_use = bool format_name::*;

// The row of a format.
constexpr const format_name& row_of(output_format f)
{
    for (const format_name& row : formats) {
        if (row.format == f) {
            return row;
        }
    }
    return formats.front();
}

// Whether a table of writers, each row with a `format`, has exactly one row
// for each format that `use` allows and none for any other: a check for a
// static_assert beside each writer's table.
template <typename Writers>
constexpr bool one_writer_each(format_use use, const Writers& writers)
{
    for (const format_name& f : formats) {
        std::size_t rows = 0;
        for (const auto& w : writers) {
            rows += w.format == f.format ? 1 : 0;
        }
        if (rows != (f.*use ? 1U : 0U)) {
            return false;
        }
    }
    return true;
}

struct kind_name {
    std::string_view name;
    tracer::data_kind kind;
    std::string_view note;        // said in the help after the name
    std::string_view page_label;  // the web page's choice
};
inline constexpr std::array<kind_name, 4> data_kinds{{
    {"sorted", tracer::data_kind::sorted, "best case", "sorted (best case)"},
    {"reversed", tracer::data_kind::reversed, "worst case", "reversed (worst case)"},
    {"equal", tracer::data_kind::equal, "ties", "all equal (ties)"},
    {"random", tracer::data_kind::random, "0 to 98", "random"},
}};

// Milliseconds between steps that --delay takes.
inline constexpr int least_delay_ms = 100;
inline constexpr int most_delay_ms = 10000;

// "a, b or c".
std::string either(const std::vector<std::string>& names);

// The names alone, in their order: what a usage error and the completion
// offer.
std::vector<std::string> language_codes();
std::vector<std::string> format_names();
// The formats a run, --summary or --worksheet can be written in; and those
// it can't.
std::vector<std::string> format_names(format_use use, bool can);
std::vector<std::string> kind_names();
std::vector<std::string> choice_numbers();

// The help's words for each list: "id (Indonesian, the default) or en
// (English)", "1 maximum ascending, 2 maximum descending, ...".
std::string languages_in_words();
// "text, ansi (colours for less -R) or html (csv: --summary)".
std::string formats_in_words();
std::string kinds_in_words();
std::string choices_in_words();
// "100 to 10000".
std::string delay_limits();

}  // namespace cli
