// seltrace.exe itself on the console: whole runs compared cell by cell with
// the screens the rules give, invalid entries, Alt codes, the editing keys,
// redirected standard output and input, and no console at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "stream/cp437.h"
#include "tests/e2e/expected_screen.h"
#include "tests/support/fixtures.h"
#include "tests/windows/console_driver.h"

namespace {

// The tests start the program through driver::run_program with a list of key records and the
// handles it is to use, then read back the exit status, standard error, the screen buffer or a
// file. Expected screens come from the e2e model, cut to the buffer's height by final_window and
// compared by expect_rows; failure reports go through expect_report, whether read from rows or
// from a file. Each run's in_time is asserted before its results are looked at. The tests that go
// through a table make a new buffer for each case, so no case sees the cells of another.
constexpr WORD normal = e2e::attr_normal;

std::string show_byte(char c)
{
    // A plain char may be signed, and a byte such as 0xC4 would then be a negative number that
    // prints with leading FFs instead of as \xC4.
    const auto b = static_cast<unsigned char>(c);
    if (b >= 32 && b < 127) {
        return std::string(1, c);
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    return hex;
}

// The model's rows as the console holds them: code page 437 bytes.
std::string cp437_text(const e2e::expected_line& line)
{
    std::string text;
    for (const e2e::expected_cell& c : line) {
        // The '?' can only turn up in the text of a failure message; expect_rows checks for a
        // missing byte by itself, cell by cell.
        text += static_cast<char>(stream::unicode_to_cp437(c.ch).value_or('?'));
    }
    return text;
}

// Row by row, every cell's byte and attribute against the model's cell; the
// first difference of each row is reported.
void expect_rows(const driver::screen_buffer& b, const std::vector<e2e::expected_line>& lines, const std::string& what)
{
    // The loops run over the whole buffer, not over the model: rows below the model's last line
    // and cells right of a line's end must equal a default expected_cell, so stray output anywhere
    // is found.
    for (int row = 1; row <= b.rows(); ++row) {
        const auto cells = b.row_cells(row);
        const e2e::expected_line& want =
            row <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row - 1)] : e2e::expected_line{};
        for (int col = 1; col <= b.cols(); ++col) {
            const auto k = static_cast<std::size_t>(col - 1);
            const e2e::expected_cell cell = k < want.size() ? want[k] : e2e::expected_cell{};
            const auto want_byte = stream::unicode_to_cp437(cell.ch);
            // A failed ASSERT returns from this function only; the test that called it goes on
            // with its next statement.
            ASSERT_TRUE(want_byte.has_value()) << what << ": the model's U+" << std::hex
                                               << static_cast<unsigned>(cell.ch) << " has no code page 437 byte";
            // The character itself, whatever the console's code page.
            const CHAR_INFO& got = cells[k];
            if (static_cast<char32_t>(got.Char.UnicodeChar) != cell.ch || got.Attributes != cell.attr) {
                ADD_FAILURE() << what << ": row " << row << " column " << col << " is '"
                              << show_byte(driver::cp437_byte(got)) << "' (U+" << std::hex
                              << static_cast<unsigned>(got.Char.UnicodeChar) << ") in " << got.Attributes
                              << ", expected '" << show_byte(static_cast<char>(*want_byte)) << "' in "
                              << static_cast<unsigned>(cell.attr) << std::dec << "\n  row reads:     \""
                              << b.row_text(row) << "\"\n  expected text: \"" << cp437_text(want) << "\"";
                // Leaves the columns of this row only, so a run with several wrong rows has one
                // message for each of them.
                break;
            }
        }
    }
}

// The rows a window `rows` high shows after the final Enter of a run with a
// count of 3 (data 70, 50, 6) and the choice: the rows that scrolled out
// gone, the two under the run blank, the cursor on the last of them.
std::vector<e2e::expected_line> final_window(int choice, int rows)
{
    const e2e::run_entries entries{"3", 3, std::to_string(choice), choice};
    // The model is wrapped at 80 columns, so the result fits only buffers that are 80 wide.
    auto all = e2e::rows_after_final_enter(e2e::wrap_to_rows(e2e::expected_run(entries), 80));
    if (static_cast<int>(all.size()) > rows) {
        // Keeps the last `rows` rows: with 40 rows in a window of 25 the first 15 go, and the
        // model's row 16 becomes row 1.
        all.erase(all.begin(), all.end() - rows);
    }
    return all;
}

// The cursor ends on the last row of the window's text, and rows count from 1, so the number of
// rows is also the cursor's row.
int final_cursor_row(int choice, int rows) { return static_cast<int>(final_window(choice, rows).size()); }

// The table's border for a number of items: border_of(2) is ten blanks and "+----+----+". Tests
// compare it with the screen to learn which count the program has read.
std::string border_of(int cells)
{
    std::string s = "          +";
    for (int k = 0; k < cells; ++k) {
        s += "----+";
    }
    return s;
}

// Tall enough for the whole run of 12 items, so that the count's row stays
// on the screen.
constexpr int tall = 400;

// The count prompt's line as typed, then choice 1 and the final Enter.
driver::keys count_then_rest(driver::keys k) { return k.enter().type("1\r\r"); }

struct window_size {
    int cols;
    int rows;
};

TEST(program, whole_runs_show_the_screens_of_the_rules)
{
    // The same runs in a high and a low buffer; in the low one final_window drops from the top
    // whatever the model has beyond 25 rows.
    for (const window_size size : {window_size{80, 100}, window_size{80, 25}}) {
        for (const int choice : fixtures::choices()) {
            const std::string what = "choice " + std::to_string(choice) + " in " + std::to_string(size.cols) + "x" +
                                     std::to_string(size.rows);
            driver::screen_buffer b(size.cols, size.rows, 0x1E);
            DWORD output_mode = 0;
            DWORD input_mode = 0;
            // Both modes are read before the run, because the checks after it compare with what
            // the console had then, not with fixed values.
            GetConsoleMode(b.handle(), &output_mode);
            GetConsoleMode(driver::console_input(), &input_mode);
            // Three Enters: one ends the count, one the choice, and the last ends the run.
            const auto keys = driver::keys().type("3\r" + std::to_string(choice) + "\r\r");
            const auto run = driver::run_program({b.handle()}, keys);
            ASSERT_TRUE(run.in_time) << what;
            EXPECT_EQ(run.status, 0u) << what;
            EXPECT_EQ(run.standard_error, "") << what;
            expect_rows(b, final_window(choice, size.rows), what);
            EXPECT_EQ(b.cursor().X, 1) << what;
            EXPECT_EQ(b.cursor().Y, final_cursor_row(choice, size.rows)) << what;
            EXPECT_EQ(b.attr(), 0x1E) << what << ": the console's own attribute is unchanged";
            DWORD mode = 0;
            GetConsoleMode(b.handle(), &mode);
            EXPECT_EQ(mode, output_mode) << what << ": the output modes are unchanged";
            GetConsoleMode(driver::console_input(), &mode);
            EXPECT_EQ(mode, input_mode) << what << ": the input modes are unchanged";
        }
    }
}

// The failure report's four lines, with addresses inside the program's code.
void expect_report(const std::vector<std::string>& lines, const std::string& what)
{
    // The size has to be asserted, as the lines are indexed below; a report split out of a file
    // can have any number of them.
    ASSERT_EQ(lines.size(), 4u) << what;
    unsigned check = 0;
    unsigned check_again = 0;
    unsigned caller = 0;
    char tail = 0;
    // 23 characters up to and including "0x", then 8 hexadecimal digits, make 31.
    ASSERT_EQ(lines[0].size(), 31u) << what << ": " << lines[0];
    // The extra %c catches anything after the digits: sscanf gives 1 when the number ends the line
    // and 2 when another character follows.
    EXPECT_EQ(std::sscanf(lines[0].c_str(), "Runtime error 106 at 0x%8X%c", &check, &tail), 1)
        << what << ": " << lines[0];
    // %X reads digits of either case, so the case needs a check of its own. It starts at index 23,
    // behind the words, which contain lower-case a and e themselves.
    EXPECT_EQ(lines[0].find_first_of("abcdef", 23), std::string::npos) << "upper-case hexadecimal: " << lines[0];
    // Two blanks, "0x" and 8 digits make 12.
    ASSERT_EQ(lines[1].size(), 12u) << what << ": " << lines[1];
    EXPECT_EQ(std::sscanf(lines[1].c_str(), "  0x%8X", &check_again), 1) << what;
    ASSERT_EQ(lines[2].size(), 12u) << what << ": " << lines[2];
    EXPECT_EQ(std::sscanf(lines[2].c_str(), "  0x%8X", &caller), 1) << what;
    EXPECT_EQ(lines[3], "") << what;
    EXPECT_EQ(check, check_again) << what << ": the failing check, twice";
    EXPECT_NE(check, caller) << what;
    const driver::code_range code = driver::program_code();
    // The range is half open: code.first belongs to it, code.end does not.
    EXPECT_GE(check, code.first) << what << ": offsets from the image's load base, inside its code";
    EXPECT_LT(check, code.end) << what;
    EXPECT_GE(caller, code.first) << what;
    EXPECT_LT(caller, code.end) << what;
}

// Gives four rows even when the screen holds no report; expect_report then fails on their
// contents, not on their number.
std::vector<std::string> report_rows(const driver::screen_buffer& b, int first_row)
{
    std::vector<std::string> lines;
    for (int row = first_row; row < first_row + 4; ++row) {
        lines.push_back(b.row_text(row));
    }
    return lines;
}

// report_row counts from 1, and entry_row_text is expected in the row just above it.
struct invalid_case {
    const char* name;
    std::string keys;  // what is typed, Enter included
    int report_row;    // where the report starts: the row under the failed entry
    std::string entry_row_text;
};

TEST(program, an_invalid_entry_ends_with_the_report_and_106)
{
    // The console's rows count from 1: the report stands under the entry's
    // row.
    constexpr int count_report_row = fixtures::count_prompt_row + 2;
    // The prompt rows of the fixtures count from 0: plus 1 is the prompt's own row on the console,
    // plus 2 the row under it. The count is typed in console row 4, so its report starts in row 5.
    constexpr int choice_report_row = fixtures::choice_prompt_row + 2;
    // The value out of range is one below -2147483648, the lowest signed 32-bit number. The last
    // case answers the count with a valid 3 first, so that it fails at the second prompt.
    const invalid_case cases[] = {
        {"letters after the digits", "12abc\r", count_report_row, fixtures::count_row("12abc")},
        {"a decimal point", "3.5\r", count_report_row, fixtures::count_row("3.5")},
        {"a digit the base lacks", "%2\r", count_report_row, fixtures::count_row("%2")},
        {"a prefix alone", "$\r", count_report_row, fixtures::count_row("$")},
        {"out of range", "-2147483649\r", count_report_row, fixtures::count_row("-2147483649")},
        {"at the choice prompt", "3\rx\r", choice_report_row, fixtures::choice_row("x")},
    };
    for (const invalid_case& c : cases) {
        driver::screen_buffer b(80, 25, 0x1E);
        const auto run = driver::run_program({b.handle()}, driver::keys().type(c.keys));
        ASSERT_TRUE(run.in_time) << c.name;
        EXPECT_EQ(run.status, 106u) << c.name;
        EXPECT_EQ(b.row_text(c.report_row - 1), c.entry_row_text) << c.name;
        const auto lines = report_rows(b, c.report_row);
        expect_report(lines, c.name);
        // Written by the console itself at its cursor, in its own attribute.
        for (std::size_t k = 0; k < lines[0].size(); ++k) {
            EXPECT_EQ(b.row_cells(c.report_row)[k].Attributes, 0x1E) << c.name << ", column " << k + 1;
        }
        // Index 40 is column 41, well past the 31 characters of the report's first line.
        EXPECT_EQ(b.row_cells(c.report_row)[40].Attributes, normal) << c.name << ": the rest of the row as it was";
        EXPECT_EQ(b.cursor().X, 1) << c.name;
        // The report takes four rows, the last one empty: starting in row 5 it leaves the cursor
        // in row 9.
        EXPECT_EQ(b.cursor().Y, c.report_row + 4) << c.name << ": after the report's empty line";
        EXPECT_EQ(b.attr(), 0x1E) << c.name;
        EXPECT_NE(run.standard_error.find("(exit status 106)"), std::string::npos)
            << c.name << ": the entry named on standard error, not '" << run.standard_error << "'";
    }
}

// echo and count are checked apart: echo is what the screen shows after the prompt, count is what
// the program made of the line.
struct alt_case {
    const char* name;
    driver::keys keys;  // the count's line, before Enter
    std::string echo;
    int count;
};

TEST(program, alt_codes_on_the_keypad_type_their_byte)
{
    // The Alt codes are decimal: 51 is '3', 49 is '1' and 48 is '0', and 307 - 256 = 51. In the
    // last case the 5 is tapped while Alt is down and must not appear, so the line is the 1 alone.
    const alt_case cases[] = {
        {"Alt 5 1 with Num Lock on is '3'", driver::keys().alt_code("51"), "3", 3},
        {"Alt 5 1 with Num Lock off is '3'", driver::keys().alt_code("51", false), "3", 3},
        {"a leading 0 counts for nothing", driver::keys().alt_code("051"), "3", 3},
        {"the value is kept modulo 256: 307 is '3'", driver::keys().alt_code("307"), "3", 3},
        {"a value of 0 (256) types nothing", driver::keys().alt_code("256").type("2"), "2", 2},
        {"two Alt codes in a line", driver::keys().alt_code("49").alt_code("48"), "10", 10},
        {"Alt released with no digit types nothing", driver::keys().alt_code("").type("4"), "4", 4},
        {"digits of the top row with Alt held are no Alt code",
         driver::keys()
             .record(true, VK_MENU, 0x38, LEFT_ALT_PRESSED, 0)
             .tap('5', 0x06, LEFT_ALT_PRESSED, '5')
             .record(false, VK_MENU, 0x38, 0, 0)
             .type("1"),
         "1", 1},
    };
    for (const alt_case& c : cases) {
        driver::screen_buffer b(80, tall);
        // count_then_rest takes the keys by value, so adding the Enters leaves the table's own
        // entry as it is.
        const auto run = driver::run_program({b.handle()}, count_then_rest(c.keys));
        ASSERT_TRUE(run.in_time) << c.name;
        EXPECT_EQ(run.status, 0u) << c.name;
        EXPECT_EQ(b.row_text(4), std::string(fixtures::count_prompt()) + c.echo) << c.name;
        // Row 6 is the top border of the table, two rows under the count; its number of cells
        // gives away the count, ten of them after Alt 4 9 and Alt 4 8.
        EXPECT_EQ(b.row_text(6), border_of(c.count)) << c.name;
    }
}

// Windows sets this flag for the arrows, Home, End, Insert and Delete that stand apart from the
// keypad, and for the keypad's own '/' and Enter.
constexpr DWORD enhanced = ENHANCED_KEY;

// These helpers add to the k they are given and return the same object, so calls can be chained.
// They need a named variable, since a temporary driver::keys() does not bind to a non-const
// reference.
driver::keys& home(driver::keys& k, DWORD state = 0) { return k.tap(VK_HOME, 0x47, enhanced | state); }
driver::keys& left(driver::keys& k, DWORD state = 0) { return k.tap(VK_LEFT, 0x4B, enhanced | state); }
driver::keys& right(driver::keys& k) { return k.tap(VK_RIGHT, 0x4D, enhanced); }
driver::keys& end(driver::keys& k) { return k.tap(VK_END, 0x4F, enhanced); }

// count is usually the number that echo shows, but not in every case, so a new case has to state
// both.
struct editing_case {
    const char* name;
    driver::keys keys;
    std::string echo;  // what the count's row shows after the prompt
    int count;
};

std::vector<editing_case> editing_cases()
{
    std::vector<editing_case> cases;
    // The keys come in by value, so a case keeps its own copy and k is free for the next one.
    auto add = [&](const char* name, driver::keys k, std::string echo, int count) {
        cases.push_back({name, std::move(k), std::move(echo), count});
    };
    // Shared by the cases that need the helpers; each of them assigns k anew first, or it would
    // start with the keys of the case before.
    driver::keys k;

    add("Backspace erases the last byte", driver::keys().type("12\b\b3"), "3", 3);
    // 19 is the control character of Ctrl+S, S being the 19th letter; 25 and 26 for Ctrl+Y and
    // Ctrl+Z below follow the same way.
    add("Ctrl+S erases like Backspace", driver::keys().type("34").tap('S', 0x1F, LEFT_CTRL_PRESSED, 19), "3", 3);
    k = driver::keys().type("5");
    add("Home, then a byte over the first", home(k).type("3"), "3", 3);
    k = driver::keys().type("7");
    add("Shift+Home is Home", home(k, SHIFT_PRESSED).type("4"), "4", 4);
    k = driver::keys().type("8").tap(VK_HOME, 0x47);
    // Here Home is tapped without the enhanced flag, which is how the key on the keypad reports
    // itself.
    add("the keypad's Home with Num Lock off", k.type("2"), "2", 2);
    k = driver::keys().type("19");
    // Left puts the cursor on the 9 and the 1 replaces it, so 19 becomes 11: typing overwrites and
    // does not insert.
    add("Left, then a byte over the last", left(k).type("1"), "11", 11);
    k = driver::keys().type("12");
    home(k);
    add("Home, Right, then a byte over the second", right(k).type("0"), "10", 10);
    k = driver::keys().type("12");
    home(k);
    end(k);
    add("End, then Backspace erases", k.type("\b"), "1", 1);
    k = driver::keys().type("12");
    left(k);
    // Screen and number differ here on purpose of the expectation: the row must show 13, while the
    // table must have 12 cells.
    add("Backspace inside the line erases nothing", k.type("\b").type("3"), "13", 12);
    add("Esc clears the line", driver::keys().type("45").tap(VK_ESCAPE, 0x01, 0, 27).type("2"), "2", 2);
    k = driver::keys().type("45");
    home(k);
    // With the cursor on the 4, both digits must go, not just those left of the cursor; a 5 left
    // behind would give 65.
    add("Esc after Home clears the whole line", k.tap(VK_ESCAPE, 0x01, 0, 27).type("6"), "6", 6);
    add("Ctrl+Y clears like Esc", driver::keys().type("98").tap('Y', 0x15, LEFT_CTRL_PRESSED, 25).type("5"), "5", 5);
    add("Ctrl+Z is ignored", driver::keys().type("1").tap('Z', 0x2C, LEFT_CTRL_PRESSED, 26).type("2"), "12", 12);
    k = driver::keys().type("1");
    // Had the cursor moved left, the second 1 would have replaced the first and the count would be
    // 1, not 11.
    add("Ctrl+Left is ignored", left(k, LEFT_CTRL_PRESSED).type("1"), "11", 11);
    k = driver::keys().type("1");
    add("left Alt+Home is ignored", home(k, LEFT_ALT_PRESSED).type("0"), "10", 10);
    add("Up, Down, Insert, Delete and F1 are ignored",
        driver::keys()
            .type("1")
            .tap(VK_UP, 0x48, enhanced)
            .tap(VK_DOWN, 0x50, enhanced)
            .tap(VK_INSERT, 0x52, enhanced)
            .tap(VK_DELETE, 0x53, enhanced)
            .tap(VK_F1, 0x3B)
            .type("1"),
        "11", 11);
    // The record carries the character '/', so a program that went by the character alone would
    // show 1/2.
    add("the keypad's '/' is a special key, not a byte",
        driver::keys().type("1").tap(VK_DIVIDE, 0x35, enhanced, '/').type("2"), "12", 12);
    add("left Alt with a letter is a special key, not a byte",
        driver::keys().type("1").tap('A', 0x1E, LEFT_ALT_PRESSED, 'a').type("1"), "11", 11);
    // AltGr arrives as right Alt together with left Ctrl; unlike the left Alt of the case above,
    // it must let the character through.
    add("right Alt with Ctrl (AltGr) types its character",
        driver::keys().type("1").tap('2', 0x03, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED, '2'), "12", 12);
    add("Shift, Ctrl, Alt and Caps Lock alone type nothing",
        driver::keys()
            .type("1")
            .tap(VK_SHIFT, 0x2A, SHIFT_PRESSED)
            .tap(VK_CONTROL, 0x1D, LEFT_CTRL_PRESSED)
            .tap(VK_MENU, 0x38, LEFT_ALT_PRESSED)
            .tap(VK_CAPITAL, 0x3A, CAPSLOCK_ON)
            .type("2"),
        "12", 12);
    add("records that are no keys are passed over",
        driver::keys().type("1").non_key_record(FOCUS_EVENT).non_key_record(MOUSE_EVENT).type("1"), "11", 11);
    add("a line of blanks does not count: the next line brings the number",
        driver::keys().type("   ").enter().type("3"), "   ", 3);
    return cases;
}

TEST(program, the_editing_keys_edit_the_line)
{
    for (const editing_case& c : editing_cases()) {
        driver::screen_buffer b(80, tall);
        const auto run = driver::run_program({b.handle()}, count_then_rest(c.keys));
        ASSERT_TRUE(run.in_time) << c.name;
        EXPECT_EQ(run.status, 0u) << c.name;
        std::string count_row = std::string(fixtures::count_prompt()) + c.echo;
        // row_text gives a row without its trailing blanks, so the expected text has to lose them
        // too, above all when the echo is nothing but blanks.
        count_row.erase(count_row.find_last_not_of(' ') + 1);
        EXPECT_EQ(b.row_text(4), count_row) << c.name;
        // After a line of blanks the number comes on the next row, and the
        // table one row lower.
        const bool blank_line = c.echo.find_first_not_of(' ') == std::string::npos;
        if (blank_line) {
            // The 3 stands alone in its row: the prompt is not written a second time.
            EXPECT_EQ(b.row_text(5), "3") << c.name;
        }
        const int table_row = blank_line ? 7 : 6;
        EXPECT_EQ(b.row_text(table_row), border_of(c.count)) << c.name;
    }
}

// All three Enters of the run are sent as the keypad's key, VK_RETURN with the enhanced flag.
TEST(program, the_keypads_enter_ends_the_line)
{
    driver::screen_buffer b(80, 100);
    const auto keys = driver::keys()
                          .type("3")
                          .tap(VK_RETURN, 0x1C, enhanced, '\r')
                          .type("1")
                          .tap(VK_RETURN, 0x1C, enhanced, '\r')
                          .tap(VK_RETURN, 0x1C, enhanced, '\r');
    const auto run = driver::run_program({b.handle()}, keys);
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 0u);
    expect_rows(b, final_window(1, 100), "keypad Enter");
}

TEST(program, redirected_standard_output_gets_nothing_of_a_whole_run)
{
    driver::screen_buffer b(80, 100, 0x1E);
    // With standard output on a file the program has to open the console by itself and gets the
    // active buffer, so b must be active before the run starts.
    b.make_active();
    driver::temp_file out;
    const auto run = driver::run_program({out.handle()}, driver::keys().type("3\r3\r\r"));
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 0u);
    EXPECT_EQ(out.contents(), "");
    expect_rows(b, final_window(3, 100), "on the console itself");
}

TEST(program, redirected_standard_output_gets_the_report_alone)
{
    driver::screen_buffer b(80, 25, 0x1E);
    b.make_active();
    driver::temp_file out;
    const auto run = driver::run_program({out.handle()}, driver::keys().type("12abc\r"));
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 106u);
    const std::string report = out.contents();
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Cuts at each CR LF and steps over its two bytes. An empty line at the end comes out as an
    // empty string, which expect_report wants as its fourth line.
    for (std::size_t at; (at = report.find("\r\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(report.substr(from, at - from));
    }
    // from stands behind the last CR LF found; any bytes after that would be a line without an
    // end.
    EXPECT_EQ(from, report.size()) << "every line ends in CR LF: " << report;
    expect_report(lines, "in the file");
    EXPECT_EQ(b.row_text(4), fixtures::count_row("12abc"));
    // Row 4 holds the echoed entry, which stays on the console; from row 5 on, where the report
    // would otherwise start, all must be blank.
    for (int row = 5; row <= 25; ++row) {
        EXPECT_EQ(b.row_text(row), "") << "nothing of the report on the console, row " << row;
    }
}

TEST(program, standard_input_from_a_file_is_typed_keys)
{
    driver::screen_buffer b(80, 100);
    driver::temp_file in;
    // Three lines for the three Enters, the last one empty. Both CR LF and a bare LF must count as
    // a single Enter, or the screen would differ from that of typed keys.
    in.write("3\r\n2\n\r\n");
    const auto run = driver::run_program({b.handle(), in.handle()}, driver::keys());
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 0u);
    expect_rows(b, final_window(2, 100), "keys from a file");
}

TEST(program, standard_input_that_ends_before_the_choice_ends_with_106)
{
    driver::screen_buffer b(80, 25);
    driver::temp_file in;
    // The file answers the count and then ends, so the choice prompt finds no input at all.
    in.write("3\n");
    const auto run = driver::run_program({b.handle(), in.handle()}, driver::keys());
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 106u);
    // No line was typed, so no Enter moved the cursor: the report starts
    // right after the prompt.
    const std::string prompt{fixtures::choice_prompt()};
    std::vector<std::string> lines = report_rows(b, fixtures::choice_prompt_row + 1);
    ASSERT_EQ(lines[0].substr(0, prompt.size()), prompt);
    // The first row is the prompt followed by the report's first line; without the prompt it has
    // the 31 characters that expect_report asks for.
    lines[0].erase(0, prompt.size());
    expect_report(lines, "after the end of the input");
}

TEST(program, no_console_at_all_is_reported_on_standard_error_with_status_1)
{
    driver::temp_file out;
    driver::temp_file in;
    // Both standard handles are files and the last member, true, asks for a start without a
    // console, which leaves the program nowhere to show its window.
    driver::launch how{out.handle(), in.handle(), true};
    const auto run = driver::run_program(how, driver::keys());
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 1u);
    EXPECT_EQ(run.standard_error, "No way to get the console handle\r\n");
    EXPECT_EQ(out.contents(), "");
}

}  // namespace
