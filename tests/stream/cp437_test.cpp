#include "stream/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace stream {
namespace {

struct glyph_case {
    std::uint8_t byte;
    char32_t unicode;
    std::string_view utf8;
};

// Code points typed from the code page chart, glyphs as the screen shows
// them: the two columns check each other as well as the table.
constexpr glyph_case glyphs[] = {
    {0x00, 0x0020, " "},  // byte 0 shows as a blank
    {0x01, 0x263A, "☺"},
    {0x07, 0x2022, "•"},
    {0x0D, 0x266A, "♪"},
    {0x14, 0x00B6, "¶"},
    {0x1B, 0x2190, "←"},
    {0x1F, 0x25BC, "▼"},
    {0x20, 0x0020, " "},
    {0x41, 0x0041, "A"},
    {0x7E, 0x007E, "~"},
    {0x7F, 0x2302, "⌂"},
    {0x80, 0x00C7, "Ç"},
    {0x82, 0x00E9, "é"},
    {0x9E, 0x20A7, "₧"},
    {0x9F, 0x0192, "ƒ"},
    {0xA9, 0x2310, "⌐"},
    {0xB0, 0x2591, "░"},
    // the connector's eight box-drawing bytes
    {179, 0x2502, "│"},
    {191, 0x2510, "┐"},
    {192, 0x2514, "└"},
    {193, 0x2534, "┴"},
    {194, 0x252C, "┬"},
    {196, 0x2500, "─"},
    {217, 0x2518, "┘"},
    {218, 0x250C, "┌"},
    {0xCE, 0x256C, "╬"},
    {0xDB, 0x2588, "█"},
    {0xE0, 0x03B1, "α"},
    {0xE1, 0x00DF, "ß"},
    {0xE6, 0x00B5, "µ"},
    {0xF9, 0x2219, "∙"},
    {0xFA, 0x00B7, "·"},
    {0xFC, 0x207F, "ⁿ"},
    {0xFE, 0x25A0, "■"},
    {0xFF, 0x00A0, "\u00A0"},
};

TEST(cp437, shows_each_byte_as_its_pc_glyph)
{
    for (const glyph_case& g : glyphs) {
        SCOPED_TRACE(static_cast<int>(g.byte));
        EXPECT_EQ(cp437_to_unicode(g.byte), g.unicode);
        char out[3] = {};
        const int n = cp437_to_utf8(g.byte, out);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        EXPECT_EQ(std::string_view(out, static_cast<std::size_t>(n)), g.utf8);
    }
}

// A round trip also proves that no two bytes share a character.
TEST(cp437, typed_characters_come_back_as_their_byte)
{
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b == 0x7F) {
            continue;
        }
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(byte)), std::optional<std::uint8_t>(byte)) << b;
    }
}

TEST(cp437, control_glyphs_do_not_type_control_bytes)
{
    for (int b = 0x01; b <= 0x1F; ++b) {
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), std::nullopt) << b;
    }
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(0x7F)), std::nullopt);
    // byte 0 shows as a blank, and a typed blank is a blank
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(0x00)), std::optional<std::uint8_t>(0x20));
}

TEST(cp437, characters_outside_the_code_page_have_no_byte)
{
    constexpr char32_t outside[] = {
        0x0000, 0x0009, 0x000D,  0x001B,   0x007F,  // control characters
        0x0080, 0x009B,                             // C1 controls
        0x00A4,                                     // ¤
        0x03BC,                                     // μ, Greek: the code page has the micro sign
        0x20AC,                                     // €
        0xD800, 0xFFFD, 0x1F600, 0x10FFFF, 0x110000,
    };
    for (char32_t c : outside) {
        EXPECT_EQ(unicode_to_cp437(c), std::nullopt) << static_cast<unsigned long>(c);
    }
}

// The console's bytes on their way out: a table's words with their arrows
// and accents, a cell's blank, and a typed entry whose controls a message
// spells out itself.
TEST(console_utf8, turns_the_console_bytes_into_utf8_by_the_code_page)
{
    struct leaving {
        std::string_view bytes;
        controls kept_or_not;
        std::string_view utf8;
    };
    constexpr leaving cases[] = {
        {"D[k] < 5", controls::glyphs, "D[k] < 5"},
        {"\x1a/n \x10 \xae\xaf", controls::glyphs, "\u2192/n \u25BA \u00AB\u00BB"},
        {"espa\xa4ol \x90l \xa8qu\x82?", controls::glyphs, "espa\u00F1ol \u00C9l \u00BFqu\u00E9?"},
        {std::string_view("a\0b", 3), controls::glyphs, "a b"},
        {"\x7f", controls::glyphs, "\u2302"},
        {"a\x1b\x7f\x01\x82", controls::kept, "a\x1b\x7f\x01\u00E9"},
    };
    for (const leaving& c : cases) {
        EXPECT_EQ(console_utf8(c.bytes, c.kept_or_not), c.utf8) << c.bytes;
    }
    std::string out = "x";
    append_console_utf8(out, "\x82");
    EXPECT_EQ(out, "x\u00E9");
}

}  // namespace
}  // namespace stream
