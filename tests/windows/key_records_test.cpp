// Key records as the Windows console reports them, and the events the back
// end makes of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devices/windows_console.h"

namespace {

using console::key_event;
using kind = console::key_event::kind;

// One row of the table: the parts of a key record and the event it must become. The rows are
// filled in by position, so the order of the fields must not change without the table. The name is
// used just in the failure message.
struct record_case {
    const char* name;
    bool down;
    WORD vk;
    WORD scan;
    char ch;
    DWORD state;
    // An empty optional means the record must yield no event at all, which differs from a special
    // event with code 0.
    std::optional<key_event> expected;
};

// Turns a table row into the structure the console API delivers. Starting from a zeroed record
// leaves the other byte of the character union at 0.
KEY_EVENT_RECORD record_of(const record_case& c)
{
    KEY_EVENT_RECORD r{};
    r.bKeyDown = c.down ? TRUE : FALSE;
    r.wRepeatCount = 1;
    r.wVirtualKeyCode = c.vk;
    r.wVirtualScanCode = c.scan;
    // Where char is signed, byte 130 is stored here as a negative number. The table still expects
    // 130, so the conversion under test has to read it as unsigned.
    r.uChar.AsciiChar = c.ch;
    r.dwControlKeyState = c.state;
    return r;
}

// Makes the failure messages readable, for example "special 71" for Home.
std::string describe(const std::optional<key_event>& e)
{
    // Must come before the uses of e below, as an empty optional has no value to read.
    if (!e) {
        return "nothing";
    }
    // Indexed by the numeric value of the kind, so the names must stand in the same order as the
    // enumerators.
    const char* names[] = {"character", "special", "alt_digit", "alt_release", "end_of_input"};
    return std::string(names[static_cast<int>(e->what)]) + " " + std::to_string(e->code);
}

// Short names keep each table row on one line.
constexpr bool down = true;
constexpr bool up = false;
// Tells the keys of the editing block from those of the keypad, which report the same virtual key
// and scan code with Num Lock off. With left Alt held it decides the result: Home with this flag
// is special 151, without it the keypad digit 7.
constexpr DWORD enh = ENHANCED_KEY;
// The two Alt keys need separate flags because only the left one composes Alt codes in the table:
// keypad 7 gives digit 7 with left Alt, but special 151 with right Alt.
constexpr DWORD lalt = LEFT_ALT_PRESSED;
constexpr DWORD ralt = RIGHT_ALT_PRESSED;
constexpr DWORD lctrl = LEFT_CTRL_PRESSED;
constexpr DWORD shift = SHIFT_PRESSED;
constexpr DWORD numlock = NUMLOCK_ON;

// These helpers build the expected events, so that a row names the kind and gives just the code.
key_event chr(std::uint8_t b) { return {kind::character, b}; }
key_event special(std::uint8_t c) { return {kind::special, c}; }
key_event digit(std::uint8_t d) { return {kind::alt_digit, d}; }
// The code is 0 even where the release record carries the composed byte, as in the row with '3':
// the event reports the release alone. It is defined ahead of the table that copies it.
const key_event alt_up{kind::alt_release, 0};

// Plain cursor keys give their scan code, so Home with 0x47 is special 71, while Ctrl and Alt
// select other codes, 119 and 151 for Home. The virtual key decides and not the scan code alone:
// VK_F13 with Home's scan code must give special 0. A character reported along with left Alt is
// ignored, so Alt+a is special 30 with or without its 'a'. AltGr with Ctrl is the opposite case,
// where the '@' must come through as a character. Of the releases, just that of the left Alt key
// yields an event.
const record_case record_cases[] = {
    // Characters.
    {"a", down, 'A', 0x1E, 'a', 0, chr('a')},
    {"release of a", up, 'A', 0x1E, 'a', 0, std::nullopt},
    {"Shift+A", down, 'A', 0x1E, 'A', shift, chr('A')},
    {"digit 7 of the top row", down, '7', 0x08, '7', 0, chr('7')},
    {"keypad 7 with Num Lock on", down, VK_NUMPAD7, 0x47, '7', numlock, chr('7')},
    {"Enter", down, VK_RETURN, 0x1C, '\r', 0, chr(13)},
    {"keypad Enter", down, VK_RETURN, 0x1C, '\r', enh, chr(13)},
    {"Backspace", down, VK_BACK, 0x0E, '\b', 0, chr(8)},
    {"Esc", down, VK_ESCAPE, 0x01, 27, 0, chr(27)},
    {"Tab", down, VK_TAB, 0x0F, '\t', 0, chr(9)},
    {"Ctrl+S", down, 'S', 0x1F, 19, lctrl, chr(19)},
    {"Ctrl+Y", down, 'Y', 0x15, 25, lctrl, chr(25)},
    {"Ctrl+Z", down, 'Z', 0x2C, 26, lctrl, chr(26)},
    {"byte 130 of the input code page", down, 0xDE, 0x28, static_cast<char>(130), 0, chr(130)},
    {"right Alt (AltGr) with Ctrl typing @", down, 'Q', 0x10, '@', ralt | lctrl, chr('@')},

    // Keys that yield nothing by themselves.
    {"Shift", down, VK_SHIFT, 0x2A, 0, shift, std::nullopt},
    {"left Ctrl", down, VK_CONTROL, 0x1D, 0, lctrl, std::nullopt},
    {"right Ctrl", down, VK_CONTROL, 0x1D, 0, RIGHT_CTRL_PRESSED | enh, std::nullopt},
    {"left Alt", down, VK_MENU, 0x38, 0, lalt, std::nullopt},
    {"right Alt", down, VK_MENU, 0x38, 0, ralt | enh, std::nullopt},
    {"Caps Lock", down, VK_CAPITAL, 0x3A, 0, CAPSLOCK_ON, std::nullopt},
    {"Num Lock", down, VK_NUMLOCK, 0x45, 0, numlock | enh, std::nullopt},
    {"Scroll Lock", down, VK_SCROLL, 0x46, 0, SCROLLLOCK_ON, std::nullopt},
    {"release of Shift", up, VK_SHIFT, 0x2A, 0, 0, std::nullopt},
    {"release of Home", up, VK_HOME, 0x47, 0, enh, std::nullopt},

    // The four keys that move in the line.
    {"Home", down, VK_HOME, 0x47, 0, enh, special(71)},
    {"Left", down, VK_LEFT, 0x4B, 0, enh, special(75)},
    {"Right", down, VK_RIGHT, 0x4D, 0, enh, special(77)},
    {"End", down, VK_END, 0x4F, 0, enh, special(79)},
    {"Shift+Home", down, VK_HOME, 0x47, 0, enh | shift, special(71)},
    {"Shift+End", down, VK_END, 0x4F, 0, enh | shift, special(79)},
    {"keypad Home with Num Lock off", down, VK_HOME, 0x47, 0, 0, special(71)},
    {"keypad Left with Num Lock off", down, VK_LEFT, 0x4B, 0, 0, special(75)},
    {"keypad Right with Num Lock off", down, VK_RIGHT, 0x4D, 0, 0, special(77)},
    {"keypad End with Num Lock off", down, VK_END, 0x4F, 0, 0, special(79)},
    {"keypad 4 with Shift and Num Lock on is Left", down, VK_LEFT, 0x4B, 0, shift | numlock, special(75)},

    // The same keys with Ctrl or Alt, and the other special keys.
    {"Ctrl+Home", down, VK_HOME, 0x47, 0, enh | lctrl, special(119)},
    {"Ctrl+Left", down, VK_LEFT, 0x4B, 0, enh | lctrl, special(115)},
    {"Ctrl+Right", down, VK_RIGHT, 0x4D, 0, enh | lctrl, special(116)},
    {"Ctrl+End", down, VK_END, 0x4F, 0, enh | lctrl, special(117)},
    {"Ctrl+keypad 7 with Num Lock on", down, VK_NUMPAD7, 0x47, 0, lctrl | numlock, special(119)},
    {"left Alt+Home of the editing block", down, VK_HOME, 0x47, 0, enh | lalt, special(151)},
    {"left Alt+Left of the editing block", down, VK_LEFT, 0x4B, 0, enh | lalt, special(155)},
    {"right Alt+Right", down, VK_RIGHT, 0x4D, 0, enh | ralt, special(157)},
    {"right Alt+keypad End", down, VK_END, 0x4F, 0, ralt, special(159)},
    {"Up", down, VK_UP, 0x48, 0, enh, special(72)},
    {"Down", down, VK_DOWN, 0x50, 0, enh, special(80)},
    {"Page Up", down, VK_PRIOR, 0x49, 0, enh, special(73)},
    {"Page Down", down, VK_NEXT, 0x51, 0, enh, special(81)},
    {"Insert", down, VK_INSERT, 0x52, 0, enh, special(82)},
    {"Delete", down, VK_DELETE, 0x53, 0, enh, special(83)},
    {"keypad 5 with Num Lock off", down, VK_CLEAR, 0x4C, 0, 0, special(76)},
    {"F1", down, VK_F1, 0x3B, 0, 0, special(59)},
    {"F10", down, VK_F10, 0x44, 0, 0, special(68)},
    {"Shift+F1", down, VK_F1, 0x3B, 0, shift, special(84)},
    {"Ctrl+F2", down, VK_F2, 0x3C, 0, lctrl, special(95)},
    {"Alt+F4", down, VK_F4, 0x3E, 0, lalt, special(107)},
    {"F11", down, VK_F11, 0x57, 0, 0, special(133)},
    {"F12", down, VK_F12, 0x58, 0, 0, special(134)},
    {"Alt+F12", down, VK_F12, 0x58, 0, lalt, special(140)},
    {"keypad /", down, VK_DIVIDE, 0x35, '/', enh, special(53)},
    {"Ctrl+keypad /", down, VK_DIVIDE, 0x35, '/', enh | lctrl, special(149)},
    {"left Alt+a", down, 'A', 0x1E, 'a', lalt, special(30)},
    {"left Alt+a with no character reported", down, 'A', 0x1E, 0, lalt, special(30)},
    {"left Alt+1 of the top row", down, '1', 0x02, '1', lalt, special(120)},
    {"left Alt+= of the top row", down, VK_OEM_PLUS, 0x0D, '=', lalt, special(131)},
    {"left Alt+Tab", down, VK_TAB, 0x0F, '\t', lalt, special(165)},
    {"left Alt+Enter", down, VK_RETURN, 0x1C, '\r', lalt, special(28)},
    {"left Alt+keypad Enter", down, VK_RETURN, 0x1C, '\r', enh | lalt, special(166)},
    {"Ctrl+2 with no character", down, '2', 0x03, 0, lctrl, special(121)},
    {"Pause", down, VK_PAUSE, 0x45, 0, 0, special(69)},
    {"Menu key", down, VK_APPS, 0x5D, 0, enh, special(93)},
    {"a key unknown here, with the scan code of Home", down, VK_F13, 0x47, 0, 0, special(0)},

    // Alt codes on the numeric keypad.
    {"left Alt+keypad 5 with Num Lock on", down, VK_NUMPAD5, 0x4C, 0, lalt | numlock, digit(5)},
    {"left Alt+keypad 0 with Num Lock on", down, VK_NUMPAD0, 0x52, 0, lalt | numlock, digit(0)},
    {"left Alt+keypad 9 with Num Lock on", down, VK_NUMPAD9, 0x49, 0, lalt | numlock, digit(9)},
    {"left Alt+keypad 7 with Num Lock off", down, VK_HOME, 0x47, 0, lalt, digit(7)},
    {"left Alt+keypad 1 with Num Lock off", down, VK_END, 0x4F, 0, lalt, digit(1)},
    {"left Alt+keypad 2 with Num Lock off", down, VK_DOWN, 0x50, 0, lalt, digit(2)},
    {"left Alt+keypad 3 with Num Lock off", down, VK_NEXT, 0x51, 0, lalt, digit(3)},
    {"left Alt+keypad 4 with Num Lock off", down, VK_LEFT, 0x4B, 0, lalt, digit(4)},
    {"left Alt+keypad 5 with Num Lock off", down, VK_CLEAR, 0x4C, 0, lalt, digit(5)},
    {"left Alt+keypad 6 with Num Lock off", down, VK_RIGHT, 0x4D, 0, lalt, digit(6)},
    {"left Alt+keypad 8 with Num Lock off", down, VK_UP, 0x48, 0, lalt, digit(8)},
    {"left Alt+keypad 9 with Num Lock off", down, VK_PRIOR, 0x49, 0, lalt, digit(9)},
    {"left Alt+keypad 0 with Num Lock off", down, VK_INSERT, 0x52, 0, lalt, digit(0)},
    {"release of a keypad digit while Alt is held", up, VK_NUMPAD5, 0x4C, 0, lalt | numlock, std::nullopt},
    {"left Alt+7 of the top row is no keypad digit", down, '7', 0x08, '7', lalt, special(126)},
    {"right Alt+keypad 7 builds no Alt code", down, VK_NUMPAD7, 0x47, 0, ralt | numlock, special(151)},
    {"release of the left Alt key", up, VK_MENU, 0x38, 0, 0, alt_up},
    {"release of the left Alt key carrying the composed byte", up, VK_MENU, 0x38, '3', numlock, alt_up},
    {"release of the right Alt key", up, VK_MENU, 0x38, 0, enh, std::nullopt},
};

// Each row is converted on its own, with no state carried from one to the next; an Alt code
// therefore appears as separate digit events and a release, not as a finished byte.
TEST(key_records, yield_the_events_of_the_key_table)
{
    for (const record_case& c : record_cases) {
        const auto got = devices::key_event_of(record_of(c));
        // EXPECT and not ASSERT, so one wrong row does not hide the rows after it. Two optionals
        // are equal when both are empty or both hold equal events.
        EXPECT_EQ(got, c.expected) << c.name << ": got " << describe(got) << ", expected " << describe(c.expected);
    }
}

// The codes the table expects for Home, Left, Right and End, in that order.
bool moves_in_line(std::uint8_t code) { return code == 71 || code == 75 || code == 77 || code == 79; }

// Only Home, Left, Right and End, alone or with Shift, may give the four
// codes the line editor acts on: a key that passed for one of them would
// move the line cursor.
TEST(key_records, only_the_four_cursor_keys_without_ctrl_or_alt_move_in_the_line)
{
    // Both Ctrl keys and both Alt keys occur alone and some of them combined, and Shift and Num
    // Lock occur as sets that may still move the cursor. The 11 sets, 2 enhanced states, 5 scan
    // codes and 255 virtual keys make 28050 records.
    const DWORD modifier_sets[] = {
        0,       shift,           lctrl,       RIGHT_CTRL_PRESSED, lalt, ralt, lctrl | ralt, shift | lctrl,
        numlock, numlock | shift, lctrl | lalt};
    int moving = 0;
    for (int vk = 1; vk < 256; ++vk) {
        for (const DWORD mods : modifier_sets) {
            // The zero is written as a DWORD because the elements of a braced list in a range for
            // must all have the same type.
            for (const DWORD extra : {DWORD{0}, enh}) {
                // The scan codes of the four cursor keys, and that of the A key as an ordinary
                // one. Each virtual key is paired with all of them, even where no keyboard would
                // do so, to catch a conversion that trusts the scan code alone.
                for (const WORD scan : {WORD{0x47}, WORD{0x4B}, WORD{0x4D}, WORD{0x4F}, WORD{0x1E}}) {
                    KEY_EVENT_RECORD r{};
                    r.bKeyDown = TRUE;
                    r.wRepeatCount = 1;
                    r.wVirtualKeyCode = static_cast<WORD>(vk);
                    r.wVirtualScanCode = scan;
                    r.dwControlKeyState = mods | extra;
                    const auto e = devices::key_event_of(r);
                    // The kind has to be tested along with the code, since a character event with
                    // code 71 is just the letter G. The test for an empty result comes first, so
                    // the others never read a missing event.
                    if (!e || e->what != kind::special || !moves_in_line(e->code)) {
                        continue;
                    }
                    ++moving;
                    // The keypad keys 7, 4, 6 and 1 are accepted because they are the same
                    // physical keys as Home, Left, Right and End. Which of the four codes a key
                    // gives is not checked here; the table does that for the cursor keys.
                    const bool cursor_key = vk == VK_HOME || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_END ||
                                            vk == VK_NUMPAD7 || vk == VK_NUMPAD4 || vk == VK_NUMPAD6 ||
                                            vk == VK_NUMPAD1;
                    // The braces turn the code into an int, as a byte type would be printed as a
                    // character.
                    EXPECT_TRUE(cursor_key) << "virtual key " << vk << " gave " << int{e->code};
                    // Shift and Num Lock are left out of the mask, as they may be down while the
                    // cursor moves. Ctrl+Home, by contrast, must have given 119 and been skipped
                    // above.
                    EXPECT_EQ(mods & (lctrl | RIGHT_CTRL_PRESSED | lalt | ralt), 0u)
                        << "virtual key " << vk << " with Ctrl or Alt gave " << int{e->code};
                }
            }
        }
    }
    // Without this the test would also pass if the conversion returned nothing for every record,
    // because the loop would then skip them all.
    EXPECT_GT(moving, 0) << "the cursor keys themselves move";
}

}  // namespace
