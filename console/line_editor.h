// The line editor as a value: the line being typed and its cursor, how
// each key changes them, the key state that turns key events into the
// editor's keys, and which word of a line is the entry. The layer's
// read_line() echoes what each key changes; practice mode shows the line
// in its status line.
//
// A typed byte goes over the one at the cursor; Backspace and Ctrl+S erase
// only at the end; Esc and Ctrl+Y clear; Ctrl+Z does nothing; Home, End,
// Left and Right move; any other special key is ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {

struct line {
    std::string text;  // typed bytes, no CR LF
    int cursor = 0;    // index at which the next typed byte goes
    friend bool operator==(const line&, const line&) = default;
};

// The line after one key; Enter and keys the editor has no use for leave it
// as it was.
line edit(line l, const key_event& k);

// Alt held while keypad digits are typed builds a byte (modulo 256) that
// comes when Alt goes up; zero gives nothing.
struct key_state {
    bool alt_code_active = false;
    std::uint8_t alt_code = 0;

    // The key an event gives, if any. A typed NUL is an ignored special key,
    // so that it is taken for neither a byte nor the start of a special key.
    std::optional<key_event> take(const key_event& e);
};

bool is_blank(std::uint8_t b);

// Where the first word of text at or after `from` begins and ends: blanks
// before it skipped. begin == end == text's size when only blanks are left.
struct word {
    int begin = 0;
    int end = 0;
};
word first_word(std::string_view text, int from = 0);

}  // namespace console
