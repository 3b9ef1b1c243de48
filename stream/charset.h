// The character sets a terminal may show the cells in, besides UTF-8, and
// the VT100 line-drawing set that every terminal descended from the VT100
// has for the box-drawing characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stream {

enum class charset : std::uint8_t {
    utf8,    // every cell as its Unicode character
    latin1,  // ISO 8859-1: ASCII and the bytes 0xA0-0xFF
    latin9,  // ISO 8859-15: Latin-1 with eight places changed (the euro sign...)
    ascii,   // 7-bit only
};

// The set a locale's codeset (nl_langinfo(CODESET)) stands for; a set not
// known here is taken as ASCII, which every one of them contains.
charset charset_of_codeset(std::string_view codeset);

// A set named in a setting: utf-8, latin-1, latin-9 or ascii (case, '-' and
// '_' do not matter; codeset names such as ISO-8859-1 work too); nothing
// for any other name.
std::optional<charset> charset_named(std::string_view name);

// The byte above 127 that shows c in an 8-bit set: never one of the C1
// controls 0x80-0x9F. Nothing when the set has no such character.
std::optional<std::uint8_t> eight_bit_byte(charset set, char32_t c);

// The character a typed byte above 127 stands for in the set; nothing for
// the C1 controls and in ASCII.
std::optional<char32_t> eight_bit_character(charset set, std::uint8_t byte);

// The letter that shows c in the VT100 line-drawing set (ESC ( 0), when c is
// one of its characters.
std::optional<char> line_drawing_letter(char32_t c);

}  // namespace stream
