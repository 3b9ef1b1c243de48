// The cell writer, wrap, scroll, colours and the output buffer, on an
// in-memory console.
#include <climits>

#include "tests/support/screen.h"

namespace {

using console::cell;

TEST(colours, each_operation_touches_only_its_own_bits)
{
    struct case_t {
        std::uint8_t start;
        bool foreground;
        std::uint8_t arg;
        std::uint8_t expected;
    };
    // The low four bits hold the text colour, bits 4 to 6 the background and bit 7 the blink. 135
    // is 0x87, so as a text colour it gives 7 and the blink bit, and 0x70 turns into 0xF7. As a
    // background, 12 keeps only its low three bits, 4, and 0x07 turns into 0x47.
    const case_t cases[] = {
        {0x70, true, 20, 0x74},   // bits 4-6 of the argument are dropped
        {0x70, true, 135, 0xF7},  // 128 and up set the blink bit
        {0xF7, true, 7, 0x77},    // below 128 clears it
        {0x07, false, 12, 0x47},  // only the three low bits make the background
        {0x87, false, 4, 0xC7},   // the blink bit stays
        {0x3C, false, 0, 0x0C},
    };
    for (const auto& c : cases) {
        test::screen s(80, 25, c.start);
        if (c.foreground) {
            console::set_text_color(c.arg);
        } else {
            console::set_text_background(c.arg);
        }
        EXPECT_EQ(console::text_attr(), c.expected)
            << "start " << int(c.start) << (c.foreground ? " color " : " background ") << int(c.arg);
    }
}

// The text is flushed first, so that there are cells in the old colours to replace. Background 7
// and colour 0 turn 0x1E into 0x70, which every cell of the window must then carry.
TEST(clear_screen, blanks_every_cell_in_the_new_colours_whatever_came_before)
{
    test::screen s(30, 7, 0x1E);
    console::write_text("left over");
    console::flush_output();
    console::set_text_background(7);
    console::set_text_color(0);
    console::clear_screen();
    for (int row = 1; row <= 7; ++row) {
        for (int col = 1; col <= 30; ++col) {
            ASSERT_EQ(s.console.at(col, row), (cell{' ', 0x70})) << col << "," << row;
        }
    }
    EXPECT_EQ(s.console.cursor_col(), 1);
    EXPECT_EQ(s.console.cursor_row(), 1);
}

// The start in row 3 of 6 and column 5 of 20 leaves room on all sides, so no case wraps or scrolls
// and each move is the byte's own.
TEST(cell_writer, control_bytes_act_and_every_other_byte_takes_a_cell)
{
    struct case_t {
        const char* name;
        std::uint8_t byte;
        int start_col;
        int col;
        int row;
        bool writes;
    };
    const case_t cases[] = {
        {"BEL writes nothing", 7, 5, 5, 3, false},   {"BS moves left, erases nothing", 8, 5, 4, 3, false},
        {"BS at column 1 stays", 8, 1, 1, 3, false}, {"LF keeps the column", 10, 5, 5, 4, false},
        {"CR goes to column 1", 13, 5, 1, 3, false}, {"TAB takes one cell", 9, 5, 6, 3, true},
        {"NUL takes one cell", 0, 5, 6, 3, true},    {"byte 255 takes one cell", 255, 5, 6, 3, true},
        {"DEL takes one cell", 127, 5, 6, 3, true},
    };
    for (const auto& c : cases) {
        test::screen s(20, 6);
        // "ab" before the start, so that BS can be seen to erase nothing.
        const bool prefix = c.start_col > 2;
        // The prefix takes two cells, so it starts two columns early: from column 3, "ab" fills 3
        // and 4 and leaves the cursor in column 5. A start in column 1 has no room for it.
        s.console.set_start_cursor(prefix ? c.start_col - 2 : c.start_col, 3);
        // The layer takes up the cursor position when it starts, so it is started again after the
        // position is set.
        console::start(s.console);
        if (prefix) {
            console::write_text("ab");
            console::flush_output();
        }
        console::write_char(c.byte);
        console::flush_output();
        EXPECT_EQ(console::cursor_col(), c.col) << c.name;
        EXPECT_EQ(console::cursor_row(), c.row) << c.name;
        if (prefix) {
            EXPECT_EQ(s.console.at(c.start_col - 1, 3).byte, 'b') << c.name;
        }
        // The cell under the start shows whether the byte was written: it holds the byte itself,
        // even for NUL, or is still blank.
        EXPECT_EQ(s.console.at(c.start_col, 3).byte, c.writes ? c.byte : ' ') << c.name;
        EXPECT_EQ(s.console.cursor_col(), c.col) << c.name << ": the visible cursor follows";
        EXPECT_EQ(s.console.cursor_row(), c.row) << c.name;
    }
}

// BS only moves the cursor, so erasing takes three bytes: from column 3 back to 2, a blank over
// the 2, which moves on to 3, and back to 2 again.
TEST(cell_writer, backspace_blank_backspace_erases_the_cell_to_the_left)
{
    test::screen s(20, 4);
    console::write_text("12");
    console::write_char(8);
    console::write_char(' ');
    console::write_char(8);
    console::flush_output();
    EXPECT_EQ(s.console.row_text(1), "1");
    EXPECT_EQ(console::cursor_col(), 2);
}

// The tenth byte already moves the cursor to row 2, so write_line() goes on from there to row 3
// and row 2 stays empty. Nine bytes leave the cursor in the last column, and write_line() then
// moves it down by one row only.
TEST(wrap, a_line_as_wide_as_the_window_leaves_an_empty_row_after_it)
{
    test::screen s(10, 6);
    console::write_text("0123456789");
    console::flush_output();
    EXPECT_EQ(console::cursor_col(), 1) << "the last column moves the cursor on at once";
    EXPECT_EQ(console::cursor_row(), 2);
    console::write_line();
    console::write_text("012345678");
    console::write_line();
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"0123456789", "", "012345678"}));
    EXPECT_EQ(console::cursor_row(), 4) << "a line one short of the width takes one row";
}

TEST(wrap, a_longer_line_goes_on_at_column_1_of_the_next_row)
{
    test::screen s(8, 5);
    console::write_text("abcdefghijklm");
    console::write_line();
    EXPECT_EQ(s.lines(), (std::vector<std::string>{"abcdefgh", "ijklm"}));
}

// Rows scrolled up keep the colours they were written in: "two" stays 0x70. The text colour is 0
// throughout, so the new background 4 makes 0x40 for "three" and for the blank row.
TEST(scroll, the_bottom_row_comes_in_blank_in_the_colours_in_force)
{
    test::screen s(6, 3, 0x70);
    console::write_text("one");
    console::write_line();
    console::write_text("two");
    console::write_line();
    console::write_text("three");
    console::set_text_background(4);
    console::write_line();  // "three" is still waiting: it takes the new colours too
    EXPECT_EQ(s.console.scroll_count(), 1);
    EXPECT_EQ(s.console.row_text(1), "two");
    EXPECT_EQ(s.console.row_text(2), "three");
    EXPECT_EQ(s.console.at(1, 2).attr, 0x40);
    EXPECT_EQ(s.console.at(1, 1).attr, 0x70);
    for (int col = 1; col <= 6; ++col) {
        EXPECT_EQ(s.console.at(col, 3), (cell{' ', 0x40})) << col;
    }
    EXPECT_EQ(console::cursor_col(), 1);
    EXPECT_EQ(console::cursor_row(), 3);
}

// The h fills column 4 of row 2 and the window scrolls without waiting for another byte, so "abcd"
// is gone and the bottom row is blank.
TEST(scroll, a_byte_in_the_bottom_right_cell_scrolls_at_once)
{
    test::screen s(4, 2);
    console::write_text("abcdefgh");
    console::flush_output();
    EXPECT_EQ(s.console.scroll_count(), 1);
    EXPECT_EQ(s.console.row_text(1), "efgh");
    EXPECT_EQ(s.console.row_text(2), "");
    EXPECT_EQ(console::cursor_row(), 2);
}

// Colour 4 is replaced before any flush, so it reaches no cell: "cd" appears as 0x71, while "ab",
// flushed earlier, keeps 0x70.
TEST(output_buffer, cells_take_the_colours_in_force_at_the_flush)
{
    test::screen s(40, 4, 0x70);
    console::write_text("ab");
    console::flush_output();
    console::set_text_color(4);
    console::write_text("cd");
    console::set_text_color(1);  // "cd" is still waiting
    console::flush_output();
    EXPECT_EQ(s.attrs(0, 4), (std::vector<std::uint8_t>{0x70, 0x70, 0x71, 0x71}));
}

// Of the 300 bytes, 256 go out in the old colour, up to column 16 of row 4. The other 44 wait,
// take colour 4 at the explicit flush and fill columns 17 to 60.
TEST(output_buffer, a_write_that_fills_the_buffer_flushes_it_at_once)
{
    test::screen s(80, 10, 0x70);
    console::write_text(std::string(300, 'x'));
    EXPECT_EQ(console::cursor_row(), 4) << "256 bytes on the screen: three rows and 16 cells";
    EXPECT_EQ(console::cursor_col(), 17);
    console::set_text_color(4);
    console::flush_output();
    EXPECT_EQ(s.console.at(16, 4).attr, 0x70);
    EXPECT_EQ(s.console.at(17, 4).attr, 0x74);
    EXPECT_EQ(s.console.at(60, 4).attr, 0x74);
}

// A width is a minimum: shorter output is padded with blanks on the left, and longer output is
// never cut, as "abc" in a field of 2 shows. INT_MIN is among the numbers because its magnitude
// does not fit an int.
TEST(write_forms, numbers_and_field_widths)
{
    struct case_t {
        void (*write)();
        const char* expected;
    };
    const case_t cases[] = {
        {[] { console::write_int(0); }, "0"},
        {[] { console::write_int(-5); }, "-5"},
        {[] { console::write_int(INT_MIN); }, "-2147483648"},
        {[] { console::write_int(INT_MAX); }, "2147483647"},
        {[] { console::write_int(7, 3); }, "  7"},
        {[] { console::write_text("abc", 2); }, "abc"},
        {[] { console::write_text("abc", 5); }, "  abc"},
        {[] { console::write_char('q', 3); }, "  q"},
    };
    for (const auto& c : cases) {
        test::screen s(40, 3);
        c.write();
        console::flush_output();
        EXPECT_EQ(s.console.row_text(1), c.expected);
    }
}

TEST(window, a_size_that_cannot_be_read_is_80_by_25)
{
    test::screen s(100, 30);
    s.console.hide_size();
    // The screen started with a readable size of 100 by 30, so the layer has to start again to
    // meet the hidden one.
    console::start(s.console);
    EXPECT_EQ(console::window_width(), 80);
    EXPECT_EQ(console::window_height(), 25);
}

}  // namespace

namespace {

TEST(window, a_new_size_is_taken_at_the_next_flush_and_the_cursor_kept_inside)
{
    test::screen s(40, 10);
    s.console.set_start_cursor(30, 8);
    console::start(s.console);
    // The resize comes after the start, so the layer still holds 40 by 10 and a cursor at (30, 8)
    // until the flush. Eight bytes do not fill the buffer, so nothing is written before that.
    s.console.resize(20, 5);
    console::write_text("abcdefgh");
    console::flush_output();
    EXPECT_EQ(console::window_width(), 20);
    EXPECT_EQ(console::window_height(), 5);
    // From the cursor pulled in to (20, 5): 'a' in the last cell wraps and
    // scrolls at once, the rest goes on at the start of the bottom row.
    EXPECT_EQ(s.console.row_text(4), std::string(19, ' ') + "a");
    EXPECT_EQ(s.console.row_text(5), "bcdefgh");
    EXPECT_EQ(console::cursor_col(), 8);
    // Holds only if the new size is taken before the first cell is written; the old cursor
    // position lies outside the smaller window.
    EXPECT_FALSE(s.console.out_of_window());
}

TEST(window, a_new_size_is_taken_while_a_line_is_typed)
{
    test::screen s(40, 10);
    console::write_text("prompt:");
    console::flush_output();
    s.keys("12");
    s.console.push({console::key_event::kind::end_of_input, 0});
    // The prompt is already on the screen at the old width, but no key has been read yet, so the
    // echo has to follow the new one. The prompt takes seven of the eight columns, 1 fills the
    // last and 2 wraps to row 2.
    s.console.resize(8, 3);
    console::read_line();
    EXPECT_EQ(s.console.row_text(1), "prompt:1");
    EXPECT_EQ(s.console.row_text(2), "2");
    EXPECT_FALSE(s.console.out_of_window());
}

}  // namespace
