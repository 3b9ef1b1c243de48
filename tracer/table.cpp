#include "tracer/table.h"

#include <array>

#include "console/console.h"
#include "tracer/data.h"
#include "tracer/settings.h"
#include "tracer/state.h"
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
std::int32_t cells() { return state.n > 0 ? state.n : 0; }

const table_layout& layout() { return state.layout; }

void margin(int extra)
{
    write_text("", layout().margin + extra);
    end_statement();
}

// The blanks that right-align a value in its cell, as a statement of their own.
void align(std::int32_t value)
{
    const int pad = state.width - number_width(value);
    if (pad > 0) {
        write_text("", pad);
        end_statement();
    }
}

void pad()
{
    if (layout().pad > 0) {
        write_text("", layout().pad);
    }
}

void cell_body(std::int32_t value)
{
    align(value);
    pad();
    write_int(value);
    pad();
    end_statement();
}

// The usual layout writes each row start as one text, as it always has.
void row_start(std::string_view usual, std::string_view rest, int extra)
{
    if (layout() == usual_layout) {
        text(usual);
        return;
    }
    margin(extra);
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

void fit_tables() { state.layout = layout_for(cells(), state.width, window_width()); }

int cells_start() { return layout().margin + row_start_cols; }
int cell_stride() { return state.width + 2 * layout().pad + 1; }

void draw_border()
{
    row_start("          +", "+", row_start_cols - 1);
    for (std::int32_t e = 1; e <= cells(); ++e) {
        for (int c = 0; c < state.width + 2 * layout().pad; ++c) {
            write_char('-');
        }
        write_char('+');
        end_statement();
    }
    end_line();
}

void draw_values()
{
    row_start("      D = |", "D = |", 0);
    for (std::int32_t e = 1; e <= cells(); ++e) {
        align(state.D[static_cast<std::size_t>(e)]);
        pad();
        write_int(state.D[static_cast<std::size_t>(e)]);
        pad();
        write_text("|");
        end_statement();
    }
    end_line();
}

void draw_marked_values(std::int32_t selected, std::int32_t i, sorted_side side)
{
    row_start("      D = |", "D = |", 0);
    for (std::int32_t e = 1; e <= cells(); ++e) {
        if (e == selected) {
            set_text_color(7);
            set_text_background(0);
        }
        if (selection::in_sorted_region(side, e, i)) {
            set_text_color(7);
            set_text_background(4);
        }
        cell_body(state.D[static_cast<std::size_t>(e)]);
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
void draw_indices(std::string_view label)
{
    const std::string_view shown = layout().margin == usual_layout.margin ? label : "  =";
    text(shown);
    const int lead = layout().margin + row_start_cols - 1 - layout().pad - static_cast<int>(shown.size());
    if (lead > 0) {
        write_text("", lead);
        end_statement();
    }
    for (std::int32_t e = 1; e <= cells(); ++e) {
        if (e < 10) {
            text(" ");
        }
        write_text("", cell_stride() - 2);
        write_int(e);
        end_statement();
    }
    end_line();
}

}  // namespace tracer
