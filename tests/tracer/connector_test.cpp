// The connector's shapes: where each glyph stands and which bytes it uses.
#include "tracer/connector.h"
#include "tests/support/screen.h"

namespace {

// Builds a connector's bytes: the head, then run copies of byte 196, then the tail. A run of 0
// leaves head and tail side by side, as the same-cell cases need.
std::string glyphs(std::initializer_list<std::uint8_t> head, int run, std::initializer_list<std::uint8_t> tail)
{
    std::string s;
    for (const auto b : head) {
        s.push_back(static_cast<char>(b));
    }
    s.append(static_cast<std::size_t>(run), static_cast<char>(196));
    for (const auto b : tail) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

TEST(connector, shapes_and_columns)
{
    struct case_t {
        const char* name;
        std::int32_t i;
        std::int32_t imax;
        int blanks;  // the first glyph stands in column blanks + 1
        std::string bytes;
    };
    // The blanks are 5 * left + 7 for the left cell of the pair: 12 for cell 1, 17 for cell 2, 67
    // for cell 12. Between different cells the run is 5 * distance - 2, so neighbours give 3 and
    // cells 1 and 12 give 53. The corner glyphs depend on whether i is the right cell (backward)
    // or the left one (forward).
    const case_t cases[] = {
        {"same cell 1", 1, 1, 12, glyphs({179, 179}, 0, {})},
        {"same cell 12", 12, 12, 67, glyphs({179, 179}, 0, {})},
        {"backward, adjacent cells", 3, 2, 17, glyphs({192, 193}, 3, {194, 191})},
        {"backward, two cells apart", 3, 1, 12, glyphs({192, 193}, 8, {194, 191})},
        {"forward, two cells apart", 1, 3, 12, glyphs({218, 194}, 8, {193, 217})},
        {"forward, adjacent cells", 4, 5, 27, glyphs({218, 194}, 3, {193, 217})},
        {"widest backward", 12, 1, 12, glyphs({192, 193}, 53, {194, 191})},
        {"widest forward", 1, 12, 12, glyphs({218, 194}, 53, {193, 217})},
    };
    for (const auto& c : cases) {
        test::screen s(80, 4, test::normal);
        s.run.n = 12;
        tracer::draw_connector(s.run, c.i, c.imax);
        const std::string expected = std::string(static_cast<std::size_t>(c.blanks), ' ') + c.bytes;
        EXPECT_EQ(s.console.row_text(1), expected) << c.name;
        // The end depends on the larger index alone, whichever way the pass runs. For cells 1 and
        // 3 that is 5 * 3 + 9 = 24, which equals 12 blanks, 2 glyphs, a run of 8 and 2 glyphs.
        const int right = c.i > c.imax ? c.i : c.imax;
        EXPECT_EQ(static_cast<int>(expected.size()), 5 * right + 9) << c.name << ": ends under the right cell";
        EXPECT_EQ(console::cursor_row(), 2) << c.name << ": one whole line";
        EXPECT_EQ(console::cursor_col(), 1) << c.name;
    }
}

}  // namespace
