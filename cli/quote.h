// Text from outside (an argument, a file name) as it may stand in a message
// on a terminal: nothing in it is taken as a control.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Every byte that does not print as itself becomes a backslash and three
// octal digits, as the shell's $'...' writes it: the C0 and C1 controls, DEL,
// the invisible marks that turn or hide text, and bytes that are no UTF-8.
// Printing characters, in ASCII or UTF-8, stay as they are.
std::string quoted(std::string_view text);

}  // namespace cli
