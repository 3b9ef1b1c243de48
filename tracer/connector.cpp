#include "tracer/connector.h"

#include "console/console.h"
#include "selection/table_layout.h"
#include "tracer/run.h"
#include "tracer/statement.h"
#include "tracer/table.h"

namespace tracer {
namespace {

using namespace console;

void glyphs(std::uint8_t first, std::uint8_t second)
{
    write_char(first);
    write_char(second);
    end_statement();
}

// The run between the two stubs: a cell's columns for each cell crossed,
// 3 at least for numbers of width 2.
void horizontal_run(run& run, std::int32_t left, std::int32_t right)
{
    for (run.j = 1; run.j <= selection::cell_stride(run.layout) * (right - left) - 2; ++run.j) {
        write_char(glyph::horizontal);
    }
    end_statement();
}

}  // namespace

void draw_connector(run& run, std::int32_t i, std::int32_t imax)
{
    const std::int32_t left = imax < i ? imax : i;
    // The stubs stand in the middle of the cells: columns 2 and 3 of a
    // cell of width 2.
    write_text("", selection::cells_start(run.layout) + run.layout.pad + run.layout.width / 2 - 1);
    end_statement();
    for (run.j = 1; run.j <= left - 1; ++run.j) {
        write_text("", selection::cell_stride(run.layout));
        end_statement();
    }
    if (imax == i) {
        glyphs(glyph::vertical, glyph::vertical);
    } else if (imax < i) {
        glyphs(glyph::up_right, glyph::up_horizontal);
        horizontal_run(run, imax, i);
        glyphs(glyph::down_horizontal, glyph::down_left);
    } else {
        glyphs(glyph::down_right, glyph::down_horizontal);
        horizontal_run(run, i, imax);
        glyphs(glyph::up_horizontal, glyph::up_left);
    }
    end_line();
}

}  // namespace tracer
