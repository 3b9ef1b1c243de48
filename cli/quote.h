// Text from outside (an argument, a file name) as it may stand in a message
// on a terminal: nothing in it is taken as a control.
#pragma once

#include <string>
#include <string_view>

#include "stream/charset.h"

namespace cli {

// Every byte that does not print as itself spelled out as the shell's $'...'
// writes it (stream::spelled_out), in the set messages are shown in.
std::string quoted(std::string_view text, stream::charset set = stream::charset::utf8);

// A word as a POSIX shell reads it back: as it is when every character is
// one the shell takes as it is, else in single quotes, or as $'...' with
// the bytes quoted() spells out, so that no control reaches a terminal or
// a page.
std::string shell_word(std::string_view word);

}  // namespace cli
