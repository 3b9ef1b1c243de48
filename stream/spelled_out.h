// Text from outside (an argument, a file name, a field of a record) as a
// terminal may be given it: nothing in it acts as a control.
#pragma once

#include <string>
#include <string_view>

#include "stream/charset.h"

namespace stream {

// Every byte that does not print as itself becomes a backslash and three
// octal digits, as the shell's $'...' writes it: the C0 and C1 controls, DEL,
// the invisible marks that turn or hide text, and bytes that are no UTF-8.
// Printing characters, in ASCII or UTF-8, stay as they are. In any set but
// UTF-8 every byte from 0x80 up is spelled out: an 8-bit terminal takes
// 0x80-0x9F for controls, and which character a byte shows depends on the
// set.
std::string spelled_out(std::string_view text, charset set = charset::utf8);

}  // namespace stream
