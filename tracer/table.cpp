#include "tracer/table.h"

#include <array>

#include "console/console.h"
#include "tracer/data.h"
#include "tracer/run.h"
#include "tracer/statement.h"

namespace tracer {
namespace {

using namespace console;

// "D = |" after the margin.
constexpr int row_start_cols = 5;
constexpr table_layout usual_layout{};
// Narrower and narrower, tried in this order.
constexpr std::array<table_layout, 3> layouts = {usual_layout, table_layout{6, 0}, table_layout{0, 0}};

// The count of cells, none when n is 0 or below.
std::int32_t cells(const run& run) { return run.n > 0 ? run.n : 0; }

void margin(const run& run, int extra)
{
    write_text("", run.layout.margin + extra);
    end_statement();
}

// The blanks that right-align a value in its cell, as a statement of their own.
void align(const run& run, std::int32_t value)
{
    const int pad = run.width - number_width(value);
    if (pad > 0) {
        write_text("", pad);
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
    if (run.layout == usual_layout) {
        text(usual);
        return;
    }
    margin(run, extra);
    text(rest);
}

}  // namespace

int table_columns(std::int32_t cells, int width) { return table_columns(cells, width, usual_layout); }

// The margin, "D = |", then each cell's number with its blanks and its right border.
int table_columns(std::int32_t cells, int width, const table_layout& layout)
{
    return layout.margin + row_start_cols + cells * (width + 2 * layout.pad + 1);
}

table_layout layout_for(std::int32_t cells, int width, int cols)
{
    if (width <= 2) {
        return usual_layout;
    }
    for (const table_layout& l : layouts) {
        if (table_columns(cells, width, l) < cols) {
            return l;
        }
    }
    return usual_layout;
}

void fit_tables(run& run) { run.layout = layout_for(cells(run), run.width, window_width()); }

int cells_start(const run& run) { return run.layout.margin + row_start_cols; }
int cell_stride(const run& run) { return run.width + 2 * run.layout.pad + 1; }

void draw_border(const run& run)
{
    row_start(run, "          +", "+", row_start_cols - 1);
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        for (int c = 0; c < run.width + 2 * run.layout.pad; ++c) {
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
            set_text_color(7);
            set_text_background(0);
        }
        if (selection::in_sorted_region(side, e, i)) {
            set_text_color(7);
            set_text_background(4);
        }
        cell_body(run, run.D[static_cast<std::size_t>(e)]);
        set_text_color(0);
        set_text_background(7);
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
    const std::string_view shown = run.layout.margin == usual_layout.margin ? label : "  =";
    text(shown);
    const int lead = run.layout.margin + row_start_cols - 1 - run.layout.pad - static_cast<int>(shown.size());
    if (lead > 0) {
        write_text("", lead);
        end_statement();
    }
    for (std::int32_t e = 1; e <= cells(run); ++e) {
        if (e < 10) {
            text(" ");
        }
        write_text("", cell_stride(run) - 2);
        write_int(e);
        end_statement();
    }
    end_line();
}

}  // namespace tracer
