// The Windows back end on real screen buffers and the real input queue of
// this process's console.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "devices/windows_console.h"
#include "tests/windows/console_driver.h"

namespace {

using console::key_event;
using kind = console::key_event::kind;

// The handles are borrowed: b has to outlive the back end that uses these options, which the tests
// get by declaring b first. Fields not set here keep the defaults of the options type.
devices::windows_console::options options_on(const driver::screen_buffer& b, bool nt_family = true)
{
    devices::windows_console::options o;
    o.output = b.handle();
    o.keyboard = driver::console_input();
    o.nt_family = nt_family;
    return o;
}

// from is a 1-based column and cells a row as row_cells returns it: from 3 with count 2 takes
// indexes 2 and 3. No range is checked. AsciiChar is the low byte of the wide character read,
// which is the letter itself for plain ASCII.
std::string bytes_of(const std::vector<CHAR_INFO>& cells, int from, int count)
{
    std::string s;
    for (int k = from - 1; k < from - 1 + count; ++k) {
        s += cells[static_cast<std::size_t>(k)].Char.AsciiChar;
    }
    return s;
}

// Every cell of the buffer, or the first that differs.
::testing::AssertionResult all_cells_are(const driver::screen_buffer& b, char byte, WORD attr)
{
    for (int row = 1; row <= b.rows(); ++row) {
        const auto cells = b.row_cells(row);
        for (int col = 1; col <= b.cols(); ++col) {
            const CHAR_INFO& c = cells[static_cast<std::size_t>(col - 1)];
            if (c.Char.AsciiChar != byte || c.Attributes != attr) {
                // The byte goes through unsigned char so that 0xC4 prints as 196 and not as a
                // negative number; std::hex comes last so that it touches the attribute alone.
                return ::testing::AssertionFailure()
                       << "cell " << col << "," << row << " is byte "
                       << int{static_cast<unsigned char>(c.Char.AsciiChar)} << " in " << std::hex << c.Attributes;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Writes straight to the buffer, past the back end, so that a test can start from rows the back
// end did not write. Text starts in column 1 and the rest of the row keeps its cells. It must not
// be empty, since the right edge is its length less one: "row1" fills columns 0 to 3 of the API's
// 0-based rectangle.
void put_text(const driver::screen_buffer& b, int row, const std::string& text, WORD attr)
{
    std::vector<CHAR_INFO> cells(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        cells[k].Char.AsciiChar = text[k];
        cells[k].Attributes = attr;
    }
    SMALL_RECT to{0, static_cast<SHORT>(row - 1), static_cast<SHORT>(text.size() - 1), static_cast<SHORT>(row - 1)};
    WriteConsoleOutputA(b.handle(), cells.data(), COORD{static_cast<SHORT>(text.size()), 1}, COORD{0, 0}, &to);
}

TEST(windows_backend, reports_the_whole_buffer_and_the_start_values)
{
    driver::screen_buffer b(33, 17);
    auto o = options_on(b);
    o.start_cursor = COORD{4, 6};
    o.start_attr = 0x1E;
    devices::windows_console c(o);
    const console::console_info info = c.info();
    EXPECT_EQ(info.cols, 33);
    EXPECT_EQ(info.rows, 17);
    EXPECT_EQ(info.cursor_col, 5) << "the console's 0-based column, 1-based";
    EXPECT_EQ(info.cursor_row, 7);
    EXPECT_EQ(info.attr, 0x1E);
}

TEST(windows_backend, a_size_that_cannot_be_read_is_reported_as_none)
{
    // A valid handle, but a file's: the console's size query fails on it, and 0 by 0 is the answer
    // a caller gets instead of a made-up size.
    driver::temp_file not_a_console;
    devices::windows_console::options o;
    o.output = not_a_console.handle();
    devices::windows_console c(o);
    EXPECT_EQ(c.info().cols, 0);
    EXPECT_EQ(c.info().rows, 0);
}

TEST(windows_backend, cells_reach_the_screen_at_the_end_of_the_flush)
{
    driver::screen_buffer b(20, 5, 0x07, ' ', 0x07);
    devices::windows_console c(options_on(b));
    c.set_cell(3, 2, 'a', 0x70);
    c.set_cell(4, 2, 'b', 0x47);
    c.set_cell(20, 4, 'z', 0x07);
    EXPECT_EQ(b.row_text(2), "") << "cells wait for the end of the flush";
    // This ends the flush: the three waiting cells are written, on two rows, and the cursor moves.
    // The checks below read columns 3, 4 and 20 as indexes 2, 3 and 19.
    c.place_cursor(5, 2);
    const auto row2 = b.row_cells(2);
    EXPECT_EQ(bytes_of(row2, 3, 2), "ab");
    EXPECT_EQ(row2[2].Attributes, 0x70);
    EXPECT_EQ(row2[3].Attributes, 0x47);
    EXPECT_EQ(b.row_cells(4)[19].Char.AsciiChar, 'z') << "the last column";
    EXPECT_EQ(b.cursor().X, 5);
    EXPECT_EQ(b.cursor().Y, 2);
    EXPECT_EQ(b.attr(), 0x07) << "the console's own attribute is left alone";
}

TEST(windows_backend, a_cell_written_twice_in_a_flush_shows_the_later_byte)
{
    driver::screen_buffer b(20, 5, 0x07, ' ', 0x07);
    devices::windows_console c(options_on(b));
    // Row 1 gets a, b and c in columns 2 to 4. X then replaces b, q on row 3 begins another run,
    // and Y comes back to column 4 when c belongs to a run that is no longer the last. Y shows
    // only if it is written after c, which gives " aXY".
    for (const char ch : std::string("abc")) {
        c.set_cell(2 + (ch - 'a'), 1, static_cast<std::uint8_t>(ch), 0x70);
    }
    c.set_cell(3, 1, 'X', 0x07);  // as BS and a byte would
    c.set_cell(2, 3, 'q', 0x70);
    c.set_cell(4, 1, 'Y', 0x47);  // a cell of an earlier run
    c.place_cursor(1, 1);
    EXPECT_EQ(b.row_text(1), " aXY");
    EXPECT_EQ(b.row_cells(1)[2].Attributes, 0x07);
    EXPECT_EQ(b.row_cells(1)[3].Attributes, 0x47);
    EXPECT_EQ(b.row_text(3), " q");
}

TEST(windows_backend, scroll_moves_rows_up_and_blanks_the_bottom_row_in_the_attribute)
{
    driver::screen_buffer b(10, 4, 0x07, ' ', 0x07);
    for (int row = 1; row <= 4; ++row) {
        put_text(b, row, "row" + std::to_string(row), 0x1E);
    }
    devices::windows_console c(options_on(b));
    // X lands in column 6, one past the blank after "row4", and moves up with its row. Written
    // after the scroll, it would stand alone on row 4.
    c.set_cell(6, 4, 'X', 0x70);  // still waiting when the scroll comes
    c.scroll_up(0x47);
    EXPECT_EQ(b.row_text(1), "row2");
    EXPECT_EQ(b.row_text(2), "row3");
    EXPECT_EQ(b.row_text(3), "row4 X") << "the waiting cell is written before the rows move";
    EXPECT_EQ(b.row_text(4), "");
    for (const CHAR_INFO& cell : b.row_cells(4)) {
        EXPECT_EQ(cell.Attributes, 0x47);
    }
    EXPECT_EQ(b.row_cells(1)[0].Attributes, 0x1E) << "moved cells keep their attribute";
}

// A region's rows move up or down inside it; the rows above and below
// stay, and the rows uncovered are blanks in the attribute.
TEST(windows_backend, scroll_of_a_region_moves_only_its_rows)
{
    struct region_case {
        int by;
        std::vector<std::string> rows;
    };
    // The region is rows 2 to 5. By 2, rows 4 and 5 move up to 2 and 3 and leave 4 and 5 blank; by
    // -1, rows 2 to 4 move down to 3 to 5, row 5 is pushed out and row 2 is blank. Rows 1 and 6
    // stay in both cases.
    for (const region_case& rc : {region_case{2, {"row1", "row4", "row5", "", "", "row6"}},
                                  region_case{-1, {"row1", "", "row2", "row3", "row4", "row6"}}}) {
        SCOPED_TRACE(rc.by);
        driver::screen_buffer b(10, 6, 0x07, ' ', 0x07);
        for (int row = 1; row <= 6; ++row) {
            put_text(b, row, "row" + std::to_string(row), 0x1E);
        }
        devices::windows_console c(options_on(b));
        EXPECT_TRUE(c.scroll_rows(2, 5, rc.by, 0x47));
        for (int row = 1; row <= 6; ++row) {
            EXPECT_EQ(b.row_text(row), rc.rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
            if (rc.rows[static_cast<std::size_t>(row - 1)].empty()) {
                EXPECT_EQ(b.row_cells(row)[0].Attributes, 0x47);
            }
        }
    }
}

// Every shift from 1 to the region's height, up and down: the rows that
// stay move by exactly the shift, the rows the scroll brings in are blanks
// in the attribute, the rows around the region stay; cell by cell.
TEST(windows_backend, scroll_of_a_region_by_any_shift_blanks_exactly_the_rows_it_brings_in)
{
    constexpr int width = 12;
    constexpr int height = 10;
    constexpr int top = 2;
    constexpr int bottom = 9;
    // The last shift is 8, the region's full height: no row of it is left and all eight become
    // blanks.
    for (int shift = 1; shift <= bottom - top + 1; ++shift) {
        for (const int by : {shift, -shift}) {
            SCOPED_TRACE("by " + std::to_string(by));
            driver::screen_buffer b(width, height, 0x07, ' ', 0x07);
            for (int row = 1; row <= height; ++row) {
                // Seven x after "row1-" make 12 characters, so a full row leaves no blank that
                // could hide a wrong cell. Row 10's text is one longer and the console clips it at
                // the right edge.
                put_text(b, row, "row" + std::to_string(row) + "-" + std::string(width - 5, 'x'), 0x1E);
            }
            devices::windows_console c(options_on(b));
            EXPECT_TRUE(c.scroll_rows(top, bottom, by, 0x47));
            for (int row = 1; row <= height; ++row) {
                // The row whose text is expected here. By 3, row 2 shows row 5, while row 7 would
                // need row 10, outside the region, and is blank; by -3, row 5 shows row 2 and row
                // 4 is blank.
                const int from = row >= top && row <= bottom ? row + by : row;
                const bool blank = row >= top && row <= bottom && (from < top || from > bottom);
                const std::string text = blank ? "" : "row" + std::to_string(from) + "-" + std::string(width - 5, 'x');
                const auto cells = b.row_cells(row);
                for (int col = 1; col <= width; ++col) {
                    const auto k = static_cast<std::size_t>(col - 1);
                    const char want = k < text.size() ? text[k] : ' ';
                    const WORD want_attr = blank ? 0x47 : 0x1E;
                    if (cells[k].Char.UnicodeChar != static_cast<WCHAR>(want) || cells[k].Attributes != want_attr) {
                        ADD_FAILURE() << "row " << row << " column " << col << ": \"" << b.row_text(row) << "\" in "
                                      << std::hex << cells[k].Attributes << ", expected \"" << text << "\" in "
                                      << want_attr;
                        break;
                    }
                }
            }
        }
    }
}

// Cells whose code page 437 places are control bytes, and the box-drawing
// characters, arrive as their characters whatever the console's code page.
TEST(windows_backend, cells_are_written_as_their_characters)
{
    driver::screen_buffer b(10, 2);
    devices::windows_console c(options_on(b));
    const std::pair<std::uint8_t, wchar_t> glyphs[] = {
        {0x10, L'\u25BA'}, {0x1B, L'\u2190'}, {0x1A, L'\u2192'}, {0xC4, L'\u2500'},
        {0xDA, L'\u250C'}, {0xB3, L'\u2502'}, {0xAF, L'\u00BB'}, {'A', L'A'},
    };
    int col = 1;
    for (const auto& [byte, ch] : glyphs) {
        c.set_cell(col++, 1, byte, 0x70);
    }
    c.place_cursor(1, 2);
    const auto cells = b.row_cells(1);
    col = 0;
    for (const auto& [byte, ch] : glyphs) {
        EXPECT_EQ(static_cast<unsigned>(cells[static_cast<std::size_t>(col)].Char.UnicodeChar),
                  static_cast<unsigned>(ch))
            << "byte " << static_cast<unsigned>(byte);
        EXPECT_EQ(cells[static_cast<std::size_t>(col)].Attributes, 0x70);
        ++col;
    }
}

TEST(windows_backend, scroll_of_a_one_row_window_blanks_it)
{
    driver::screen_buffer b(10, 1);
    devices::windows_console c(options_on(b));
    // With one row there is nothing to move up, yet the row still has to be blanked.
    c.scroll_up(0x70);
    EXPECT_TRUE(all_cells_are(b, ' ', 0x70));
}

// Both platform families, on windows of every small height and a few
// larger ones: every cell ends a blank in the attribute.
TEST(windows_backend, blank_leaves_every_cell_a_blank_in_the_attribute)
{
    for (const bool nt : {true, false}) {
        for (const int rows : {1, 2, 3, 4, 5, 6, 7, 25, 100}) {
            driver::screen_buffer b(80, rows);
            devices::windows_console c(options_on(b, nt));
            c.set_cell(1, 1, 'W', 0x07);  // waiting, then blanked with the rest
            c.blank(0x70);
            // Ends the flush: a W still queued after blank would be written now and be caught by
            // the check.
            c.place_cursor(1, 1);
            EXPECT_TRUE(all_cells_are(b, ' ', 0x70)) << (nt ? "NT family" : "other family") << ", " << rows << " rows";
        }
    }
}

TEST(windows_backend, keys_come_from_key_records_one_at_a_time)
{
    driver::screen_buffer b(20, 5);
    devices::windows_console c(options_on(b));
    // The input queue belongs to the whole process: records left by an earlier test would be read
    // as keys of this one.
    driver::discard_input();
    driver::keys k;
    // Sixteen records: focus, a down and up, mouse, Home down and up, Alt down, 5 and 1 each down
    // and up, Alt up, Shift down, Z down and up, Shift up. Six of them are to yield a key event.
    k.non_key_record(FOCUS_EVENT)
        .type("a")
        .non_key_record(MOUSE_EVENT)
        .tap(VK_HOME, 0x47, ENHANCED_KEY)
        .alt_code("51")
        .type("Z");
    driver::send(k);
    EXPECT_EQ(c.next_key(), (key_event{kind::character, 'a'}));
    DWORD left = 0;
    GetNumberOfConsoleInputEvents(driver::console_input(), &left);
    EXPECT_GT(left, 0u) << "the records after the key stay queued";
    // 71 is 0x47, the scan code sent for Home: the special key is told by its scan code.
    EXPECT_EQ(c.next_key(), (key_event{kind::special, 71}));
    EXPECT_EQ(c.next_key(), (key_event{kind::alt_digit, 5}));
    EXPECT_EQ(c.next_key(), (key_event{kind::alt_digit, 1}));
    // The Alt release record itself carries character 51, but the event is expected to hold 0: the
    // digits have already been passed on one by one.
    EXPECT_EQ(c.next_key(), (key_event{kind::alt_release, 0}));
    EXPECT_EQ(c.next_key(), (key_event{kind::character, 'Z'})) << "Shift alone and releases yield nothing";
    GetNumberOfConsoleInputEvents(driver::console_input(), &left);
    EXPECT_EQ(left, 2u) << "Z's release and Shift's release are still queued";
    driver::discard_input();
}

TEST(windows_backend, waiting_for_a_key_writes_the_waiting_cells_first)
{
    driver::screen_buffer b(20, 5, 0x07, ' ', 0x07);
    devices::windows_console c(options_on(b));
    driver::discard_input();
    // The key is queued beforehand, so next_key need not wait for one, and with no place_cursor
    // only its own flush can put e on the screen.
    driver::send(driver::keys().type("x"));
    c.set_cell(1, 1, 'e', 0x70);  // an echo without a cursor move after it
    EXPECT_EQ(c.next_key(), (key_event{kind::character, 'x'}));
    EXPECT_EQ(b.row_text(1), "e");
    driver::discard_input();
}

TEST(windows_backend, keys_from_a_pipe_are_typed_bytes_and_then_end)
{
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_NE(CreatePipe(&read_end, &write_end, nullptr, 0), 0);
    DWORD done = 0;
    WriteFile(write_end, "12\r\n3\n", 6, &done, nullptr);
    // With the last write handle closed, a read past the sixth byte reports the end; with it open,
    // that read would block for ever.
    CloseHandle(write_end);

    driver::screen_buffer b(20, 5);
    auto o = options_on(b);
    o.keyboard = read_end;
    o.keyboard_is_console = false;
    devices::windows_console c(o);
    // CR LF yields a single 13 and so does the LF alone after 3. The end is asked for twice
    // because it has to repeat.
    const std::vector<key_event> expected{
        {kind::character, '1'}, {kind::character, '2'},  {kind::character, 13},   {kind::character, '3'},
        {kind::character, 13},  {kind::end_of_input, 0}, {kind::end_of_input, 0},
    };
    for (const key_event& e : expected) {
        EXPECT_EQ(c.next_key(), e);
    }
    CloseHandle(read_end);
}

TEST(windows_backend, report_and_messages_go_to_their_handles_after_the_waiting_cells)
{
    driver::screen_buffer b(20, 5, 0x07, ' ', 0x07);
    driver::temp_file out;
    driver::temp_file err;
    auto o = options_on(b);
    o.standard_output = out.handle();
    o.standard_error = err.handle();
    devices::windows_console c(o);
    c.set_cell(2, 2, 'k', 0x70);
    c.write_stdout("Runtime error 106 at 0x00001234\r\n");
    EXPECT_EQ(b.row_text(2), " k") << "the screen shows what was written before the report";
    c.write_stderr("message\r\n");
    EXPECT_EQ(out.contents(), "Runtime error 106 at 0x00001234\r\n");
    EXPECT_EQ(err.contents(), "message\r\n");
}

}  // namespace
