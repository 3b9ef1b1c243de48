#include "tracer/table.h"

#include "console/console.h"
#include "tracer/data.h"
#include "tracer/settings.h"
#include "tracer/statement.h"
#include "tracer/state.h"

namespace tracer {
namespace {

using namespace console;

// The count of cells, none when n is 0 or below.
std::int32_t cells() { return state.n > 0 ? state.n : 0; }

// The blanks that right-align a value in its cell, as a statement of their own.
void align(std::int32_t value)
{
    const int pad = state.width - number_width(value);
    if (pad > 0) {
        write_text("", pad);
        end_statement();
    }
}

void cell_body(std::int32_t value)
{
    align(value);
    write_text(" ");
    write_int(value);
    write_text(" ");
    end_statement();
}

bool in_sorted_region(std::int32_t e, std::int32_t i, sorted_side side)
{
    return side == sorted_side::right ? e > i : e < i;
}

}  // namespace

// The row start "      D = |", then each cell's number with a blank
// either side and its right border.
int table_columns(std::int32_t cells, int width) { return 11 + cells * (width + 3); }

void draw_border()
{
    text("          +");
    for (std::int32_t e = 1; e <= cells(); ++e) {
        for (int c = 0; c < state.width + 2; ++c) {
            write_char('-');
        }
        write_char('+');
        end_statement();
    }
    end_line();
}

void draw_values()
{
    text("      D = |");
    for (std::int32_t e = 1; e <= cells(); ++e) {
        align(state.D[static_cast<std::size_t>(e)]);
        write_text(" ");
        write_int(state.D[static_cast<std::size_t>(e)]);
        write_text(" |");
        end_statement();
    }
    end_line();
}

void draw_marked_values(std::int32_t selected, std::int32_t i, sorted_side side)
{
    text("      D = |");
    for (std::int32_t e = 1; e <= cells(); ++e) {
        if (e == selected) {
            set_text_color(7);
            set_text_background(0);
        }
        if (in_sorted_region(e, i, side)) {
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

void draw_indices(std::string_view label)
{
    text(label);
    for (std::int32_t e = 1; e <= cells(); ++e) {
        if (e < 10) {
            text(" ");
        }
        write_text("", state.width + 1);
        write_int(e);
        end_statement();
    }
    end_line();
}

}  // namespace tracer
