#include "tracer/table.h"

#include <array>

#include "console/console.h"
#include "selection/colours.h"
#include "selection/table_layout.h"
#include "tracer/data.h"
#include "tracer/run.h"
#include "tracer/statement.h"

namespace tracer {
namespace {

using namespace console;

namespace colour = selection::colour;
using selection::table_layout;

// The trace's layouts for wide numbers, narrower and narrower, tried in
// this order after the usual one.
constexpr table_layout unpadded{6, true, 0, 2};
constexpr table_layout unpadded_no_margin{0, true, 0, 2};

// The count of cells, none when n is 0 or below.
std::int32_t cells(const run& run) { return run.n > 0 ? run.n : 0; }

bool is_usual(const table_layout& l)
{
    return l.margin == selection::usual_layout.margin && l.pad == selection::usual_layout.pad;
}

table_layout with_width(table_layout l, int width)
{
    l.width = width;
    return l;
}

void margin(const run& run, int extra)
{
    write_text("", run.layout.margin + extra);
    end_statement();
}

// The blanks that right-align a value in its cell, as a statement of their own.
void align(const run& run, std::int32_t value)
{
    const int blanks = run.layout.width - selection::number_width(value);
    if (blanks > 0) {
        write_text("", blanks);
        end_statement();
    }
}

void pad(const run& run)
{
    if (run.layout.pad > 0) {
        write_text("", run.layout.pad);
    }
}

void cell_body(const run& run, std::int32_t value)
{
    align(run, value);
    pad(run);
    write_int(value);
    pad(run);
    end_statement();
}

// The usual layout writes each row start as one text, as it always has.
void row_start(const run& run, std::string_view usual, std::string_view rest, int extra)
{
    if (is_usual(run.layout)) {
        text(usual);
        return;
    }
    margin(run, extra);
    text(rest);
}

}  // namespace

void colours(std::uint8_t attr)
{
    set_text_color(colour::foreground(attr));
    set_text_background(colour::background(attr));
}

table_layout layout_for(std::int32_t cells, int width, int cols)
{
    const table_layout usual = with_width(selection::usual_layout, width);
    if (width <= 2) {
        return usual;
    }
    const std::array<table_layout, 3> layouts = {usual, with_width(unpadded, width),
                                                 with_width(unpadded_no_margin, width)};
    return selection::first_fitting(layouts, cells, cols - 1).value_or(usual);
}

void fit_tables(run& run) { run.layout = layout_for(cells(run), run.width, window_width()); }

void draw_border(const run& run)
{
    row_start(run, "          +", "+", selection::label_cols);
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        for (int c = 0; c < selection::cell_stride(run.layout) - 1; ++c) {
            write_char('-');
        }
        write_char('+');
        end_statement();
    }
    end_line();
}

void draw_values(const run& run)
{
    row_start(run, "      D = |", "D = |", 0);
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        align(run, run.D[static_cast<std::size_t>(e)]);
        pad(run);
        write_int(run.D[static_cast<std::size_t>(e)]);
        pad(run);
        write_text("|");
        end_statement();
    }
    end_line();
}

void draw_marked_values(const run& run, std::int32_t selected, std::int32_t i, sorted_side side)
{
    row_start(run, "      D = |", "D = |", 0);
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        if (e == selected) {
            colours(colour::selected);
        }
        if (selection::in_sorted_region(side, e, i)) {
            colours(colour::sorted);
        }
        cell_body(run, run.D[static_cast<std::size_t>(e)]);
        colours(colour::normal);
        write_char('|');
        end_statement();
    }
    end_line();
}

// The last digit of each index stands under the units digit of its cell.
// Without the margin the label has no room for its word: only its '='
// stays, under the value row's.
void draw_indices(const run& run, std::string_view label)
{
    const std::string_view shown = run.layout.margin == selection::usual_layout.margin ? label : "  =";
    text(shown);
    const int lead = selection::cells_start(run.layout) - 1 - run.layout.pad - static_cast<int>(shown.size());
    if (lead > 0) {
        write_text("", lead);
        end_statement();
    }
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        if (e < 10) {
            text(" ");
        }
        write_text("", selection::cell_stride(run.layout) - 2);
        write_int(e);
        end_statement();
    }
    end_line();
}

}  // namespace tracer
