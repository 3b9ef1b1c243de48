// The array table's rows, plain and marked.
#include "tests/screen.h"
#include "tracer/language.h"
#include "tracer/table.h"

namespace {

using tracer::sorted_side;

// Cells are numbered from 1, so values land in D[1] to D[n] and D[0] is left alone. The state is
// shared by every test in the program, so cells beyond the new count keep what an earlier test
// wrote there.
void fill(std::initializer_list<std::int32_t> values)
{
    tracer::state.n = static_cast<std::int32_t>(values.size());
    std::int32_t e = 1;
    for (const auto v : values) {
        tracer::state.D[static_cast<std::size_t>(e++)] = v;
    }
}

// Background 7 with text 0 gives attribute 0x70, the value of test::normal. Call it after a screen
// is built, because the colours are set on the console that the screen's constructor starts.
void normal_colours()
{
    console::set_text_background(7);
    console::set_text_color(0);
}

TEST(plain_table, rows_for_one_and_two_digit_values)
{
    struct case_t {
        std::vector<std::int32_t> values;
        const char* table;
    };
    const case_t cases[] = {
        {{42, 7, 10},
         "          +----+----+----+\n"
         "      D = | 42 |  7 | 10 |\n"
         "          +----+----+----+\n"
         " indeks =    1    2    3\n"},
        {{0},
         "          +----+\n"
         "      D = |  0 |\n"
         "          +----+\n"
         " indeks =    1\n"},
        {{9, 10, 0, 42, 98, 1, 2, 3, 4, 5, 6, 7},
         "          +----+----+----+----+----+----+----+----+----+----+----+----+\n"
         "      D = |  9 | 10 |  0 | 42 | 98 |  1 |  2 |  3 |  4 |  5 |  6 |  7 |\n"
         "          +----+----+----+----+----+----+----+----+----+----+----+----+\n"
         " indeks =    1    2    3    4    5    6    7    8    9   10   11   12\n"},
    };
    // Each case gets a fresh console, but tracer::state carries over from the case before, so both
    // the count and the cells are set again here.
    for (const auto& c : cases) {
        test::screen s(80, 10);
        tracer::state.n = static_cast<std::int32_t>(c.values.size());
        for (std::size_t e = 0; e < c.values.size(); ++e) {
            tracer::state.D[e + 1] = c.values[e];
        }
        tracer::draw_border();
        tracer::draw_values();
        tracer::draw_border();
        tracer::draw_indices(tracer::indonesian.index_label);
        EXPECT_EQ(s.lines(), test::split_lines(c.table));
    }
}

TEST(plain_table, no_cells_for_a_count_of_zero_or_below)
{
    // INT32_MIN stands for a count far below zero: the rows must still end after their left edge,
    // as they do for 0.
    for (const std::int32_t n : {0, -1, INT32_MIN}) {
        test::screen s(80, 10);
        tracer::state.n = n;
        tracer::draw_border();
        tracer::draw_values();
        tracer::draw_border();
        tracer::draw_indices(tracer::trace_label);
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"          +", "      D = |", "          +", "        ="}))
            << n;
    }
}

TEST(marked_values, colours_cover_exactly_the_cell_bodies)
{
    struct case_t {
        const char* name;
        std::int32_t selected;
        std::int32_t i;
        sorted_side side;
        std::vector<std::uint8_t> cells;  // the colour of each cell body
    };
    using test::normal;
    using test::selected;
    using test::sorted;
    // With four cells, side right marks the cells after i and side left those before it. For i = 2
    // on the right, cells 3 and 4 are red; for i = 4 there is none. The last case selects cell 4,
    // which lies in the red part, and red must win.
    const case_t cases[] = {
        {"first backward pass: no red cell", 2, 4, sorted_side::right, {normal, selected, normal, normal}},
        {"last backward pass", 2, 2, sorted_side::right, {normal, selected, sorted, sorted}},
        {"forward pass 3", 3, 3, sorted_side::left, {sorted, sorted, selected, normal}},
        {"sorted wins over selected", 4, 2, sorted_side::right, {normal, normal, sorted, sorted}},
    };
    for (const auto& c : cases) {
        // The screen starts in 0x1F, a colour that no expectation holds, so a cell the row fails
        // to paint shows up in the comparison.
        test::screen s(80, 5, 0x1F);
        normal_colours();
        fill({5, 12, 7, 40});
        tracer::draw_marked_values(c.selected, c.i, c.side);
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"      D = |  5 | 12 |  7 | 40 |"})) << c.name;
        // The 11 columns are the text up to and including the first bar. Each cell then adds a
        // body of 4 and its bar, so four cells end at 11 + 4 * 5 = 31, the count read back below.
        std::vector<std::uint8_t> expected(11, normal);
        for (const auto body : c.cells) {
            expected.insert(expected.end(), 4, body);
            expected.push_back(normal);  // every '|' stays black on light grey
        }
        EXPECT_EQ(s.attrs(0, 31), expected) << c.name;
        EXPECT_EQ(console::text_attr(), normal) << c.name << ": the row leaves the normal colours";
    }
}

}  // namespace
