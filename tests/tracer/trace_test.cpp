// Whole traces for small data written out by hand, and what must hold for
// every count and choice.
#include <algorithm>
#include <regex>

#include "selection/variant.h"
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"
#include "tracer/trace.h"

namespace {

// Checks the tracer's two entry points, one for backward and one for forward passes, by running
// them on an in-memory screen and reading back text, colours, cursor and array. The first test
// walks a table of hand-written traces, with a helper filling the run's state in place of the
// dialogue. The second calls the same entry points with counts that allow no pass. The last two
// type their input through the whole dialogue and judge the trace by its rows rather than by a
// stored screen.
struct fixture_t {
    const char* name;
    // Picks the entry point, while pilih alone picks the comparison in set_up, so the two must
    // agree: in this table choices 1 and 4 go with backward, 2 and 3 with forward.
    bool backward;
    std::int32_t pilih;
    // Counted from 0 here but stored from D[1] on, so data[0] is the cell the trace calls 1.
    std::vector<std::int32_t> data;
    const char* text;
    // The colours of the cell bodies of each marked value row, in order:
    // '.' normal, 's' selected, 'r' sorted.
    std::vector<const char*> marked;
    std::vector<std::int32_t> result;
};

// Turns each connector glyph, several bytes long in UTF-8, into the one byte the screen holds for
// it. Without this the expected rows would be longer than the screen's and the comparison would
// fail on every connector.
std::string bytes_of(std::string text)
{
    // The hand-written screens show the connector as its glyphs.
    const std::pair<const char*, std::uint8_t> glyph[] = {{"│", 179}, {"┐", 191}, {"└", 192}, {"┴", 193},
                                                          {"┬", 194}, {"─", 196}, {"┘", 217}, {"┌", 218}};
    for (const auto& [utf8, byte] : glyph) {
        // Searching again from the start ends because each round removes one glyph. The bytes put
        // in cannot begin another match, as none of them is the lead byte of these glyphs.
        for (std::size_t at; (at = text.find(utf8)) != std::string::npos;) {
            text.replace(at, std::string_view(utf8).size(), 1, static_cast<char>(byte));
        }
    }
    return text;
}

// Each pass draws the array before and after its swap, so marked holds 2 * (n - 1) strings. For 5
// 12 7 backward, pass 3 finds imax = 2: ".s." marks D[2] = 12 before the swap, and "..s" marks it
// in D[3] after. Pass 2 then shows ".sr" twice, since D[2] stays and D[3] is already sorted.
const fixture_t fixtures[] = {
    {"backward, maximum, ascending",
     true,
     1,
     {5, 12, 7},
     R"( Perulangan : "for i:=n downto 2" ==> Untuk i = 3 turun sampai i = 2

 == Perulangan ke i = 3

 :: imax = i ==> imax = 3 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 2 turun sampai i = 1
 :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=2  ==> TRUE  ==> imax = 2
    ==> k=1  ==> FALSE ==> imax = 2

          +----+----+----+
      D = |  5 | 12 |  7 |
          +----+----+----+
                 └┴───┬┐
          +----+----+----+
      D = |  5 |  7 | 12 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 3

 == Perulangan ke i = 2

 :: imax = i ==> imax = 2 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 1 turun sampai i = 1
 :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=1  ==> FALSE ==> imax = 2

          +----+----+----+
      D = |  5 |  7 | 12 |
          +----+----+----+
                 ││
          +----+----+----+
      D = |  5 |  7 | 12 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 2
)",
     {".s.", "..s", ".sr", ".sr"},
     {5, 7, 12}},
    {"forward, minimum, ascending",
     false,
     3,
     {40, 7, 3},
     R"( Perulangan : "for i:=1 to n-1" ==> Untuk i = 1 sampai i = 2

 == Perulangan ke i = 1

 :: imax = i ==> imax = 1 { inisialisasi imax }

 :: Perulangan : "for k:=i+1 to n" ==> Untuk k = 2 sampai i = 3
 :: Periksa : Untuk k=2 sampai k=3 --> D[k] < D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=2  ==> TRUE  ==> imax = 2
    ==> k=3  ==> TRUE  ==> imax = 3

          +----+----+----+
      D = | 40 |  7 |  3 |
          +----+----+----+
            ┌┬────────┴┘
          +----+----+----+
      D = |  3 |  7 | 40 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 1

 == Perulangan ke i = 2

 :: imax = i ==> imax = 2 { inisialisasi imax }

 :: Perulangan : "for k:=i+1 to n" ==> Untuk k = 3 sampai i = 3
 :: Periksa : Untuk k=3 sampai k=3 --> D[k] < D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=3  ==> FALSE ==> imax = 2

          +----+----+----+
      D = |  3 |  7 | 40 |
          +----+----+----+
                 ││
          +----+----+----+
      D = |  3 |  7 | 40 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 2
)",
     {"..s", "s..", "rs.", "rs."},
     {3, 7, 40}},
    {"forward, maximum, descending, two values",
     false,
     2,
     {3, 9},
     R"( Perulangan : "for i:=1 to n-1" ==> Untuk i = 1 sampai i = 1

 == Perulangan ke i = 1

 :: imax = i ==> imax = 1 { inisialisasi imax }

 :: Perulangan : "for k:=i+1 to n" ==> Untuk k = 2 sampai i = 2
 :: Periksa : Untuk k=2 sampai k=2 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=2  ==> TRUE  ==> imax = 2

          +----+----+
      D = |  3 |  9 |
          +----+----+
            ┌┬───┴┘
          +----+----+
      D = |  9 |  3 |
          +----+----+
        =    1    2

 == Akhir Perulangan ke i = 1
)",
     {".s", "s."},
     {9, 3}},
    {"backward, minimum, already in order",
     true,
     4,
     {9, 3},
     R"( Perulangan : "for i:=n downto 2" ==> Untuk i = 2 turun sampai i = 2

 == Perulangan ke i = 2

 :: imax = i ==> imax = 2 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 1 turun sampai i = 1
 :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] < D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=1  ==> FALSE ==> imax = 2

          +----+----+
      D = |  9 |  3 |
          +----+----+
                 ││
          +----+----+
      D = |  9 |  3 |
          +----+----+
        =    1    2

 == Akhir Perulangan ke i = 2
)",
     {".s", ".s"},
     {9, 3}},
    {"backward, all equal: no comparison holds",
     true,
     1,
     {4, 4, 4},
     R"( Perulangan : "for i:=n downto 2" ==> Untuk i = 3 turun sampai i = 2

 == Perulangan ke i = 3

 :: imax = i ==> imax = 3 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 2 turun sampai i = 1
 :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=2  ==> FALSE ==> imax = 3
    ==> k=1  ==> FALSE ==> imax = 3

          +----+----+----+
      D = |  4 |  4 |  4 |
          +----+----+----+
                      ││
          +----+----+----+
      D = |  4 |  4 |  4 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 3

 == Perulangan ke i = 2

 :: imax = i ==> imax = 2 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 1 turun sampai i = 1
 :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k }
    ==> k=1  ==> FALSE ==> imax = 2

          +----+----+----+
      D = |  4 |  4 |  4 |
          +----+----+----+
                 ││
          +----+----+----+
      D = |  4 |  4 |  4 |
          +----+----+----+
        =    1    2    3

 == Akhir Perulangan ke i = 2
)",
     {"..s", "..s", ".sr", ".sr"},
     {4, 4, 4}},
};

// Gives the run the count, data and choice, and what follows from the choice, so that a trace can
// be called without the dialogue.
void set_up(tracer::run& run, const fixture_t& f)
{
    run.n = static_cast<std::int32_t>(f.data.size());
    for (std::size_t e = 0; e < f.data.size(); ++e) {
        run.D[e + 1] = f.data[e];
    }
    run.pilih = f.pilih;
    // The run keeps only a pointer and does not own the variant. This must come before tanda,
    // which is read through it.
    run.variant = &selection::variant_of(f.pilih);
    run.tanda = selection::symbol(run.variant->op);
    // The colours are set before the screen is cleared because the colour check covers all 80
    // columns of a row, blank cells included, and expects black on light grey outside the marked
    // cells.
    console::set_text_background(7);
    console::set_text_color(0);
    console::clear_screen();
}

TEST(trace, small_data_written_out_by_hand)
{
    for (const auto& f : fixtures) {
        // A new screen for each fixture, so rows count from the top and no data is left over. At
        // 200 rows it is far taller than the longest trace here, 42 rows, so nothing scrolls away
        // before it is read.
        test::screen s(80, 200);
        set_up(s.run, f);
        if (f.backward) {
            tracer::trace_backward(s.run);
        } else {
            tracer::trace_forward(s.run);
        }
        const auto expected = test::split_lines(bytes_of(f.text));
        EXPECT_EQ(s.lines(), expected) << f.name;
        // The two-value traces have 21 rows of text, so row 22 stays blank and the cursor waits on
        // row 23.
        EXPECT_EQ(console::cursor_row(), static_cast<int>(expected.size()) + 2)
            << f.name << ": the trace ends with a blank line";

        // Cell bodies of the marked rows in their colours; every other
        // cell black on light grey.
        std::size_t marked = 0;
        const auto lines = s.lines();
        for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
            std::string want(80, '.');
            // Only value rows start this way; borders, connectors and index rows keep the map of
            // 80 dots.
            if (lines[static_cast<std::size_t>(row)].starts_with("      D = |")) {
                // Stops before the index below runs past the list when the trace draws too many
                // value rows. Too few are caught by the count after the loop.
                ASSERT_LT(marked, f.marked.size()) << f.name;
                want = test::marked_row_map(f.marked[marked++]);
            }
            EXPECT_EQ(s.colour_map(row, 80), want) << f.name << ", row " << row + 1;
        }
        EXPECT_EQ(marked, f.marked.size()) << f.name;
        const std::vector<std::int32_t> result(s.run.D.begin() + 1, s.run.D.begin() + 1 + s.run.n);
        EXPECT_EQ(result, f.result) << f.name;
    }
}

TEST(trace, no_pass_below_two_values)
{
    struct case_t {
        bool backward;
        std::int32_t n;
        const char* header;
    };
    const case_t cases[] = {
        {true, 1, " Perulangan : \"for i:=n downto 2\" ==> Untuk i = 1 turun sampai i = 2"},
        {false, 1, " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = 0"},
        {true, 0, " Perulangan : \"for i:=n downto 2\" ==> Untuk i = 0 turun sampai i = 2"},
        {false, -7, " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = -8"},
        {true, INT32_MIN, " Perulangan : \"for i:=n downto 2\" ==> Untuk i = -2147483648 turun sampai i = 2"},
        // n - 1 does not fit 32 bits here: the header shows its true value.
        {false, INT32_MIN, " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = -2147483649"},
    };
    for (const auto& c : cases) {
        // set_up is not called here: only the count and D[1] are set, as just the header is
        // expected.
        test::screen s(80, 20);
        s.run.n = c.n;
        // A marker value that must survive, also where the count is zero or negative and D[1] lies
        // outside the data.
        s.run.D[1] = 33;
        if (c.backward) {
            tracer::trace_backward(s.run);
        } else {
            tracer::trace_forward(s.run);
        }
        EXPECT_EQ(s.lines(), (std::vector<std::string>{c.header})) << c.n;
        EXPECT_EQ(console::cursor_row(), 3) << c.n << ": the header and one blank line";
        EXPECT_EQ(s.run.D[1], 33);
    }
}

// For every count and choice, through the whole dialogue: the number of
// passes and comparisons, each comparison line's imax, and the result.
TEST(trace, invariants_over_every_count_and_choice)
{
    // The values the dialogue is expected to draw, of which a run of n uses the first n. 75 occurs
    // at places 8 and 11, so counts of 11 and 12 also sort a tie.
    const std::vector<std::int32_t> drawn{70, 50, 6, 77, 37, 12, 94, 75, 81, 58, 75, 47};
    // Captures k, the outcome and the imax shown. TRUE carries a trailing blank to be as wide as
    // FALSE, and the one or two blanks after k make up for its digits.
    const std::regex comparison(R"(    ==> k=(\d+) {1,2}==> (TRUE |FALSE) ==> imax = (\d+))");
    for (int n = 1; n <= 12; ++n) {
        for (const int choice : fixtures::choices()) {
            // The rows are read only after the dialogue ends, so the screen has to hold the
            // longest run, 66 comparisons in 11 passes, without scrolling.
            test::screen s(80, 2000);
            s.keys(std::to_string(n) + "{Enter}" + std::to_string(choice) + "{Enter}{Enter}");
            ASSERT_EQ(s.run_dialogue(), 0);
            int passes = 0;
            int comparisons = 0;
            int imax = 0;
            for (const auto& line : s.lines()) {
                std::smatch m;
                if (line.starts_with(" :: imax = i ==> imax = ")) {
                    ++passes;
                    // The prefix is 24 characters long, so the number starts at index 24, and stoi
                    // stops at the blank after it.
                    imax = std::stoi(line.substr(24));
                } else if (std::regex_match(line, m, comparison)) {
                    ++comparisons;
                    const int k = std::stoi(m[1]);
                    const int shown = std::stoi(m[3]);
                    // imax carries the value from the line before: TRUE must move it to k, FALSE
                    // must leave it. Starting from 3, k=2 TRUE shows 2, and k=1 FALSE still shows
                    // 2.
                    EXPECT_EQ(shown, m[2] == "TRUE " ? k : imax) << n << "/" << choice << ": " << line;
                    // Ten characters come before k. For k=9 index 12 is a second blank, giving 1 +
                    // 1; for k=10 index 13 is already the arrow, giving 2 + 0. Either way the
                    // arrow starts at index 13.
                    EXPECT_EQ(m[1].length() + (line[static_cast<std::size_t>(11 + m[1].length())] == ' ' ? 1 : 0), 2u)
                        << "the arrow starts in one column: " << line;
                    imax = shown;
                }
            }
            EXPECT_EQ(passes, n - 1) << n << "/" << choice;
            // Pass lengths run from n - 1 down to 1, so a count of 12 gives 66 and a count of 1
            // gives none.
            EXPECT_EQ(comparisons, n * (n - 1) / 2) << n << "/" << choice;

            std::vector<std::int32_t> result(s.run.D.begin() + 1, s.run.D.begin() + 1 + n);
            std::vector<std::int32_t> expected(drawn.begin(), drawn.begin() + n);
            std::sort(expected.begin(), expected.end());
            // Choices 2 and 4 sort in descending order; the others keep the ascending order from
            // std::sort.
            if (choice == 2 || choice == 4) {
                std::reverse(expected.begin(), expected.end());
            }
            EXPECT_EQ(result, expected) << n << "/" << choice;
        }
    }
}

TEST(trace, a_choice_of_zero_or_below_traces_as_choice_3)
{
    // Runs the dialogue on its own screen with six values and the given choice, and returns the
    // rows from the tracing heading on. Comparing runs relies on each drawing the same six values.
    const auto run = [](const char* choice) {
        test::screen s(80, 600);
        s.keys(std::string("6{Enter}") + choice + "{Enter}{Enter}");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a lambda that returns the rows.
        EXPECT_EQ(s.run_dialogue(), 0);
        auto lines = s.lines();
        // From " Tracing : " on; the typed choice differs above it.
        lines.erase(lines.begin(), std::find(lines.begin(), lines.end(), " Tracing :"));
        return lines;
    };
    const auto three = run("3");
    EXPECT_EQ(run("0"), three);
    // The lowest 32-bit value, the far end of the range that must trace as choice 3.
    EXPECT_EQ(run("-2147483648"), three);
}

}  // namespace
