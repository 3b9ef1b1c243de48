/*
 * Holds the expected console output as literal lines: a header, one of four two-pass selection
 * traces and a closing table, for the data 70, 50, 6. full_run joins these parts in screen order,
 * and nothing is sorted here, so the swaps and the TRUE or FALSE answers are written out by hand.
 * Each line carries its bytes beside an equally long list of attributes; plain fills that list
 * with one colour and marked recolours the value cells. final_window and final_cursor_row take the
 * finished list and work out what a window of a given height still shows after the last Enter, so
 * both must assume the same two extra rows.
 */
#include "tests/windows/expected_runs.h"

#include <stdexcept>

namespace expected {
namespace {

// The '+' signs stand in columns 11, 16, 21 and 26, counted from 1, straight above and below the
// '|' of the value rows. The column arithmetic in marked and the indents of the connector lines
// rest on this layout, so a change of width here has to be made in those places too.
const std::string border = "          +----+----+----+";
// The index row under a trace table lacks the word "indeks" that the other tables print, but its
// '=' stays in column 9 and its digits in columns 14, 19 and 24, under the last digit of each
// value.
const std::string trace_indices = "        =    1    2    3";

// The box-drawing bytes of the connector.
const std::string vertical = "\xB3";
// The names tell which way the arms of a corner or tee point. The glyph joins a line from above to
// one going right, so it starts a connector whose source cell is on the left.
const std::string up_right = "\xC0";
const std::string up_horizontal = "\xC1";
const std::string horizontal = "\xC4";
const std::string down_horizontal = "\xC2";
const std::string down_left = "\xBF";
const std::string down_right = "\xDA";
const std::string up_left = "\xD9";

// n must not be negative: the cast would turn it into a huge size and the string constructor would
// throw.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// The glyph is a string and not a char so that the result joins directly with the other connector
// pieces. A count of zero or less gives an empty string.
std::string run_of(const std::string& glyph, int n)
{
    std::string s;
    for (int k = 0; k < n; ++k) {
        s += glyph;
    }
    return s;
}

// Appends in the order written. The elements of an initializer_list are const, so the lines are
// copied and not moved.
void add(std::vector<line>& lines, std::initializer_list<line> more) { lines.insert(lines.end(), more); }

// These 21 lines are the same for all four choices but for the echo after "Pilih : ". The two
// answers typed by the user, 3 and the choice, are part of the expected text because the console
// shows them as they are entered.
std::vector<line> head(int choice)
{
    return {
        plain(""),
        plain(""),
        plain(""),
        plain(" Jumlah data : 3"),
        plain(""),
        plain(border),
        plain("      D = | 70 | 50 |  6 |"),
        plain(border),
        plain(" indeks =    1    2    3"),
        plain(""),
        plain(" Menu Selection Sorting : "),
        plain("   1. Maximum-Selection (Ascending)"),
        plain("   2. Maximum-Selection (Descending)"),
        plain("   3. Manimum-Selection (Ascending)"),
        plain("   4. Manimum-Selection (Descending)"),
        plain(" Pilih : " + std::to_string(choice)),
        plain(""),
        plain(" " + std::string(78, '=')),  // one blank and 78 '='
        plain(""),
        plain(" Tracing : "),
        plain(""),
    };
}

// The seven closing lines have no coloured cells, even though the trace before them does. The
// values passed in must be those of the last value row of the same trace.
std::vector<line> result(const char* heading, const char* values)
{
    return {
        plain(""),
        plain(heading),
        plain(""),
        plain(border),
        plain(values),
        plain(border),
        plain(" indeks =    1    2    3"),
    };
}

// Choice 1: backward, '>'. Pass 3 selects 70 at cell 1 and swaps it to the
// right end; pass 2 finds 50 already in place.
std::vector<line> trace_choice_1()
{
    // Pass 3 starts with imax = 3, value 6. At k=2, 50 > 6 moves imax to 2, and at k=1, 70 > 50
    // moves it to 1. The mark follows the value 70, so it is on cell 1 before the swap and on cell
    // 3 after it. The connector starts after 12 blanks and is 12 glyphs wide, columns 13 to 24:
    // its two left arms point up to the digits of cell 1, its two right arms down to those of cell
    // 3. In pass 2 cell 3 is already marked sorted.
    std::vector<line> t;
    add(t, {
        plain(" Perulangan : \"for i:=n downto 2\" ==> Untuk i = 3 turun sampai i = 2"),
        plain(""),
        plain(" == Perulangan ke i = 3"),
        plain(""),
        plain(" :: imax = i ==> imax = 3 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 2 turun sampai i = 1"),
        plain(" :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=2  ==> TRUE  ==> imax = 2"),
        plain("    ==> k=1  ==> TRUE  ==> imax = 1"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "s.."),
        plain(border),
        plain(blanks(12) + up_right + up_horizontal + run_of(horizontal, 8) + down_horizontal + down_left),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", "..s"),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 3"),
        plain(""),
        plain(" == Perulangan ke i = 2"),
        plain(""),
        plain(" :: imax = i ==> imax = 2 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 1 turun sampai i = 1"),
        plain(" :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] > D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=1  ==> FALSE ==> imax = 2"),
        plain(""),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", ".sr"),
        plain(border),
        plain(blanks(17) + vertical + vertical),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", ".sr"),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 2"),
        plain(""),
    });
    // The result goes into a named vector because both iterators given to insert must come from
    // the same object; two separate calls would give iterators of two different vectors.
    auto r = result(" Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):", "      D = |  6 | 50 | 70 |");
    t.insert(t.end(), r.begin(), r.end());
    return t;
}

// Choice 2: forward, '>'. 70 is already the largest and 50 the next: no
// pass moves anything.
std::vector<line> trace_choice_2()
{
    // Pass 1 compares 50 > 70 and 6 > 70, both false, so imax stays at 1 and the rows before and
    // after are equal. A pass without a swap still prints both tables, joined by two vertical bars
    // under the digits of the selected cell: 12 blanks put them in columns 13 and 14 for cell 1,
    // 17 blanks in columns 18 and 19 for cell 2.
    std::vector<line> t;
    add(t, {
        plain(" Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = 2"),
        plain(""),
        plain(" == Perulangan ke i = 1"),
        plain(""),
        plain(" :: imax = i ==> imax = 1 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = 2 sampai i = 3"),
        plain(" :: Periksa : Untuk k=2 sampai k=3 --> D[k] > D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=2  ==> FALSE ==> imax = 1"),
        plain("    ==> k=3  ==> FALSE ==> imax = 1"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "s.."),
        plain(border),
        plain(blanks(12) + vertical + vertical),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "s.."),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 1"),
        plain(""),
        plain(" == Perulangan ke i = 2"),
        plain(""),
        plain(" :: imax = i ==> imax = 2 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = 3 sampai i = 3"),
        plain(" :: Periksa : Untuk k=3 sampai k=3 --> D[k] > D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=3  ==> FALSE ==> imax = 2"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "rs."),
        plain(border),
        plain(blanks(17) + vertical + vertical),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "rs."),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 2"),
        plain(""),
    });
    auto r = result(" Hasil Pengurutan dengan MAXIMUM-SELECTION (Descending):", "      D = | 70 | 50 |  6 |");
    t.insert(t.end(), r.begin(), r.end());
    return t;
}

// Choice 3: forward, '<'. Pass 1 selects 6 at cell 3 and swaps it to the
// left end; pass 2 finds 50 already in place.
std::vector<line> trace_choice_3()
{
    // At k=2, 50 < 70 moves imax to 2, and at k=3, 6 < 50 moves it to 3. The connector mirrors
    // that of choice 1: the arms in columns 23 and 24 point up to cell 3, those in columns 13 and
    // 14 down to cell 1. Going forward, the sorted part grows from the left, hence the 'r' on cell
    // 1 in pass 2.
    std::vector<line> t;
    add(t, {
        plain(" Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = 2"),
        plain(""),
        plain(" == Perulangan ke i = 1"),
        plain(""),
        plain(" :: imax = i ==> imax = 1 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = 2 sampai i = 3"),
        plain(" :: Periksa : Untuk k=2 sampai k=3 --> D[k] < D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=2  ==> TRUE  ==> imax = 2"),
        plain("    ==> k=3  ==> TRUE  ==> imax = 3"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "..s"),
        plain(border),
        plain(blanks(12) + down_right + down_horizontal + run_of(horizontal, 8) + up_horizontal + up_left),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", "s.."),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 1"),
        plain(""),
        plain(" == Perulangan ke i = 2"),
        plain(""),
        plain(" :: imax = i ==> imax = 2 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = 3 sampai i = 3"),
        plain(" :: Periksa : Untuk k=3 sampai k=3 --> D[k] < D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=3  ==> FALSE ==> imax = 2"),
        plain(""),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", "rs."),
        plain(border),
        plain(blanks(17) + vertical + vertical),
        plain(border),
        marked("      D = |  6 | 50 | 70 |", "rs."),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 2"),
        plain(""),
    });
    auto r = result(" Hasil Pengurutan dengan MINIMUM-SELECTION (Ascending):", "      D = |  6 | 50 | 70 |");
    t.insert(t.end(), r.begin(), r.end());
    return t;
}

// Choice 4: backward, '<'. 6 is already the smallest at the right end and
// 50 the next: no pass moves anything.
std::vector<line> trace_choice_4()
{
    // Pass 3 compares 50 < 6 and 70 < 6, both false, so 6 stays in cell 3; its bars need 22 blanks
    // to reach columns 23 and 24. Pass 2 has just 70 < 50 left to test, also false.
    std::vector<line> t;
    add(t, {
        plain(" Perulangan : \"for i:=n downto 2\" ==> Untuk i = 3 turun sampai i = 2"),
        plain(""),
        plain(" == Perulangan ke i = 3"),
        plain(""),
        plain(" :: imax = i ==> imax = 3 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 2 turun sampai i = 1"),
        plain(" :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] < D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=2  ==> FALSE ==> imax = 3"),
        plain("    ==> k=1  ==> FALSE ==> imax = 3"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "..s"),
        plain(border),
        plain(blanks(22) + vertical + vertical),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", "..s"),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 3"),
        plain(""),
        plain(" == Perulangan ke i = 2"),
        plain(""),
        plain(" :: imax = i ==> imax = 2 { inisialisasi imax }"),
        plain(""),
        plain(" :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 1 turun sampai i = 1"),
        plain(" :: Periksa : Untuk k=1 turun sampai k=1 --> D[k] < D[imax] ?"),
        plain("    ==> { Bila True : imax = k }"),
        plain("    ==> k=1  ==> FALSE ==> imax = 2"),
        plain(""),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", ".sr"),
        plain(border),
        plain(blanks(17) + vertical + vertical),
        plain(border),
        marked("      D = | 70 | 50 |  6 |", ".sr"),
        plain(border),
        plain(trace_indices),
        plain(""),
        plain(" == Akhir Perulangan ke i = 2"),
        plain(""),
    });
    auto r = result(" Hasil Pengurutan dengan MINIMUM-SELECTION (Descending):", "      D = | 70 | 50 |  6 |");
    t.insert(t.end(), r.begin(), r.end());
    return t;
}

}  // namespace

// The text is copied, so a view of a temporary string, as the connector lines pass, is enough. One
// attribute for each byte works because a code page 437 byte fills one console cell; attrs must
// stay as long as text.
line plain(std::string_view text) { return {std::string(text), std::vector<WORD>(text.size(), normal)}; }

// Starts from a plain line and overwrites the cells' attributes, so the label and the '|'
// separators keep the normal colour, as do cells beyond the last mark.
line marked(std::string_view text, std::string_view marks)
{
    line l = plain(text);
    // e counts from 1 like the indices on the screen, which is why the mark is read at e - 1.
    for (std::size_t e = 1; e <= marks.size(); ++e) {
        const char m = marks[e - 1];
        // A character other than 's' or 'r' counts as normal, not just '.'.
        const WORD attr = m == 's' ? selected : m == 'r' ? sorted : normal;
        // Cell e's body: columns 5e+7 to 5e+10, 1-based.
        for (std::size_t col = 5 * e + 7; col <= 5 * e + 10; ++col) {
            // For cell 3 the columns are 22 to 25, in a row of 26 bytes. A fourth mark would begin
            // at column 27, and at() then throws instead of writing past the end.
            l.attrs.at(col - 1) = attr;
        }
    }
    return l;
}

// Gives 71 lines for each valid choice: 21 of the header, 43 of the trace and 7 of the result.
std::vector<line> full_run(int choice)
{
    std::vector<line> lines = head(choice);
    std::vector<line> trace;
    switch (choice) {
    case 1: trace = trace_choice_1(); break;
    case 2: trace = trace_choice_2(); break;
    case 3: trace = trace_choice_3(); break;
    case 4: trace = trace_choice_4(); break;
    // A choice outside 1 to 4 throws, so a mistaken test cannot go on with a header that has no
    // trace under it.
    default: throw std::invalid_argument("choices 1 to 4 only");
    }
    lines.insert(lines.end(), trace.begin(), trace.end());
    return lines;
}

std::vector<line> final_window(const std::vector<line>& lines, int rows)
{
    // Works on a copy, since the two blank rows belong to the window and not to the run's own
    // lines.
    std::vector<line> all = lines;
    all.push_back(plain(""));
    all.push_back(plain(""));
    // When everything fits, the list may be shorter than the window; it is not padded to rows
    // entries.
    if (static_cast<int>(all.size()) <= rows) {
        return all;
    }
    // Keeps the last rows entries. With the 71 lines of a full run and a window of 25, the 73 rows
    // shrink to numbers 49 to 73. rows must not be negative.
    return {all.end() - rows, all.end()};
}

// The row is 1-based within the window. The 2 must match the two lines final_window adds: 71 lines
// put the cursor on row 73 of an 80-row window, but on row 25 of a 25-row one, where the text has
// scrolled.
int final_cursor_row(const std::vector<line>& lines, int rows)
{
    const int row = static_cast<int>(lines.size()) + 2;
    return row < rows ? row : rows;
}

}  // namespace expected
