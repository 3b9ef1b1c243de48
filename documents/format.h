// The forms a document is written in, one row each: a run's as text, ANSI
// text or HTML, the class summary's as text, HTML or CSV, a worksheet's as
// text or HTML. The rows' flags decide which writes which: each table of
// writers has a static_assert that it holds a writer for every format its
// flag allows, so a new format is refused by the compiler until it has one.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace documents {

enum class output_format { text, ansi, html, csv };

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

}  // namespace documents
