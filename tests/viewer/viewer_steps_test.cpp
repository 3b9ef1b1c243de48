// The steps the viewer finds in small runs, written out by hand: each
// step's rows, its line of the pseudo-code and the counters after it.
#include <gtest/gtest.h>

#include "tests/support/recorded_run.h"
#include "texts/language.h"
#include "viewer/describe.h"

namespace {

// What one step must look like. The counters are running totals, not the step's own share: in the
// first run below comparisons go 0, 1, 2, 2, 2, 2, 3, 3, 3, 3 and swaps turn from 0 to 1 at the
// fourth step and stay there.
struct expected_step {
    // Raw strings, so blank rows inside a step count as rows and the spaces before a table are
    // part of what is compared.
    const char* rows;  // the step's rows, one a line, up to its last one not blank
    const char* code;  // its pseudo-code line, "" for none
    int comparisons;
    int swaps;
};

// A whole run: the keys that drive it, the language it speaks and the steps it must give, in
// order. The two runs below sort the same three values in opposite directions, so their counters
// agree while their rows and pseudo-code differ.
struct fixture_t {
    const char* name;
    // The count, the choice of variant, then an {Enter} for the wait at the end of the run.
    const char* keys;
    // Dereferenced when the run is recorded, so it may not be null.
    const texts::language* words;
    // Each pass gives a step for its start, one for each comparison, one for the swap and one for
    // its end; the result closes the run. Count 3 has two passes and 2 + 1 comparisons: 2 * 3 + 3
    // + 1 = 10 steps.
    std::vector<expected_step> steps;
};

// 70, 50 and 6: in the first pass both comparisons hold and the swap moves
// two values; in the second the comparison fails and the swap exchanges a
// value with itself, which does not count.
const fixture_t fixtures[] = {
    {"count 3, backward, maximum, Indonesian",
     "3{Enter}1{Enter}{Enter}",
     &texts::indonesian,
     {
         {R"( == Perulangan ke i = 3

 :: imax = i ==> imax = 3 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 2 turun sampai i = 1
 :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k })",
          "imax = i", 0, 0},
         {"    ==> k=2  ==> TRUE  ==> imax = 2", "jika D[k] > D[imax] maka imax = k", 1, 0},
         {"    ==> k=1  ==> TRUE  ==> imax = 1", "jika D[k] > D[imax] maka imax = k", 2, 0},
         {R"(          +----+----+----+
      D = | 70 | 50 |  6 |
          +----+----+----+
            └┴────────┬┐
          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
        =    1    2    3)",
          "tukar D[i], D[imax]", 2, 1},
         {" == Akhir Perulangan ke i = 3", "for i:=n downto 2", 2, 1},
         {R"( == Perulangan ke i = 2

 :: imax = i ==> imax = 2 { inisialisasi imax }

 :: Perulangan : "for k:=i-1 downto 1" ==> Untuk k = 1 turun sampai i = 1
 :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] > D[imax] ?
    ==> { Bila True : imax = k })",
          "imax = i", 2, 1},
         {"    ==> k=1  ==> FALSE ==> imax = 2", "jika D[k] > D[imax] maka imax = k", 3, 1},
         {R"(          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
                 ││
          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
        =    1    2    3)",
          "tukar D[i], D[imax]", 3, 1},
         {" == Akhir Perulangan ke i = 2", "for i:=n downto 2", 3, 1},
         {R"( Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):

          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
 indeks =    1    2    3)",
          "", 3, 1},
     }},
    {"count 3, forward, minimum, English",
     "3{Enter}3{Enter}{Enter}",
     &texts::english,
     {
         {R"( == Pass i = 1

 :: imax = i ==> imax = 1 { initialise imax }

 :: Loop : "for k:=i+1 to n" ==> For k = 2 to k = 3
 :: Check : For k=2 to k=3 --> D[k] < D[imax] ?
    ==> { If True : imax = k })",
          "imax = i", 0, 0},
         {"    ==> k=2  ==> TRUE  ==> imax = 2", "if D[k] < D[imax] then imax = k", 1, 0},
         {"    ==> k=3  ==> TRUE  ==> imax = 3", "if D[k] < D[imax] then imax = k", 2, 0},
         {R"(          +----+----+----+
      D = | 70 | 50 |  6 |
          +----+----+----+
            ┌┬────────┴┘
          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
        =    1    2    3)",
          "swap D[i], D[imax]", 2, 1},
         {" == End of pass i = 1", "for i:=1 to n-1", 2, 1},
         {R"( == Pass i = 2

 :: imax = i ==> imax = 2 { initialise imax }

 :: Loop : "for k:=i+1 to n" ==> For k = 3 to k = 3
 :: Check : For k=3 to k=3 --> D[k] < D[imax] ?
    ==> { If True : imax = k })",
          "imax = i", 2, 1},
         {"    ==> k=3  ==> FALSE ==> imax = 2", "if D[k] < D[imax] then imax = k", 3, 1},
         {R"(          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
                 ││
          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
        =    1    2    3)",
          "swap D[i], D[imax]", 3, 1},
         {" == End of pass i = 2", "for i:=1 to n-1", 3, 1},
         {R"( Sorted with MINIMUM-SELECTION (Ascending):

          +----+----+----+
      D = |  6 | 50 | 70 |
          +----+----+----+
  index =    1    2    3)",
          "", 3, 1},
     }},
};

// The viewer and practice mode say TRUE and FALSE as the trace prints them,
// in every language.
TEST(viewer_steps, true_and_false_are_the_traces_words_in_every_language)
{
    for (const texts::language* l : texts::all_languages()) {
        // Trailing blanks are cut because the trace lines its words up, "TRUE  ==>" over "FALSE
        // ==>". For a word of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0,
        // which leaves an empty view.
        const auto trimmed = [](std::string_view w) { return w.substr(0, w.find_last_not_of(' ') + 1); };
        EXPECT_EQ(trimmed(l->comparison_true), viewer::true_or_false(true)) << l->code;
        EXPECT_EQ(trimmed(l->comparison_false), viewer::true_or_false(false)) << l->code;
    }
}

TEST(viewer_steps, small_runs_written_out_by_hand)
{
    for (const fixture_t& f : fixtures) {
        // 25 rows: the run scrolls, so the record must undo the scrolls.
        const auto run = test::record_run(f.keys, *f.words);
        // A failed ASSERT leaves the whole test, so a run that did not end well also keeps the
        // fixtures after it from being checked.
        ASSERT_EQ(run.status, 0) << f.name;
        const viewer::session& s = run.session;
        // The loop below indexes the recorded steps by the number of expected ones, so the sizes
        // must agree before it starts.
        ASSERT_EQ(s.steps.size(), f.steps.size()) << f.name;
        for (std::size_t j = 0; j < f.steps.size(); ++j) {
            const viewer::step& got = s.steps[j];
            const expected_step& want = f.steps[j];
            std::vector<std::string> rows;
            // first_row and last_row count from 1 and both belong to the step, hence the row - 1
            // into the record: a step with both at 5 is the single row s.rows[4].
            for (int row = got.first_row; row <= got.last_row; ++row) {
                rows.push_back(test::text_of(s.rows[static_cast<std::size_t>(row - 1)]));
            }
            // Steps are numbered from 1 in messages, as in the viewer's own status line.
            const auto where = std::string(f.name) + ", step " + std::to_string(j + 1);
            // The lists are compared whole, so a step that takes in a row too many, even a blank
            // one at its end, fails just as one with a changed row does. The EXPECTs let the
            // remaining steps report as well.
            EXPECT_EQ(rows, test::split_lines(want.rows)) << where;
            // The text comes from the session, in the run's language; the closing result belongs
            // to no line of the pseudo-code and must give an empty text.
            EXPECT_EQ(viewer::code_text(s, got.line), want.code) << where;
            EXPECT_EQ(got.comparisons, want.comparisons) << where;
            // The second pass swaps cell 2 with itself: its step is still there with its rows, but
            // the total stays at 1.
            EXPECT_EQ(got.swaps, want.swaps) << where;
        }
    }
}

}  // namespace
