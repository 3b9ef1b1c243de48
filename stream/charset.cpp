#include "stream/charset.h"

#include <array>
#include <string>
#include <utility>

namespace stream {
namespace {

// The places where Latin-9 differs from Latin-1.
constexpr std::array<std::pair<std::uint8_t, char32_t>, 8> latin9_changes = {{
    {0xA4, U'\u20AC'},
    {0xA6, U'\u0160'},
    {0xA8, U'\u0161'},
    {0xB4, U'\u017D'},
    {0xB8, U'\u017E'},
    {0xBC, U'\u0152'},
    {0xBD, U'\u0153'},
    {0xBE, U'\u0178'},
}};

// The VT100 line-drawing set: the characters shown for the letters 0x60-0x7E
// that have a Unicode match.
constexpr std::array<std::pair<char32_t, char>, 19> line_drawing = {{
    {U'\u2592', 'a'},  // medium shade
    {U'\u00B0', 'f'},  // degree sign
    {U'\u00B1', 'g'},  // plus-minus
    {U'\u2518', 'j'},  // up and left
    {U'\u2510', 'k'},  // down and left
    {U'\u250C', 'l'},  // down and right
    {U'\u2514', 'm'},  // up and right
    {U'\u253C', 'n'},  // vertical and horizontal
    {U'\u2500', 'q'},  // horizontal
    {U'\u251C', 't'},  // vertical and right
    {U'\u2524', 'u'},  // vertical and left
    {U'\u2534', 'v'},  // up and horizontal
    {U'\u252C', 'w'},  // down and horizontal
    {U'\u2502', 'x'},  // vertical
    {U'\u2264', 'y'},  // less-than or equal
    {U'\u2265', 'z'},  // greater-than or equal
    {U'\u03C0', '{'},  // pi
    {U'\u00A3', '}'},  // pound sign
    {U'\u00B7', '~'},  // middle dot
}};

// Upper case, without '-' and '_': "ISO-8859-1" and "iso88591" are one name.
std::string folded(std::string_view name)
{
    std::string out;
    for (const char c : name) {
        if (c == '-' || c == '_') {
            continue;
        }
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
}

std::optional<charset> known_set(std::string_view name)
{
    const std::string f = folded(name);
    if (f == "UTF8") {
        return charset::utf8;
    }
    // Windows-1252 is Latin-1 above 0x9F.
    if (f == "ISO88591" || f == "LATIN1" || f == "CP1252" || f == "WINDOWS1252") {
        return charset::latin1;
    }
    if (f == "ISO885915" || f == "LATIN9") {
        return charset::latin9;
    }
    if (f == "ASCII" || f == "ANSIX3.41968" || f == "USASCII") {
        return charset::ascii;
    }
    return std::nullopt;
}

}  // namespace

charset charset_of_codeset(std::string_view codeset) { return known_set(codeset).value_or(charset::ascii); }

std::optional<charset> charset_named(std::string_view name) { return known_set(name); }

std::optional<std::uint8_t> eight_bit_byte(charset set, char32_t c)
{
    if (set != charset::latin1 && set != charset::latin9) {
        return std::nullopt;
    }
    for (const auto& [byte, changed] : latin9_changes) {
        if (set == charset::latin9 && c == changed) {
            return byte;
        }
        if (set == charset::latin9 && c == byte) {
            return std::nullopt;  // that place holds another character there
        }
    }
    if (c >= 0xA0 && c <= 0xFF) {
        return static_cast<std::uint8_t>(c);
    }
    return std::nullopt;
}

std::optional<char32_t> eight_bit_character(charset set, std::uint8_t byte)
{
    if ((set != charset::latin1 && set != charset::latin9) || byte < 0xA0) {
        return std::nullopt;
    }
    if (set == charset::latin9) {
        for (const auto& [place, changed] : latin9_changes) {
            if (byte == place) {
                return changed;
            }
        }
    }
    return byte;
}

std::optional<char> line_drawing_letter(char32_t c)
{
    for (const auto& [shown, letter] : line_drawing) {
        if (shown == c) {
            return letter;
        }
    }
    return std::nullopt;
}

}  // namespace stream
