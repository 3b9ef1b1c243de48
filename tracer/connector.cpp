#include "tracer/connector.h"

#include "console/console.h"
#include "tracer/statement.h"
#include "tracer/state.h"

namespace tracer {
namespace {

using namespace console;

void glyphs(std::uint8_t first, std::uint8_t second)
{
    write_char(first);
    write_char(second);
    end_statement();
}

// The run between the two stubs: 5 columns a cell crossed, 3 at least.
void horizontal_run(std::int32_t left, std::int32_t right)
{
    for (state.j = 1; state.j <= 5 * (right - left - 1) + 3; ++state.j) {
        write_char(glyph::horizontal);
    }
    end_statement();
}

}  // namespace

void draw_connector(std::int32_t i, std::int32_t imax)
{
    const std::int32_t left = imax < i ? imax : i;
    text("            ");
    for (state.j = 1; state.j <= left - 1; ++state.j) {
        text("     ");
    }
    if (imax == i) {
        glyphs(glyph::vertical, glyph::vertical);
    } else if (imax < i) {
        glyphs(glyph::up_right, glyph::up_horizontal);
        horizontal_run(imax, i);
        glyphs(glyph::down_horizontal, glyph::down_left);
    } else {
        glyphs(glyph::down_right, glyph::down_horizontal);
        horizontal_run(i, imax);
        glyphs(glyph::up_horizontal, glyph::up_left);
    }
    end_line();
}

}  // namespace tracer
