// The runs a flush's cells are gathered into before they are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/windows_console.h"
#include "stream/cp437.h"

namespace {

struct cell_in {
    int col;
    int row;
    char byte;
    std::uint8_t attr;
};

// One run as the console will get it: where it starts, its bytes, its attributes.
struct run_out {
    int col;
    int row;
    std::string bytes;
    std::vector<std::uint8_t> attrs;
    friend bool operator==(const run_out&, const run_out&) = default;
};

// Feeds the cells to a fresh cell_runs in the order given, then copies each run out by value, so
// that the result stands on its own once the local object is gone.
std::vector<run_out> runs_of(const std::vector<cell_in>& cells)
{
    devices::cell_runs runs;
    for (const cell_in& c : cells) {
        runs.add(c.col, c.row, static_cast<std::uint8_t>(c.byte), c.attr);
    }
    std::vector<run_out> out;
    for (const auto& r : runs.runs()) {
        run_out o{r.col, r.row, {}, {}};
        // count says how many cells from cells(r) on belong to the run. A character without a code
        // page 437 byte turns up as '?', which fails the comparison instead of stopping the test.
        for (int k = 0; k < r.count; ++k) {
            // Each cell holds its byte as a Unicode character.
            o.bytes += static_cast<char>(stream::unicode_to_cp437(runs.cells(r)[k].Char.UnicodeChar).value_or('?'));
            o.attrs.push_back(static_cast<std::uint8_t>(runs.cells(r)[k].Attributes));
        }
        out.push_back(o);
    }
    return out;
}

// For failure messages, as in (5,2 "aXc"). Attributes are left out, so two runs that differ only
// there look alike here.
std::string show(const std::vector<run_out>& runs)
{
    std::string s;
    for (const run_out& r : runs) {
        s += "(" + std::to_string(r.col) + "," + std::to_string(r.row) + " \"" + r.bytes + "\")";
    }
    return s;
}

struct runs_case {
    const char* name;
    std::vector<cell_in> cells;
    std::vector<run_out> expected;
};

// In the case of going on, c replaces a at column 5 without moving the run's end, so d at column 7
// still joins and the run reads cbd. In the last case d at 2,1 falls in a run that is no longer
// the last: it gets its own run after c, and with runs written in order d ends up over b.
const runs_case runs_cases[] = {
    {"one cell", {{5, 2, 'a', 0x70}}, {{5, 2, "a", {0x70}}}},
    {"neighbours on a row are one run, each with its own attribute",
     {{11, 4, 'a', 0x70}, {12, 4, 'b', 0x07}, {13, 4, 'c', 0x47}},
     {{11, 4, "abc", {0x70, 0x07, 0x47}}}},
    {"a gap on the row starts a new run",
     {{1, 1, 'a', 0x70}, {2, 1, 'b', 0x70}, {4, 1, 'c', 0x70}},
     {{1, 1, "ab", {0x70, 0x70}}, {4, 1, "c", {0x70}}}},
    {"the last column, then column 1 of the next row",
     {{79, 3, 'y', 0x70}, {80, 3, 'z', 0x70}, {1, 4, 'a', 0x70}},
     {{79, 3, "yz", {0x70, 0x70}}, {1, 4, "a", {0x70}}}},
    {"a cell written again inside the last run takes the newer byte",
     {{5, 2, 'a', 0x70}, {6, 2, 'b', 0x70}, {7, 2, 'c', 0x70}, {6, 2, 'X', 0x07}},
     {{5, 2, "aXc", {0x70, 0x07, 0x70}}}},
    {"going on after a cell written again",
     {{5, 2, 'a', 0x70}, {6, 2, 'b', 0x70}, {5, 2, 'c', 0x70}, {7, 2, 'd', 0x70}},
     {{5, 2, "cbd", {0x70, 0x70, 0x70}}}},
    {"a cell left of the last run is a run of its own",
     {{5, 2, 'a', 0x70}, {6, 2, 'b', 0x70}, {4, 2, 'c', 0x70}},
     {{5, 2, "ab", {0x70, 0x70}}, {4, 2, "c", {0x70}}}},
    {"a cell of an earlier run comes after it, so that it is written later",
     {{1, 1, 'a', 0x70}, {2, 1, 'b', 0x70}, {1, 2, 'c', 0x70}, {2, 1, 'd', 0x70}},
     {{1, 1, "ab", {0x70, 0x70}}, {1, 2, "c", {0x70}}, {2, 1, "d", {0x70}}}},
};

TEST(cell_runs, gather_the_cells_of_a_flush_in_the_order_written)
{
    for (const runs_case& c : runs_cases) {
        const auto got = runs_of(c.cells);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << show(got) << ", expected " << show(c.expected);
    }
}

TEST(cell_runs, a_run_longer_than_the_limit_is_split)
{
    devices::cell_runs runs;
    // Three cells past the limit on one row. Being neighbours they would otherwise all join, so
    // the first run has to end at exactly max_run and the other three start again at column
    // max_run + 1.
    const int cells = devices::cell_runs::max_run + 3;
    for (int col = 1; col <= cells; ++col) {
        runs.add(col, 1, 'x', 0x70);
    }
    // Fatal on failure, because runs()[1] is read below.
    ASSERT_EQ(runs.runs().size(), 2u);
    EXPECT_EQ(runs.runs()[0].col, 1);
    EXPECT_EQ(runs.runs()[0].count, devices::cell_runs::max_run);
    EXPECT_EQ(runs.runs()[1].col, devices::cell_runs::max_run + 1);
    EXPECT_EQ(runs.runs()[1].count, 3);
}

TEST(cell_runs, clear_leaves_no_run)
{
    devices::cell_runs runs;
    runs.add(1, 1, 'a', 0x70);
    runs.clear();
    EXPECT_TRUE(runs.empty());
    runs.add(3, 3, 'b', 0x70);
    ASSERT_EQ(runs.runs().size(), 1u);
    // The cells have to go along with the runs: if a were kept, the new run's first cell could
    // still be it.
    EXPECT_EQ(runs.cells(runs.runs()[0])[0].Char.AsciiChar, 'b') << "no cell of before the clear is left";
}

}  // namespace
