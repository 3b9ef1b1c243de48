// Code page 437, the PC character set the cells hold, and Unicode.
#pragma once

#include <cstdint>
#include <optional>

namespace stream {

// The Unicode character a cell byte shows as (byte 0 shows as a blank).
char32_t cp437_to_unicode(std::uint8_t byte);

// The cell byte of a typed Unicode character, when code page 437 has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// Appends the UTF-8 form of the cell byte's character to out, returns the
// number of bytes written (1 to 3). out must have room for 3.
int cp437_to_utf8(std::uint8_t byte, char* out);

}  // namespace stream
