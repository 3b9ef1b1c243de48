// Code page 437, the PC character set the cells and the tables' texts
// hold, and Unicode; and the one way the console's bytes leave it as UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace stream {

// The Unicode character a cell byte shows as (byte 0 shows as a blank).
char32_t cp437_to_unicode(std::uint8_t byte);

// The cell byte of a typed Unicode character, when code page 437 has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t c);

// Appends the UTF-8 form of the cell byte's character to out, returns the
// number of bytes written (1 to 3). out must have room for 3.
int cp437_to_utf8(std::uint8_t byte, char* out);

// What the bytes below 0x20 and DEL become on their way out: the glyphs the
// window shows them as (cells, and the tables' words, whose arrows and
// pointer are such bytes), or themselves, for a message that spells them
// out (the bytes typed at an entry).
enum class controls { glyphs, kept };

// The console's bytes (code page 437) as UTF-8, for everything that leaves
// the console: every file, the web page, standard error. Each byte from
// 0x80 up is the character code page 437 gives it; so is every other byte
// unless controls are kept. Nothing else turns the console's bytes into
// UTF-8.
void append_console_utf8(std::string& out, std::string_view bytes, controls c = controls::glyphs);
std::string console_utf8(std::string_view bytes, controls c = controls::glyphs);

}  // namespace stream
