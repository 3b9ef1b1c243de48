// The array table's rows, plain and marked.
#include "tracer/table.h"
#include "selection/table_layout.h"
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"
#include "texts/language.h"
#include "tracer/connector.h"
#include "tracer/data.h"

namespace {

using tracer::sorted_side;

// Fills cells 1 to n of the given run and sets its count. The width isn't touched, so the rows use
// the run's own default, which suits the one- and two-digit values passed here.
void fill(tracer::run& run, std::initializer_list<std::int32_t> values)
{
    run.n = static_cast<std::int32_t>(values.size());
    std::int32_t e = 1;
    for (const auto v : values) {
        run.D[static_cast<std::size_t>(e++)] = v;
    }
}

// Sets 0x70, black on light grey, on the console in use. The marked row is expected to return to
// this colour, so it has to be set before the row is drawn.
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
    // Screen and run are both new for each case, so a short table can't show cells left over from
    // a longer one.
    for (const auto& c : cases) {
        test::screen s(80, 10);
        s.run.n = static_cast<std::int32_t>(c.values.size());
        for (std::size_t e = 0; e < c.values.size(); ++e) {
            s.run.D[e + 1] = c.values[e];
        }
        tracer::draw_border(s.run);
        tracer::draw_values(s.run);
        tracer::draw_border(s.run);
        tracer::draw_indices(s.run, texts::indonesian.index_label);
        EXPECT_EQ(s.lines(), test::split_lines(c.table));
    }
}

TEST(plain_table, no_cells_for_a_count_of_zero_or_below)
{
    // The cell loops must not run at all for these counts. The border keeps its first '+', the
    // value row its first bar, and the index row just its label, since trailing blanks are
    // trimmed.
    for (const std::int32_t n : {0, -1, INT32_MIN}) {
        test::screen s(80, 10);
        s.run.n = n;
        tracer::draw_border(s.run);
        tracer::draw_values(s.run);
        tracer::draw_border(s.run);
        tracer::draw_indices(s.run, tracer::trace_label);
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"          +", "      D = |", "          +", "        ="})) << n;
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
    // The pass index i is the border of the sorted part and isn't itself in it: for i = 3 on the
    // left, cells 1 and 2 are red and cell 3 can still show as selected. When the selected cell
    // does lie in the sorted part, as cell 4 does for i = 2, it is red.
    const case_t cases[] = {
        {"first backward pass: no red cell", 2, 4, sorted_side::right, {normal, selected, normal, normal}},
        {"last backward pass", 2, 2, sorted_side::right, {normal, selected, sorted, sorted}},
        {"forward pass 3", 3, 3, sorted_side::left, {sorted, sorted, selected, normal}},
        {"sorted wins over selected", 4, 2, sorted_side::right, {normal, normal, sorted, sorted}},
    };
    for (const auto& c : cases) {
        // 0x1F differs from each of the three expected colours, so a column that is skipped or
        // painted too late can't pass by chance.
        test::screen s(80, 5, 0x1F);
        normal_colours();
        fill(s.run, {5, 12, 7, 40});
        tracer::draw_marked_values(s.run, c.selected, c.i, c.side);
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"      D = |  5 | 12 |  7 | 40 |"})) << c.name;
        // The colours are listed column by column: 11 for the label and the first bar, then 4 for
        // a body and 1 for its bar. A colour running one column too far therefore lands on a bar
        // and fails.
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

namespace {

// The columns (from 1) of every occurrence of `c` in `row`.
std::vector<int> columns_of(const std::string& row, char c)
{
    // The results count from 1, as screen columns do. Used as a string index, such a number points
    // at the character just after the match, and the cell check below relies on that.
    std::vector<int> cols;
    for (std::size_t at = 0; at < row.size(); ++at) {
        if (row[at] == c) {
            cols.push_back(static_cast<int>(at) + 1);
        }
    }
    return cols;
}

// The index of the first non-blank equals the number of blanks before it. The row must hold a
// glyph: for an empty one the search finds nothing and the result is no count.
int leading_blanks(const std::string& row) { return static_cast<int>(row.find_first_not_of(' ')); }

// A pass's two tables with the connector between them, drawn as the trace
// draws them, in a window `cols` wide.
std::vector<std::string> pass_rows(int cols, const std::vector<std::int32_t>& values, std::int32_t i, std::int32_t imax)
{
    test::screen s(cols, 40, test::normal);
    s.run.n = static_cast<std::int32_t>(values.size());
    for (std::size_t e = 0; e < values.size(); ++e) {
        s.run.D[e + 1] = values[e];
    }
    // The values are put into the run directly and not through fill_data(), so the width has to be
    // set by hand. Fitting comes next, before any drawing, so that all eight rows share one
    // layout.
    s.run.width = selection::value_width(values);
    tracer::fit_tables(s.run);
    tracer::draw_border(s.run);
    tracer::draw_marked_values(s.run, imax, i, sorted_side::right);
    tracer::draw_border(s.run);
    // The connector takes one row, which gives this order from index 0: border, marked values,
    // border, connector, border, plain values, border, indices. The test below picks its rows by
    // these positions.
    tracer::draw_connector(s.run, i, imax);
    tracer::draw_border(s.run);
    tracer::draw_values(s.run);
    tracer::draw_border(s.run);
    tracer::draw_indices(s.run, texts::indonesian.index_label);
    return s.lines();
}

// One window width with the values to fit into it. The connector joins cells i and imax, both
// counted from 1.
struct narrow_case {
    int cols;
    std::vector<std::int32_t> values;
    std::int32_t i;
    std::int32_t imax;
};

// Checked by structure alone: the borders' '+' stand over the value row's
// bars, each cell holds its number right-aligned between equal blanks, the
// index ends in its cell's units column, the connector's stubs stand over
// digits of cells imax and i, and no row reaches the last column. A
// narrower layout only where the wider one would reach it.
TEST(table_layout, cells_borders_indices_and_connector_line_up_in_the_narrowest_layout_that_fits)
{
    // In the usual layout a value row has 11 + n * (width + 3) columns. Twelve three-digit values
    // need 11 + 12 * 6 = 83, too many for 80 columns but not for 120. With five digits it is 11 +
    // 12 * 8 = 107, which again fits in 120 alone.
    const std::vector<std::int32_t> three_digits = {100, 205, 5, 317, 42, 999, -12, 640, 73, 118, 256, 7};
    const std::vector<std::int32_t> five_digits = {10000, 205, -5000, 317, 42, 999, -12, 640, 73, 118, 256, 7};
    const std::vector<std::int32_t> two_digits(fixtures::generated_values.begin(), fixtures::generated_values.end());
    // The cases mix windows where the usual layout fits with ones where it just misses: five
    // values of width 11 need 81 columns in a window of 80, and eight need 123 in one of 120. The
    // last case has i equal to imax, so both ends of the connector belong to one cell.
    const narrow_case cases[] = {
        {80, three_digits, 12, 6},
        {120, three_digits, 12, 1},
        {40, {100, 5, -12, 640, 7, 33}, 6, 4},
        {80, five_digits, 12, 1},
        {120, five_digits, 9, 8},
        {40, {10000, 205, -5000, 7, 42}, 5, 1},
        {120, {-2147483648, 2147483647, -5, 1000, 7, 12, 0, 1}, 8, 2},
        {80, {-2147483648, 2147483647, -5, 1000, 7}, 5, 1},
        {40, {999, 5, 42}, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.cols << " columns, " << c.values.size() << " values, first " << c.values[0]);
        const auto rows = pass_rows(c.cols, c.values, c.i, c.imax);
        // A row that wraps adds an extra line and shifts the ones after it, so the test stops here
        // before it reads rows by index.
        ASSERT_EQ(rows.size(), 8u) << "a row wrapped";
        const std::string& border = rows[0];
        const std::string& value_row = rows[1];
        const std::string& connector = rows[3];
        const std::string& index_row = rows[7];
        const int n = static_cast<int>(c.values.size());

        const int margin = leading_blanks(value_row);
        EXPECT_EQ(value_row.substr(static_cast<std::size_t>(margin), 5), "D = |");
        for (const auto& row : rows) {
            // Strictly less: a row that filled the last column would leave no column free before
            // the edge.
            EXPECT_LT(static_cast<int>(row.size()), c.cols);
        }
        const auto bars = columns_of(value_row, '|');
        // Cell e lies between bars[e - 1] and bars[e], so n cells need n + 1 bars. ASSERT is used
        // because the loop below indexes up to bars[n].
        ASSERT_EQ(static_cast<int>(bars.size()), n + 1);
        EXPECT_EQ(columns_of(border, '+'), bars);
        EXPECT_EQ(rows[2], border);
        EXPECT_EQ(rows[4], border);

        // The body is measured from the first cell and then demanded of the others. With width 3
        // and the usual margin, bars in columns 11 and 17 give a body of 5 and a pad of 1.
        const int body = bars[1] - bars[0] - 1;
        const int width = selection::value_width(c.values);
        const int pad = (body - width) / 2;
        // The division above rounds down, so an uneven number of blanks would go unseen without
        // this check.
        EXPECT_EQ(body, width + 2 * pad);
        for (int e = 1; e <= n; ++e) {
            const std::string number = std::to_string(c.values[static_cast<std::size_t>(e - 1)]);
            // A bar's column, counted from 1, is the string index of the character after it, so
            // the cut starts at the cell's first column.
            const std::string cell = value_row.substr(static_cast<std::size_t>(bars[static_cast<std::size_t>(e - 1)]),
                                                      static_cast<std::size_t>(body));
            // The missing digits are made up on the left: 7 in a cell of width 3 and pad 1 has 1 +
            // 3 - 1 = 3 blanks before it and 1 after it.
            EXPECT_EQ(cell, std::string(static_cast<std::size_t>(pad + width - static_cast<int>(number.size())), ' ') +
                                number + std::string(static_cast<std::size_t>(pad), ' '))
                << "cell " << e;
            // The column of the cell's last digit: with the closing bar in column 17 and a pad of
            // 1 it is 17 - 1 - 1 = 15.
            const int units = bars[static_cast<std::size_t>(e)] - 1 - pad;
            const std::string index = std::to_string(e);
            // Trailing blanks are trimmed from the row, so one is added back to let the last index
            // be compared with a blank after it as well. That blank and the one checked next rule
            // out an index that is part of a longer number.
            EXPECT_EQ((index_row + ' ').substr(static_cast<std::size_t>(units) - index.size(), index.size() + 1),
                      index + ' ')
                << "index " << e << " under its cell's units digit";
            EXPECT_EQ(index_row[static_cast<std::size_t>(units) - index.size() - 1], ' ') << "index " << e;
        }
        // In "D = |" the '=' comes two characters after the D, which stands at the margin. The
        // index label must keep to the same column when the margin is given up.
        EXPECT_EQ(index_row[static_cast<std::size_t>(margin + 2)], '=') << "under the value row's '='";

        // The stubs: the first two glyphs and the last two, each pair on
        // digit columns of its cell.
        const int first = leading_blanks(connector) + 1;
        // The row is trimmed on the right, so its length is the column of its last glyph.
        const int last = static_cast<int>(connector.size());
        // First and last column of a cell's number area, without the pad. For bars in columns 11
        // and 17 and a pad of 1 it is columns 13 to 15. The whole width counts, even where a
        // shorter number leaves blanks in it.
        const auto digits_of = [&](std::int32_t e) {
            return std::pair{bars[static_cast<std::size_t>(e - 1)] + 1 + pad,
                             bars[static_cast<std::size_t>(e)] - 1 - pad};
        };
        // Sorting the two indices lets the same check serve passes in both directions, since the
        // connector starts at the left cell whichever of the two that is.
        const auto [left_from, left_to] = digits_of(std::min(c.i, c.imax));
        const auto [right_from, right_to] = digits_of(std::max(c.i, c.imax));
        EXPECT_TRUE(first >= left_from && first + 1 <= left_to) << connector;
        EXPECT_TRUE(last - 1 >= right_from && last <= right_to) << connector;

        // The widest layout that fits: with the blanks back, or the margin,
        // a row would reach the last column.
        const int widest = static_cast<int>(value_row.size());
        if (width <= 2) {
            EXPECT_EQ(pad, 1);
            EXPECT_EQ(margin, 6);
        }
        // The row is measured as if it had its two blanks per cell and its margin of 6 back.
        // Twelve five-digit values without either take 5 + 12 * 6 = 77 columns; 77 + 24 + 6 = 107
        // is past 80, so the narrow form is justified.
        if (pad == 0) {
            EXPECT_GE(widest + 2 * n + 6 - margin, c.cols) << "the usual layout would have fitted";
        }
        // Here just the margin is added back, with the blanks left as they are. In the same
        // example 77 + 6 = 83 still doesn't fit in 80 columns, so giving up the blanks alone
        // wouldn't have been enough.
        if (margin == 0) {
            EXPECT_GE(widest + 6, c.cols) << "the margin would have fitted";
        }
    }
}

}  // namespace
