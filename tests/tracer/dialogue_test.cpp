// The main dialogue, run whole on an in-memory console.
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"

namespace {

// One blank and 78 signs make 79 columns, so the line stops one short of an 80-column window's
// edge.
const std::string rule = " " + std::string(78, '=');

// Builds the rows from the top of the screen to the blank one under the tracing heading. The
// caller passes the two typed entries and the table, which are the parts that change from run to
// run. Five rows come before the table, so its border has index 5 and its value row index 6, the
// index that other tests here read directly.
std::vector<std::string> opening(const char* count_typed, const char* choice_typed,
                                 std::initializer_list<const char*> table)
{
    std::vector<std::string> lines{"", "", "", std::string(fixtures::count_prompt()) + count_typed, ""};
    lines.insert(lines.end(), table.begin(), table.end());
    const std::vector<std::string> rest{
        "",
        " Menu Selection Sorting :",
        "   1. Maximum-Selection (Ascending)",
        "   2. Maximum-Selection (Descending)",
        "   3. Manimum-Selection (Ascending)",
        "   4. Manimum-Selection (Descending)",
        std::string(fixtures::choice_prompt()) + choice_typed,
        "",
        rule,
        "",
        " Tracing :",
        "",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

// The count is cut to the rows there are, so a dialogue that stops early gives a failed comparison
// and not a read past the end.
std::vector<std::string> first(const std::vector<std::string>& lines, std::size_t count)
{
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines.size()))};
}

TEST(dialogue, opening_screen_for_a_count_of_3)
{
    // The console starts in 0x1E, yet all 80 columns of each opening row must turn out black on
    // light grey, so the dialogue has to colour the blanks as well as the text.
    test::screen s(80, 300, 0x1E);
    s.keys("3{Enter}1{Enter}{Enter}");
    EXPECT_EQ(s.run_dialogue(), 0);
    const auto expected = opening("3", "1",
                                  {"          +----+----+----+", "      D = | 70 | 50 |  6 |",
                                   "          +----+----+----+", " indeks =    1    2    3"});
    EXPECT_EQ(first(s.lines(), expected.size()), expected);
    for (int row = 0; row < static_cast<int>(expected.size()); ++row) {
        EXPECT_EQ(s.colour_map(row, 80), std::string(80, '.')) << "row " << row + 1;
    }
    EXPECT_EQ(rule.size(), 79u);
    EXPECT_EQ(s.console.keys_left(), 0u);
}

TEST(dialogue, a_count_of_one_runs_no_pass_and_the_result_follows)
{
    test::screen s(80, 300);
    s.keys("1{Enter}1{Enter}{Enter}");
    EXPECT_EQ(s.run_dialogue(), 0);
    // With a count of 1 the loop would go from 1 down to 2, so it runs no pass. Its header row is
    // still written, and the result table shows the single value unchanged.
    auto expected = opening("1", "1", {"          +----+", "      D = | 70 |", "          +----+", " indeks =    1"});
    const std::vector<std::string> rest{
        " Perulangan : \"for i:=n downto 2\" ==> Untuk i = 1 turun sampai i = 2",
        "",
        "",
        " Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):",
        "",
        "          +----+",
        "      D = | 70 |",
        "          +----+",
        " indeks =    1",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(s.lines(), expected);
    // The index row is the last one written and leaves the cursor on the row after it. The closing
    // Enter adds one more, which makes the 2.
    EXPECT_EQ(s.console.cursor_row(), static_cast<int>(expected.size()) + 2) << "the final Enter moves to the next row";
    EXPECT_EQ(s.console.cursor_col(), 1);
}

TEST(dialogue, counts_are_cut_to_12_and_never_from_below)
{
    struct case_t {
        const char* typed;
        int cells;
    };
    // Counts above 12 become 12, and the entry "7 3" is read up to its blank. Counts of zero or
    // below are kept as typed and show no cells.
    const case_t cases[] = {{"12", 12}, {"13", 12}, {"1000", 12}, {"2147483647", 12},
                            {"7 3", 7}, {"0", 0},   {"-4", 0},    {"-2147483648", 0}};
    for (const auto& c : cases) {
        test::screen s(80, 400);
        s.keys(std::string(c.typed) + "{Enter}3{Enter}{Enter}");
        ASSERT_EQ(s.run_dialogue(), 0) << c.typed;
        const auto lines = s.lines();
        // The expected row takes its first cells from the generator's fixed sequence, so a smaller
        // count shows the start of the same values.
        std::string row = "      D = |";
        const char* values[] = {" 70 |", " 50 |", "  6 |", " 77 |", " 37 |", " 12 |",
                                " 94 |", " 75 |", " 81 |", " 58 |", " 75 |", " 47 |"};
        for (int e = 0; e < c.cells; ++e) {
            row += values[e];
        }
        EXPECT_EQ(lines[6], row) << c.typed;
        // A cut count is compared with the cells shown, one of zero or below with the typed number
        // itself: "-4" must leave -4 in the run.
        EXPECT_EQ(s.run.n, c.cells > 0 ? c.cells : std::atoi(c.typed)) << c.typed;
        if (c.cells == 0) {
            // 70 is the first value a fresh generator gives below 99. Getting it now shows that
            // the dialogue drew nothing before.
            EXPECT_EQ(console::random_below(99), 70) << c.typed << ": the generator was never called";
        }
    }
}

TEST(dialogue, the_choice_picks_the_heading_and_the_comparison_symbol)
{
    struct case_t {
        const char* typed;
        std::int32_t pilih;
        std::string_view tanda;
        const char* heading;
    };
    // Choices above 4 become 4, but those below 1 are kept. They take the symbol "<" and the
    // ascending minimum heading, as choice 3 does.
    const case_t cases[] = {
        {"1", 1, ">", " Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):"},
        {"2", 2, ">", " Hasil Pengurutan dengan MAXIMUM-SELECTION (Descending):"},
        {"3", 3, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Ascending):"},
        {"4", 4, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Descending):"},
        {"5", 4, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Descending):"},
        {"$7FFFFFFF", 4, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Descending):"},
        {"0", 0, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Ascending):"},
        {"-1", -1, "<", " Hasil Pengurutan dengan MINIMUM-SELECTION (Ascending):"},
    };
    for (const auto& c : cases) {
        test::screen s(80, 100);
        s.keys(std::string("2{Enter}") + c.typed + "{Enter}{Enter}");
        ASSERT_EQ(s.run_dialogue(), 0) << c.typed;
        EXPECT_EQ(s.run.pilih, c.pilih) << c.typed;
        EXPECT_EQ(s.run.tanda, c.tanda) << c.typed;
        const auto lines = s.lines();
        ASSERT_GE(lines.size(), 7u);
        // The transcript ends with the heading, a blank row and the table's four rows, so the
        // heading is sixth from the end however many rows the trace takes.
        EXPECT_EQ(lines[lines.size() - 6], c.heading) << c.typed;
        EXPECT_EQ(lines[lines.size() - 7], "") << c.typed;
        EXPECT_EQ(lines[lines.size() - 8], "") << c.typed << ": two blank rows before the heading";
    }
}

TEST(dialogue, an_invalid_count_ends_the_run_before_any_table)
{
    test::screen s(80, 50);
    // The count, the choice and the closing Enter are all queued, so the dialogue has the keys to
    // go on if it took the leading 12 as a count.
    s.keys("12abc{Enter}1{Enter}{Enter}");
    EXPECT_EQ(s.run_dialogue(), 106);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"", "", "", fixtures::count_row("12abc")}));
    // The first 23 characters end at "0x". The address after them can differ between builds and
    // runs, so it isn't compared. The report goes to standard output and is absent from the
    // transcript checked above.
    EXPECT_EQ(s.console.standard_output().substr(0, 23), "Runtime error 106 at 0x");
    EXPECT_EQ(s.console.cursor_row(), 5) << "the report stands at column 1 below the entry";
    EXPECT_EQ(s.console.cursor_col(), 1);
    EXPECT_EQ(console::random_below(99), 70) << "no value was drawn";
}

TEST(dialogue, an_invalid_choice_ends_the_run_after_the_menu)
{
    test::screen s(80, 50);
    s.keys("4{Enter}3.5{Enter}{Enter}");
    // The count is valid here, so the table and the menu are already on the screen when 3.5 is
    // refused, and the choice's row is the last one.
    EXPECT_EQ(s.run_dialogue(), 106);
    const auto lines = s.lines();
    EXPECT_EQ(lines.back(), fixtures::choice_row("3.5"));
    EXPECT_EQ(s.console.keys_left(), 1u) << "the final Enter is never waited for";
}

TEST(dialogue, two_runs_with_the_same_count_show_the_same_values)
{
    test::screen a(80, 300);
    a.keys("5{Enter}2{Enter}{Enter}");
    ASSERT_EQ(a.run_dialogue(), 0);
    const auto first_run = a.lines();
    // Building the second screen starts the console again, and with it the generator. Without
    // that, the second run would go on from the sixth value of the sequence.
    test::screen b(80, 300);
    b.keys("5{Enter}2{Enter}{Enter}");
    ASSERT_EQ(b.run_dialogue(), 0);
    EXPECT_EQ(b.lines(), first_run);
}

TEST(dialogue, keys_that_run_out_end_the_count_entry_with_106)
{
    // No keys are queued at all: the count entry must end with the error instead of waiting, and
    // its prompt stands with nothing typed after it.
    test::screen s(80, 50);
    EXPECT_EQ(s.run_dialogue(), 106);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"", "", "", fixtures::count_row()}));
}

}  // namespace
