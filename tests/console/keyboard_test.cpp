// Number entries, the line editor, skip_line and the key state, on an
// in-memory console.
#include <optional>

#include "console/line_editor.h"
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"

namespace {

using console::key_event;

struct entry_result {
    std::int32_t value;
    std::uint16_t status;
};

// The keys are queued before read_int() asks for them, and the status is read after it, so the
// pair belongs to the same entry.
entry_result enter(test::screen& s, std::string_view script)
{
    s.keys(script);
    const std::int32_t value = console::read_int();
    const std::uint16_t status = console::io_status();
    return {value, status};
}

TEST(number_entry, accepted_forms_and_what_ends_the_run)
{
    struct case_t {
        const char* typed;
        std::optional<std::int32_t> value;  // nothing: the entry fails with 106
    };
    // Decimal entries must fit the signed 32-bit range, but $ and % entries may use all 32 bits
    // and are read as two's complement: $FFFFFFFF is -1, and a minus sign then negates that, so
    // -$FFFFFFFF is 1. The limit is on the value and not on the digits, so leading zeros do no
    // harm.
    const case_t cases[] = {
        {"7", 7},
        {"+7", 7},
        {"007", 7},
        {"$7", 7},
        {"%111", 7},
        {"-3", -3},
        {"-$1", -1},
        {"$C", 12},
        {"$c", 12},
        {"%1100", 12},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"%11111111111111111111111111111111", -1},
        {"-$FFFFFFFF", 1},
        {"0000000000000000000000002147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"%111111111111111111111111111111111", std::nullopt},
        {"12abc", std::nullopt},
        {"3.5", std::nullopt},
        {"1A", std::nullopt},
        {"%2", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"-$", std::nullopt},
        {"+-1", std::nullopt},
        {"$-1", std::nullopt},
        {"$G", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& c : cases) {
        // A failed entry's status keeps the next read_int() from reading, so each case begins with
        // a screen of its own.
        test::screen s;
        const auto got = enter(s, std::string(c.typed) + "{Enter}");
        if (c.value) {
            EXPECT_EQ(got.status, 0) << c.typed;
            EXPECT_EQ(got.value, *c.value) << c.typed;
        } else {
            // A failed entry also returns 0, the same as a typed zero would; only the status tells
            // them apart.
            EXPECT_EQ(got.status, 106) << c.typed;
            EXPECT_EQ(got.value, 0) << c.typed;
        }
    }
}

// The first Enter ends the prompt's row and the second a row of blanks and a TAB; neither counts
// as an entry. In the third line the number ends at the blank after 42, so " abc" is no error but
// stays unread in the line.
TEST(number_entry, blank_lines_do_not_count_and_the_prompt_is_not_shown_again)
{
    test::screen s;
    console::write_text(fixtures::count_prompt());
    console::flush_output();
    const auto got = enter(s, "{Enter}  \t {Enter}  42 abc{Enter}");
    EXPECT_EQ(got.value, 42);
    EXPECT_EQ(s.lines(), (std::vector<std::string>{fixtures::count_row(), "  \t", "  42 abc"}));
    console::skip_line();
    EXPECT_EQ(console::read_position(), static_cast<int>(console::input_line().size()))
        << "the rest of the line is discarded";
    // Three Enters from row 1 lead to row 4; skip_line() adds no row of its own.
    EXPECT_EQ(s.console.cursor_row(), 4);
    EXPECT_EQ(s.console.cursor_col(), 1);
}

// The keys of a script up to its first Enter, through the key state and the
// pure editor, as practice mode takes them.
console::line edited(std::string_view script)
{
    test::screen s;
    s.keys(script);
    console::key_state state;
    console::line l;
    while (s.console.keys_left() > 0) {
        // take() may give nothing for a key; such a key neither ends the loop nor reaches the
        // editor.
        const auto k = state.take(s.console.next_key());
        // Enter stops the loop before edit() sees it, so the text comes back without CR LF.
        if (k && k->what == key_event::kind::character && k->code == console::key_byte::enter) {
            break;
        }
        if (k) {
            // edit() returns the changed line, which has to be stored for the next key to build
            // on.
            l = console::edit(l, *k);
        }
    }
    return l;
}

// The line the editor hands over, and what stays on the screen, after a
// script of keys: the pure editor and read_line() on the screen alike.
TEST(line_editor, editing_keys)
{
    struct case_t {
        const char* name;
        const char* script;
        const char* line;  // without the CR LF Enter appends
        const char* shown;
    };
    // Typing inside the line overwrites one byte and keeps what is to its right: 123, Left twice,
    // then x gives 1x3. Backspace acts only at the end of the line. The stored line and the row
    // can differ: BEL is kept in the line but takes no cell, so 1, BEL, 2 shows as 12.
    const case_t cases[] = {
        {"plain", "123{Enter}", "123", "123"},
        {"Backspace at the end erases", "123{BS}{BS}4{Enter}", "14", "14"},
        {"Ctrl+S erases as Backspace", "12{^S}{Enter}", "1", "1"},
        {"Backspace inside the line does nothing", "123{Left}{BS}{Enter}", "123", "123"},
        {"Backspace after End erases the last byte", "123{Home}{End}{BS}{Enter}", "12", "12"},
        {"Home, then a byte overwrites the first", "12{Home}9{Enter}", "92", "92"},
        {"Left twice and overwrite", "123{Left}{Left}x{Enter}", "1x3", "1x3"},
        {"Right over the line echoes its bytes", "123{Home}{Right}{Right}y{Enter}", "12y", "12y"},
        {"Right at the end does nothing", "12{Right}3{Enter}", "123", "123"},
        {"Left at the start does nothing", "{Left}{Left}5{Enter}", "5", "5"},
        {"Esc clears the line", "123{Esc}4{Enter}", "4", "4"},
        {"Esc after Home clears the whole line", "123{Home}{Esc}7{Enter}", "7", "7"},
        {"Ctrl+Y clears as Esc", "99{Left}{^Y}{Enter}", "", ""},
        {"Ctrl+Z stores and echoes nothing", "1{^Z}2{Enter}", "12", "12"},
        {"another special key is ignored", "4{Up}5{Enter}", "45", "45"},
        {"a typed NUL is ignored and swallows no key", "4{NUL}5{Enter}", "45", "45"},
        {"TAB is stored and takes a cell", "1\t2{Enter}", "1\t2", "1\t2"},
        {"BEL is stored and shows nothing", "1\a2{Enter}", "1\a2", "12"},
    };
    for (const auto& c : cases) {
        // edited() makes a screen of its own and drops it on return, so it runs before the screen
        // that read_line() works on is built.
        EXPECT_EQ(edited(c.script).text, c.line) << c.name << ": the pure editor";
        test::screen s;
        s.keys(c.script);
        ASSERT_TRUE(console::read_line()) << c.name;
        EXPECT_EQ(console::input_line(), std::string(c.line) + "\r\n") << c.name;
        EXPECT_EQ(s.console.row_text(1), c.shown) << c.name;
        EXPECT_EQ(s.console.cursor_col(), 1) << c.name << ": Enter goes to the next row";
        EXPECT_EQ(s.console.cursor_row(), 2) << c.name;
    }
}

// Home and Right leave the cursor after the first digit, so Esc has to blank the four digits to
// its right as well as the one to its left, and stop at the prompt.
TEST(line_editor, esc_after_home_takes_the_typed_text_off_the_screen)
{
    test::screen s;
    console::write_text(fixtures::choice_prompt());
    console::flush_output();
    s.keys("12345{Home}{Right}{Esc}");
    // Input ends here without an Enter, so the row is compared while the cleared entry is still on
    // it.
    s.console.push({key_event::kind::end_of_input, 0});
    console::read_line();
    EXPECT_EQ(s.console.row_text(1), fixtures::choice_row());
}

// With 254 bytes stored, the 8 and the 9 are dropped, yet Enter is still taken. The echo fills
// three rows of 80 and 14 cells of a fourth, 254 in all.
TEST(line_editor, the_255th_byte_is_neither_stored_nor_echoed)
{
    test::screen s(80, 10);
    s.keys(std::string(254, '7') + "89{Enter}");
    ASSERT_TRUE(console::read_line());
    EXPECT_EQ(console::input_line(), std::string(254, '7') + "\r\n");
    EXPECT_EQ(s.lines(), (std::vector<std::string>{std::string(80, '7'), std::string(80, '7'), std::string(80, '7'),
                                                   std::string(14, '7')}));
}

// The line feed parts the script into two entries, 5 before it and 3 after it. Each skip_line()
// goes past one of them, and at the end no key is left over.
TEST(line_editor, a_typed_line_feed_ends_the_entry_and_the_rest_is_read_without_waiting)
{
    test::screen s;
    s.keys("5{LF}3{Enter}");
    EXPECT_EQ(console::read_int(), 5);
    console::skip_line();
    EXPECT_EQ(console::read_int(), 3);
    console::skip_line();
    EXPECT_EQ(s.console.keys_left(), 0u);
    EXPECT_EQ(console::io_status(), 0);
}

// The prompt and seven digits fill the ten cells of row 1, so 8 and 9 go to row 2 and the cursor
// stands in column 3. Three Lefts take the editor back from position 9 to 6, where x replaces the
// 7, but the cursor can only go two cells back. So x covers the 8 on the screen, and line and
// screen differ from here on.
TEST(line_editor, a_line_past_the_row_end_wraps_and_moving_left_stays_on_the_row)
{
    test::screen s(10, 5);
    console::write_text("ab:");
    console::flush_output();
    s.keys("123456789{Left}{Left}{Left}x{Enter}");
    ASSERT_TRUE(console::read_line());
    EXPECT_EQ(console::input_line(), "123456x89\r\n");
    // The echo of x lands where the cursor went back to: three cells left of
    // column 3 of row 2, which BS cannot leave.
    EXPECT_EQ(s.console.row_text(1), "ab:1234567");
    EXPECT_EQ(s.console.row_text(2), "x9");
}

TEST(key_state, alt_codes_build_a_byte_kept_modulo_256)
{
    struct case_t {
        std::vector<std::uint8_t> digits;
        const char* line;
    };
    const case_t cases[] = {
        {{5, 1}, "3"},     // 51 is '3'
        {{3, 0, 0}, ","},  // 300 mod 256 is 44
        {{0}, ""},         // zero delivers nothing
    };
    for (const auto& c : cases) {
        test::screen s;
        for (const auto d : c.digits) {
            s.console.push({key_event::kind::alt_digit, d});
        }
        // The digits only build up a number; its byte is delivered at the release, which also
        // resets the number, or the second release would deliver the byte again.
        s.console.push({key_event::kind::alt_release, 0});
        s.console.push({key_event::kind::alt_release, 0});  // a second release alone gives nothing
        s.keys("{Enter}");
        ASSERT_TRUE(console::read_line());
        EXPECT_EQ(console::input_line(), std::string(c.line) + "\r\n");
    }
}

// The keys run out after 12 with no Enter. The open line still counts as an entry and moves the
// cursor down a row; only the next read_int(), with nothing typed to complete, fails.
TEST(end_of_keys, the_open_line_is_completed_then_entries_fail_and_the_wait_ends)
{
    test::screen s;
    s.keys("12");
    EXPECT_EQ(console::read_int(), 12);
    console::skip_line();
    EXPECT_EQ(console::io_status(), 0);
    EXPECT_EQ(s.console.cursor_row(), 2) << "completed as Enter would";
    EXPECT_EQ(console::read_int(), 0);
    EXPECT_EQ(console::io_status(), 106);
}

// Unlike read_int(), skip_line() does not treat the end of input as a failure, however often it is
// called, and it leaves the cursor in its row.
TEST(end_of_keys, the_final_wait_ends_normally_and_echoes_no_enter)
{
    test::screen s;
    console::skip_line();
    EXPECT_EQ(console::io_status(), 0);
    console::skip_line();
    EXPECT_EQ(console::io_status(), 0);
    EXPECT_EQ(s.console.cursor_row(), 1) << "end of input is no empty line";
}

// What counts is the text left in the line and not the keys pressed: Esc takes the 12 away, so
// nothing is completed and the read fails as on empty input.
TEST(end_of_keys, a_line_typed_and_cleared_is_no_line)
{
    test::screen s;
    s.keys("12{Esc}");
    EXPECT_EQ(console::read_int(), 0);
    EXPECT_EQ(console::io_status(), 106);
    EXPECT_EQ(s.console.cursor_row(), 1);
}

// The two keys left are the 9 and its Enter. Both calls return at once while the status is set, so
// a failure cannot use up later input.
TEST(status, a_failed_entry_makes_skip_line_and_read_int_do_nothing)
{
    test::screen s;
    s.keys("x{Enter}9{Enter}");
    EXPECT_EQ(console::read_int(), 0);
    console::skip_line();
    EXPECT_EQ(console::read_int(), 0);
    EXPECT_EQ(s.console.keys_left(), 2u) << "nothing more was read";
}

TEST(failure_report, names_the_check_and_its_caller_and_ends_with_the_status)
{
    test::screen s;
    console::write_text("prompt");
    console::flush_output();
    s.keys("bad{Enter}");
    // The result is not needed: the failed entry sets the status that check_io() acts on, and
    // skip_line() leaves it standing.
    console::read_int();
    console::skip_line();
    // No run ends with -1 here, so a check_io() that returned without throwing would show up
    // below.
    int status = -1;
    try {
        console::check_io();
    } catch (const console::process_ended& e) {
        status = e.status;
    }
    EXPECT_EQ(status, 106);
    EXPECT_EQ(console::io_status(), 0) << "the status is cleared before the report";
    const std::string& out = s.console.standard_output();
    const auto lines = test::split_lines(out);
    ASSERT_GE(lines.size(), 4u) << out;
    // The address differs from build to build, so only its length is compared: 23 characters of
    // text, eight digits and the CR.
    ASSERT_EQ(lines[0].size(), std::string_view("Runtime error 106 at 0x12345678\r").size()) << out;
    EXPECT_EQ(lines[0].substr(0, 23), "Runtime error 106 at 0x");
    EXPECT_EQ(lines[1], "  0x" + lines[0].substr(23)) << "the same address twice";
    // Each further address line has two blanks, 0x, eight digits and a CR, 13 characters. The last
    // line is left out, as it holds the CR alone.
    for (std::size_t k = 2; k + 1 < lines.size(); ++k) {
        EXPECT_EQ(lines[k].size(), 13u) << lines[k];
        EXPECT_EQ(lines[k].substr(0, 4), "  0x");
    }
    EXPECT_EQ(lines.back(), "\r");
    EXPECT_EQ(out.find_first_not_of("Runtimeerorat0123456789ABCDEFx \r\n"), std::string::npos)
        << "upper-case hexadecimal only: " << out;
    EXPECT_EQ(s.console.row_text(1), "promptbad") << "the screen keeps what it showed";
}

}  // namespace
