// The terminal encoder: the bytes for each kind of terminal, written from
// the sequences' rules, and the characters of every cell in the 8-bit sets.
#include "stream/terminal_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace stream {
namespace {

constexpr std::uint8_t grey = 0x70;    // black on light grey
constexpr std::uint8_t marked = 0x07;  // light grey on black

constexpr terminal_kind bce_utf8{true, charset::utf8};
constexpr terminal_kind no_bce_utf8{false, charset::utf8};
constexpr terminal_kind bce_ascii{true, charset::ascii};

struct stream_case {
    const char* name;
    terminal_kind kind;
    std::function<void(terminal_encoder&)> calls;
    std::string bytes;
};

// The clear, a letter at the top left, and the wait for a key.
void clear_then_a(terminal_encoder& e)
{
    e.blank(grey);
    e.place_cursor(1, 1);
    e.set_cell(1, 1, 'A', grey);
    e.place_cursor(2, 1);
    e.complete();
}

// A 4x2 window throughout.
const stream_case stream_cases[] = {
    {"erasing terminal: the clear blanks in the colours set first", bce_utf8, clear_then_a,
     "\x1b[0;30;47m\x1b[2J\x1b[HA"},
    {"erasing terminal: the scroll brings its row in in the colours", bce_utf8,
     [](terminal_encoder& e) {
         e.place_cursor(1, 2);
         e.scroll_up(grey);
         e.complete();
     },
     "\x1b[2H\x1b[0;30;47m\r\n"},
    {"no erase: the cleared window's blanks drawn before the wait, the cursor back", no_bce_utf8, clear_then_a,
     "\x1b[2J\x1b[H\x1b[0;30;47mA   \r\n    \x1b[1;2H"},
    {"no erase: a row's blanks follow its text when the cursor leaves it", no_bce_utf8,
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(1, 1);
         e.set_cell(1, 1, 'A', grey);
         e.set_cell(2, 1, 'B', marked);
         e.place_cursor(1, 2);
     },
     "\x1b[2J\x1b[H\x1b[0;30;47mA\x1b[37;40mB\x1b[30;47m  \r\n"},
    {"no erase: the row a scroll brings in, drawn once after its text", no_bce_utf8,
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(1, 2);
         e.complete();
         e.scroll_up(grey);
         e.set_cell(1, 2, 'C', grey);
         e.place_cursor(2, 2);
         e.complete();
     },
     "\x1b[2J\x1b[2H\x1b[0;30;47m    \x1b[H    \r\n\r\nC   \x1b[2;2H"},
    {"no erase: a row about to leave the window is drawn first", no_bce_utf8,
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(1, 2);
         e.set_cell(1, 2, 'D', grey);
         e.scroll_up(grey);
     },
     "\x1b[2J\x1b[2H\x1b[0;30;47mD   \x1b[H    \r\n\r\n"},
    {"erasing terminal: a region's rows move inside a margin, the row they uncover in the colours", bce_utf8,
     [](terminal_encoder& e) {
         e.place_cursor(1, 1);
         e.scroll_rows(1, 2, 1, grey);
         e.set_cell(1, 2, 'E', grey);
         e.scroll_rows(1, 2, -1, grey);
     },
     "\x1b[H\x1b[0;30;47m\x1b[1;2r\x1b[1S\x1b[r\r\nE\x1b[1;2r\x1b[1T\x1b[r"},
    {"no erase: the row a region's scroll uncovers owes its blanks", no_bce_utf8,
     [](terminal_encoder& e) {
         e.scroll_rows(1, 2, 1, grey);
         e.place_cursor(1, 1);
         e.complete();
     },
     "\x1b[1;2r\x1b[1S\x1b[r\r\n\x1b[0;30;47m    \x1b[H"},
    {"line drawing: in the VT100 set, and back before any text", bce_ascii,
     [](terminal_encoder& e) {
         e.place_cursor(1, 1);
         e.set_cell(1, 1, 192, grey);  // up and right
         e.set_cell(2, 1, 193, grey);  // up and horizontal
         e.set_cell(3, 1, ' ', grey);
         e.set_cell(4, 1, 196, grey);  // horizontal
         e.hand_back();
     },
     "\x1b[H\x1b[0;30;47m\x1b(0mv\x1b(B \x1b(0q\x1b(B\x1b[0m\x1b[?25h"},
    {"line drawing: nothing to put back after text", bce_ascii,
     [](terminal_encoder& e) {
         e.place_cursor(1, 1);
         e.set_cell(1, 1, 179, grey);  // vertical
         e.set_cell(2, 1, 'x', grey);
         e.hand_back();
     },
     "\x1b[H\x1b[0;30;47m\x1b(0x\x1b(Bx\x1b[0m\x1b[?25h"},
    {"after another program: colours and the text set given again", bce_ascii,
     [](terminal_encoder& e) {
         e.place_cursor(1, 1);
         e.set_cell(1, 1, 'a', grey);
         e.forget_terminal();
         e.set_cell(2, 1, 'b', grey);
     },
     "\x1b[H\x1b[0;30;47ma\x1b[1;2H\x1b[0;30;47m\x1b(Bb"},
    {"the failure report's start: window completed, own colours, text set",
     {false, charset::ascii},
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(1, 2);
         e.set_cell(1, 2, 191, grey);  // down and left
         e.place_cursor(2, 2);
         e.plain_text();
     },
     "\x1b[2J\x1b[2H\x1b[0;30;47m\x1b(0k\x1b(B   \x1b[H    \x1b[2;2H\x1b[0m"},
    {"the alternate screen: cells there know nothing of the window's, which gets its cursor back", bce_utf8,
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(2, 1);
         e.enter_alternate_screen();
         e.set_cell(1, 2, 'Z', marked);
         e.place_cursor(1, 2);
         e.leave_alternate_screen();
     },
     "\x1b[0;30;47m\x1b[2J\x1b[1;2H\x1b[?1049h\x1b[?25l\x1b[2H\x1b[0;37;40mZ\r\x1b[?1049l\x1b[?25h\x1b[1;2H"},
    {"no erase: the window's blanks drawn before the alternate screen hides it", no_bce_utf8,
     [](terminal_encoder& e) {
         e.blank(grey);
         e.place_cursor(1, 1);
         e.enter_alternate_screen();
     },
     "\x1b[2J\x1b[H\x1b[0;30;47m    \r\n    \x1b[H\x1b[?1049h\x1b[?25l"},
};

TEST(terminal_encoder, writes_each_kind_of_terminal_its_bytes)
{
    for (const auto& c : stream_cases) {
        SCOPED_TRACE(c.name);
        terminal_encoder e(c.kind, 4, 2);
        c.calls(e);
        EXPECT_EQ(std::string(e.pending()), c.bytes);
    }
}

struct character_case {
    std::uint8_t cell;
    const char* latin1;
    const char* latin9;
    const char* ascii;
};

// What a cell shows as in each 8-bit set: its Latin byte, the VT100 set, or '?'.
const character_case character_cases[] = {
    {0x00, " ", " ", " "},
    {'A', "A", "A", "A"},
    {0x82, "\xE9", "\xE9", "?"},              // e acute
    {0xAB, "\xBD", "?", "?"},                 // one half: oe in Latin-9
    {0x9C, "\xA3", "\xA3", "\x1b(0}"},        // pound sign
    {0xF8, "\xB0", "\xB0", "\x1b(0f"},        // degree sign
    {0xB1, "\x1b(0a", "\x1b(0a", "\x1b(0a"},  // medium shade
    {0xDA, "\x1b(0l", "\x1b(0l", "\x1b(0l"},  // down and right
    {0xCD, "?", "?", "?"},                    // double horizontal
    {0x14, "\xB6", "\xB6", "?"},              // pilcrow, the glyph of byte 0x14
    {0x01, "?", "?", "?"},                    // smiling face
    {0x7F, "?", "?", "?"},                    // house
};

std::string shown(charset set, std::uint8_t cell)
{
    terminal_encoder e({true, set}, 4, 2);
    e.place_cursor(1, 1);
    e.set_cell(1, 1, ' ', grey);
    e.sent();
    e.set_cell(2, 1, cell, grey);
    return std::string(e.pending());
}

TEST(terminal_encoder, shows_cells_in_the_sets_they_exist_in)
{
    for (const auto& c : character_cases) {
        SCOPED_TRACE(static_cast<int>(c.cell));
        EXPECT_EQ(shown(charset::latin1, c.cell), c.latin1);
        EXPECT_EQ(shown(charset::latin9, c.cell), c.latin9);
        EXPECT_EQ(shown(charset::ascii, c.cell), c.ascii);
    }
}

TEST(terminal_encoder, never_writes_a_c1_control_in_an_eight_bit_set)
{
    for (const charset set : {charset::latin1, charset::latin9, charset::ascii}) {
        for (int cell = 0; cell <= 0xFF; ++cell) {
            terminal_encoder e({false, set}, 4, 2);
            e.blank(grey);
            e.place_cursor(1, 1);
            e.set_cell(1, 1, static_cast<std::uint8_t>(cell), grey);
            e.hand_back();
            for (const char b : e.pending()) {
                const auto u = static_cast<unsigned char>(b);
                EXPECT_FALSE(u >= 0x80 && u <= 0x9F) << "cell " << cell << " set " << static_cast<int>(set);
                EXPECT_FALSE(set == charset::ascii && u >= 0x80) << "cell " << cell;
            }
        }
    }
}

// A terminal with no scroll by a count, as a VT102: rows deleted or
// inserted, line feeds or reverse index, whichever is shorter; and a VT100,
// which can only feed lines.
constexpr terminal_kind vt102{true, charset::utf8, false, true, false, false, true};
constexpr terminal_kind vt100{false, charset::utf8, false, false, false, false, false};

struct region_case {
    const char* name;
    terminal_kind kind;
    int top;
    int bottom;
    int by;
    std::string bytes;
};

// A 10x8 window; after the scroll a cell at the region's top.
// clang-format off
const region_case region_cases[] = {
    {"by a count where the terminal has it", bce_utf8, 1, 6, -3, "\x1b[0;30;47m\x1b[1;6r\x1b[3T\x1b[rx"},
    {"one line feed at the bottom", vt102, 2, 6, 1, "\x1b[0;30;47m\x1b[2;6r\x1b[6H\n\x1b[r\r\nx"},
    {"as long either way: line feeds", vt102, 2, 6, 4, "\x1b[0;30;47m\x1b[2;6r\x1b[6H\n\n\n\n\x1b[r\r\nx"},
    {"rows deleted at the top", vt102, 2, 6, 5, "\x1b[0;30;47m\x1b[2;6r\x1b[2H\x1b[5M\x1b[r\r\nx"},
    {"one reverse index at the top", vt102, 2, 6, -1, "\x1b[0;30;47m\x1b[2;6r\x1b[2H\x1bM\x1b[r\r\nx"},
    {"rows inserted at the top row", vt102, 1, 6, -3, "\x1b[0;30;47m\x1b[1;6r\x1b[3L\x1b[rx"},
    {"down to the bottom row: no margin, the cursor placed again", vt102, 3, 8, 3,
     "\x1b[0;30;47m\x1b[3H\x1b[3M\x1b[3Hx"},
    {"no rows to insert: reverse index", vt100, 1, 6, -3, "\x1b[1;6r\x1bM\x1bM\x1bM\x1b[r\x1b[0;30;47mx"},
    {"no rows to delete: line feeds", vt100, 3, 8, 5, "\x1b[3;8r\x1b[8H\n\n\n\n\n\x1b[r\r\n\n\x1b[0;30;47mx"},
};
// clang-format on

TEST(terminal_encoder, scrolls_a_region_by_what_the_terminal_has)
{
    for (const auto& c : region_cases) {
        SCOPED_TRACE(c.name);
        terminal_encoder e(c.kind, 10, 8);
        e.scroll_rows(c.top, c.bottom, c.by, grey);
        e.set_cell(1, c.top, 'x', grey);
        EXPECT_EQ(std::string(e.pending()), c.bytes);
    }
}

// Where the alternate screen may not give the window back, the window is
// drawn again from its cells: blank in the colours most of them have, then
// the others, and the cursor where it was.
TEST(terminal_encoder, draws_the_window_again_from_its_cells)
{
    terminal_encoder e(bce_utf8, 4, 2);
    e.place_cursor(2, 1);
    e.sent();
    const console::grid cells = {{{'A', grey}, {'B', grey}, {' ', grey}, {' ', grey}},
                                 {{' ', grey}, {' ', grey}, {' ', grey}, {'Z', marked}}};
    e.redraw(cells);
    EXPECT_EQ(std::string(e.pending()), "\x1b[0;30;47m\x1b[2J\x1b[HAB\x1b[2;4H\x1b[37;40mZ\x1b[1;2H");
}

TEST(terminal_encoder, leaves_out_what_the_terminal_lacks)
{
    constexpr terminal_kind usual{};
    EXPECT_EQ(enter_alternate_screen_sequence(usual), "\x1b[?1049h\x1b[?25l");
    EXPECT_EQ(leave_alternate_screen_sequence(usual), "\x1b[?1049l\x1b[?25h");
    EXPECT_EQ(enter_alternate_screen_sequence(vt102), "\x1b[?25l");
    EXPECT_EQ(leave_alternate_screen_sequence(vt102), "\x1b[?25h");
    EXPECT_EQ(enter_alternate_screen_sequence(vt100), "");
    EXPECT_EQ(leave_alternate_screen_sequence(vt100), "");
    EXPECT_EQ(reset_sequence(usual), "\x1b[0m\x1b[?25h");
    EXPECT_EQ(reset_sequence(vt100), "\x1b[0m");
    EXPECT_EQ(reset_sequence(terminal_kind{true, charset::ascii, true, true, true, true, false}), "\x1b(B\x1b[0m");

    terminal_encoder e(vt100, 4, 2);
    e.place_cursor(1, 1);
    e.enter_alternate_screen();
    e.leave_alternate_screen();
    e.hand_back();
    EXPECT_EQ(std::string(e.pending()).find("\x1b[?"), std::string::npos) << e.pending();
}

// Without colours each attribute shows as renditions alone: the viewer's
// marked cells apart from each other and from the plain ones, and not one
// colour's SGR parameter in the bytes.
TEST(terminal_encoder, shows_attributes_by_renditions_where_the_terminal_has_no_colours)
{
    struct case_t {
        std::uint8_t attr;
        const char* rendition;
    };
    const case_t cases[] = {
        {0x70, "0"},      // black on light grey: the trace, the plain cells
        {0x07, "0;7"},    // light grey on black: the selected cell, the current line
        {0x1F, "0;1;7"},  // white on blue: D[k], the status and key lines
        {0x47, "0;4"},    // light grey on red: the sorted part
        {0x74, "0;1"},    // red on light grey: the marker, "wrong"
        {0x2F, "0;1;7"},  // white on green: the right answer
    };
    for (const auto& c : cases) EXPECT_EQ(rendition_of(c.attr), c.rendition) << int(c.attr);

    terminal_kind plain;
    plain.has_colours = false;
    terminal_encoder e(plain, 8, 2);
    for (int col = 1; col <= 6; ++col) e.set_cell(col, 1, 'x', cases[col - 1].attr);
    e.set_cell(7, 1, 'y', 0x70);
    e.set_cell(8, 1, 'y', 0x71);  // another letter on the ground: no change to send
    const std::string bytes(e.pending());
    EXPECT_EQ(bytes, "\x1b[H\x1b[0mx\x1b[0;7mx\x1b[0;1;7mx\x1b[0;4mx\x1b[0;1mx\x1b[0;1;7mx\x1b[0myy");
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        const std::size_t end = bytes.find_first_of("mHJ", at);
        std::string params = bytes.substr(at + 2, end - at - 2);
        for (std::size_t p = 0; p <= params.size();) {
            const std::size_t semi = std::min(params.find(';', p), params.size());
            const int v = std::atoi(params.substr(p, semi - p).c_str());
            EXPECT_FALSE((v >= 30 && v <= 49) || (v >= 90 && v <= 107)) << "a colour in " << params;
            p = semi + 1;
        }
    }
}

TEST(terminal_encoder, signal_paths_put_the_text_set_back_where_it_may_be_changed)
{
    EXPECT_EQ(reset_sequence(charset::utf8), "\x1b[0m\x1b[?25h");
    for (const charset set : {charset::latin1, charset::latin9, charset::ascii}) {
        EXPECT_EQ(reset_sequence(set), "\x1b(B\x1b[0m\x1b[?25h");
    }
}

}  // namespace
}  // namespace stream
