// A run of three values written out by hand, cell by cell: the program must
// show it, and the expected-screen model must build the same screen.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// Count 3 gives D = 70, 50, 6; choice 1 is the backward variant with '>'.
// Masks: 's' light grey on black, 'r' light grey on red.
const std::vector<literal_row> count_3_choice_1 = {
    {""},
    {""},
    {""},
    {fixtures::count_row("3")},
    {""},
    {"          +----+----+----+"},
    {"      D = | 70 | 50 |  6 |"},
    {"          +----+----+----+"},
    {" indeks =    1    2    3"},
    {""},
    {" Menu Selection Sorting : "},
    {"   1. Maximum-Selection (Ascending)"},
    {"   2. Maximum-Selection (Descending)"},
    {"   3. Manimum-Selection (Ascending)"},
    {"   4. Manimum-Selection (Descending)"},
    {fixtures::choice_row("1")},
    {""},
    {" =============================================================================="},
    {""},
    {" Tracing : "},
    {""},
    {" Perulangan : \"for i:=n downto 2\" ==> Untuk i = 3 turun sampai i = 2"},
    {""},
    {" == Perulangan ke i = 3"},
    {""},
    {" :: imax = i ==> imax = 3 { inisialisasi imax }"},
    {""},
    {" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 2 turun sampai i = 1"},
    {" :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?"},
    {"    ==> { Bila True : imax = k }"},
    {"    ==> k=2  ==> TRUE  ==> imax = 2"},
    {"    ==> k=1  ==> TRUE  ==> imax = 1"},
    {""},
    {"          +----+----+----+"},
    {"      D = | 70 | 50 |  6 |", "           ssss"},
    {"          +----+----+----+"},
    {"            └┴────────┬┐"},
    {"          +----+----+----+"},
    {"      D = |  6 | 50 | 70 |", "                     ssss"},
    {"          +----+----+----+"},
    {"        =    1    2    3"},
    {""},
    {" == Akhir Perulangan ke i = 3"},
    {""},
    {" == Perulangan ke i = 2"},
    {""},
    {" :: imax = i ==> imax = 2 { inisialisasi imax }"},
    {""},
    {" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 1 turun sampai i = 1"},
    {" :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] > D[imax] ?"},
    {"    ==> { Bila True : imax = k }"},
    {"    ==> k=1  ==> FALSE ==> imax = 2"},
    {""},
    {"          +----+----+----+"},
    {"      D = |  6 | 50 | 70 |", "                ssss rrrr"},
    {"          +----+----+----+"},
    {"                 ││"},
    {"          +----+----+----+"},
    {"      D = |  6 | 50 | 70 |", "                ssss rrrr"},
    {"          +----+----+----+"},
    {"        =    1    2    3"},
    {""},
    {" == Akhir Perulangan ke i = 2"},
    {""},
    {""},
    {" Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):"},
    {""},
    {"          +----+----+----+"},
    {"      D = |  6 | 50 | 70 |"},
    {"          +----+----+----+"},
    {" indeks =    1    2    3"},
};

// No program runs here: both sides are built in memory for count 3 and choice 1. Longer runs are
// checked against expected_run alone, so this table, which owes nothing to the model, is what
// shows the model itself to be right.
TEST(short_run, model_builds_the_hand_written_screen)
{
    auto model = expected_run({"3", 3, "1", 1});
    auto literal = rows_from_literal(count_3_choice_1);
    // Ends the test when the lengths differ, because the loop below indexes literal by the model's
    // row count and would read past the end of a shorter table.
    ASSERT_EQ(model.size(), literal.size());
    // Only default cells are taken off the row ends, so a blank in other colours at the end of a
    // row still has to match.
    for (std::size_t r = 0; r < model.size(); ++r) {
        // Trailing blanks are the same cells as the cleared window's.
        auto a = model[r], b = literal[r];
        while (!a.empty() && a.back() == expected_cell{}) a.pop_back();
        while (!b.empty() && b.back() == expected_cell{}) b.pop_back();
        // EXPECT lets the loop go on, so one run reports every row that differs. The message
        // prints the rows untrimmed.
        EXPECT_EQ(a, b) << "row " << r << "\n  model   |" << text_of(model[r]) << "|\n  written |"
                        << text_of(literal[r]) << "|";
    }
}

// Drives the program only as far as the choice prompt, so the first screen is checked apart from
// the trace that follows it.
TEST(short_run, opening_of_the_dialogue_for_count_3)
{
    // The choice row has index 15 in the table, so the opening is 16 rows. They fit in 40 without
    // scrolling, and a row's index in the table is also its row in the window.
    pty_terminal term(40, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type("3\r");
    ASSERT_TRUE(term.wait_for_text(fixtures::choice_row())) << term.dump();
    // Everything up to the choice prompt, which waits with the cursor after it.
    std::vector<literal_row> opening(count_3_choice_1.begin(),
                                     count_3_choice_1.begin() + fixtures::choice_prompt_row + 1);
    // No choice has been typed yet, so the last row holds the bare prompt in place of the table's
    // row, which ends with the answer 1.
    opening.back() = {std::string(fixtures::choice_prompt())};
    EXPECT_TRUE(window_matches(term, rows_from_literal(opening)));
    EXPECT_EQ(term.cursor(), (cursor_position{fixtures::choice_prompt_row, fixtures::choice_column()}));
    // Ctrl+C ends the program at the prompt. Only its exit is waited for; how it ended is not
    // checked here.
    term.type("\x03");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
}

// The same table, now against the finished run of the real program: first while it waits for the
// last Enter, then again after it has exited.
TEST(short_run, count_3_choice_1_leaves_the_hand_written_screen)
{
    // The table has 71 rows and the cursor ends on row 72, counted from 0, so a window of 80 rows
    // holds the whole run. A lower window would scroll, and both the row numbers and the empty
    // scrollback expected below would no longer hold.
    pty_terminal term(80, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(type_entries(term, "3\r", "1\r"));
    auto rows = rows_from_literal(count_3_choice_1);
    // The Enter must not be sent before this wait succeeds, or the screen before it would go
    // unchecked.
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    // Rows count from 0: the last written row is 70, and the cursor stands two rows below it, in
    // the first column.
    EXPECT_EQ(term.cursor(), (cursor_position{static_cast<int>(rows.size()) + 1, 0}));
    EXPECT_TRUE(term.scrollback().empty());
    EXPECT_TRUE(terminal_restored(term));
}

}  // namespace
}  // namespace e2e
