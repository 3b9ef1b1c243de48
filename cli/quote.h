// Text from outside (an argument, a file name) as it may stand in a message
// on a terminal: nothing in it is taken as a control.
#pragma once

#include <string>
#include <string_view>

#include "stream/charset.h"

namespace cli {

// Every byte that does not print as itself becomes a backslash and three
// octal digits, as the shell's $'...' writes it: the C0 and C1 controls, DEL,
// the invisible marks that turn or hide text, and bytes that are no UTF-8.
// Printing characters, in ASCII or UTF-8, stay as they are. In any set but
// UTF-8 every byte from 0x80 up is spelled out: an 8-bit terminal takes
// 0x80-0x9F for controls, and which character a byte shows depends on the
// set.
std::string quoted(std::string_view text, stream::charset set = stream::charset::utf8);

// A word as a POSIX shell reads it back: as it is when every character is
// one the shell takes as it is, else in single quotes, or as $'...' with
// the bytes quoted() spells out, so that no control reaches a terminal or
// a page.
std::string shell_word(std::string_view word);

}  // namespace cli
