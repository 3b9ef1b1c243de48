// The viewer's painter: the shift it finds between two frames, and the
// cells it leaves on a console that scrolls and on one that does not.
#include "viewer/paint.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "decorators/forwarding_backend.h"
#include "devices/memory_backend.h"
#include "tests/support/recorded_run.h"
#include "viewer/model.h"

namespace viewer {
namespace {

constexpr std::uint8_t plain = 0x07;
constexpr std::uint8_t bar = 0x1F;

// One row a string, each 12 cells wide; the last row in the status bar's
// colours.
frame frame_of(const std::vector<std::string>& rows)
{
    frame f;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Each cell starts as a blank in its row's colours, so a short string leaves coloured
        // blanks to its right. For six rows only r = 5 gets the bar's attribute.
        std::vector<console::cell> row(12, {' ', r + 1 == rows.size() ? bar : plain});
        // The second bound drops what goes past the 12th cell; "> k=10 false" fills a row exactly.
        for (std::size_t c = 0; c < rows[r].size() && c < row.size(); ++c)
            row[c].byte = static_cast<std::uint8_t>(rows[r][c]);
        f.push_back(row);
    }
    return f;
}

// One pair of frames and the shift expected between them. The same table serves the search for a
// shift and the painting, so a case added here is run through both tests.
struct shift_case {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> next;
    // Top and bottom are rows counted from 0, both inside the region, then the rows moved (up if
    // positive, down if negative) and an attribute. {0, 4, 2, plain} over six rows means next[0]
    // is shown[2] and next[2] is shown[4], rows 3 and 4 are new, and the status line in row 5
    // stays out. nullopt: no shift is to be found.
    std::optional<row_shift> shift;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// shift_case. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const shift_case& c, std::ostream* os) { *os << c.name; }

const shift_case shift_cases[] = {
    {"the trace moves up two rows under a status line that changes",
     {"pass 1", "k=11 true", "k=10 false", "k=9 true", "k=8 false", "step 1"},
     {"k=10 false", "k=9 true", "k=8 false", "k=7 true", "k=6 true", "step 2"},
     row_shift{0, 4, 2, plain}},
    {"the trace moves down a row",
     {"k=11 true", "k=10 false", "k=9 true", "k=8 false", "k=7 true", "step 3"},
     {"pass 1", "k=11 true", "k=10 false", "k=9 true", "k=8 false", "step 2"},
     row_shift{0, 4, -1, plain}},
    {"rows that moved with the step's mark moved along",
     {"  pass 1", "  k=11 true", "> k=10 false", "> k=9 true", "> k=8 false", "step 1"},
     {"  k=11 true", "  k=10 false", "  k=9 true", "> k=8 false", "> k=7 true", "step 2"},
     row_shift{0, 4, 1, plain}},
    {"the trace moves up over the rows under it, which stay",
     {"pass 1", "k=11 true", "k=10 false", "k=9 true", "D=7 5", "k", "step 1"},
     {"k=10 false", "k=9 true", "+-+-+", "|7|5|", "D=7 5", "k", "step 2"},
     row_shift{0, 3, 2, plain}},
    {"only the status line changes",
     {"pass 1", "k=11 true", "k=10 false", "step 1"},
     {"pass 1", "k=11 true", "k=10 false", "step 2"},
     std::nullopt},
    {"blank rows line up with nothing", {"a", "", "", "", "step 1"}, {"", "", "", "b", "step 2"}, std::nullopt},
};

class shifts : public ::testing::TestWithParam<shift_case> {};

TEST_P(shifts, found_where_the_rows_moved)
{
    const auto& c = GetParam();
    // The new frame goes first and the one on the screen second; swapped, the sign of the shift
    // would turn round.
    EXPECT_EQ(best_shift(frame_of(c.next), frame_of(c.shown)), c.shift);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(frames, shifts, ::testing::ValuesIn(shift_cases));
// clang-format on

// A console that counts the cells set, and may refuse to scroll.
class counting : public decorators::forwarding_backend {
public:
    counting(console::backend& inner, bool scrolls) : forwarding_backend(inner), scrolls_(scrolls) {}
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override
    {
        // Only cells set one by one are counted. A scroll passes through scroll_rows below and
        // adds nothing here, which is what lets the paint test see what it saves.
        ++cells;
        forwarding_backend::set_cell(col, row, byte, attr);
    }
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override
    {
        // When scrolling is refused, the short circuit leaves the inner console untouched and
        // reports false, so the painter has to reach the same picture by setting cells.
        return scrolls_ && forwarding_backend::scroll_rows(top, bottom, by, attr);
    }
    int cells = 0;

private:
    bool scrolls_;
};

frame cells_of(const devices::memory_backend& m)
{
    frame f;
    for (int r = 1; r <= m.rows(); ++r) {
        f.emplace_back();
        // The console counts columns and rows from 1 and takes the column first, while a frame is
        // indexed from 0 by row: m.at(1, 1) becomes f[0][0].
        for (int c = 1; c <= m.cols(); ++c) f.back().push_back(m.at(c, r));
    }
    return f;
}

TEST(paint, leaves_the_next_frame_whether_the_console_scrolls_or_not)
{
    for (const shift_case& c : shift_cases) {
        SCOPED_TRACE(c.name);
        const frame shown = frame_of(c.shown);
        const frame next = frame_of(c.next);
        int cells_set[2] = {0, 0};
        for (const bool scrolls : {false, true}) {
            // 12 columns as in frame_of, so that whole frames can be compared; a new console for
            // each run keeps one from starting on the other's cells.
            devices::memory_backend screen(12, static_cast<int>(shown.size()));
            counting console(screen, scrolls);
            frame on_screen;
            // The first paint starts from an empty on_screen, with no earlier frame to compare
            // against, and brings both console and on_screen to the shown frame.
            paint(console, shown, on_screen);
            // Cleared between the two paints, so that the count covers the change from shown to
            // next and not the first drawing.
            console.cells = 0;
            paint(console, next, on_screen);
            EXPECT_EQ(cells_of(screen), next);
            // on_screen is the painter's record of what the console holds and is handed to the
            // next paint, so it has to agree with the cells whether or not the scroll was refused.
            EXPECT_EQ(on_screen, next);
            // The bool is the index: 0 holds the count without scrolling, 1 the count with it.
            cells_set[scrolls] = console.cells;
        }
        if (c.shift) {
            EXPECT_LT(cells_set[1], cells_set[0]) << "a scroll that saves no cells";
        } else {
            // With no shift to use, a console able to scroll must be painted cell for cell like
            // one that is not.
            EXPECT_EQ(cells_set[1], cells_set[0]);
        }
    }
}

// A terminal ignores a scrolling margin of one row and then scrolls the
// whole window: every region the painter asks for holds more rows than it
// moves, at every step of runs in windows with and without the pane.
TEST(paint, every_region_holds_more_rows_than_it_moves)
{
    const console::key_event right{console::key_event::kind::special, console::key_code::right};
    for (const char* script : {"3{Enter}1{Enter}{Enter}", "12{Enter}1{Enter}{Enter}", "12{Enter}3{Enter}{Enter}"}) {
        const viewer::session s = test::record_run(script).session;
        for (const auto& [cols, rows] : {std::pair{80, 25}, std::pair{172, 33}, std::pair{120, 30}}) {
            SCOPED_TRACE(std::string(script) + " at " + std::to_string(cols) + "x" + std::to_string(rows));
            // The pane needs 120 columns, so the 80-column window runs without it and the other
            // two with it.
            model m = first_model(s, {.cols = cols, .rows = rows});
            frame shown = view(m, {cols, rows});
            for (std::size_t step = 1; step < s.steps.size(); ++step) {
                m = update(m, right);
                const frame next = view(m, {cols, rows});
                if (const auto shift = best_shift(next, shown)) {
                    // Both ends belong to the region, so it has bottom - top + 1 rows, and this
                    // asks for more rows than are moved. {0, 4, 2} has five rows and passes with 4
                    // >= 2; a region of one row moved by one would fail with 0 >= 1.
                    EXPECT_GE(shift->bottom - shift->top, std::abs(shift->by)) << "step " << step + 1;
                    EXPECT_GE(shift->top, 0);
                    EXPECT_LT(shift->bottom, rows);
                }
                // Each view is compared with the one just before it, as when a reader steps
                // through the run with Right.
                shown = next;
            }
        }
    }
}

}  // namespace
}  // namespace viewer
