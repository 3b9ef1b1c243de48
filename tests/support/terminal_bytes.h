// Whether a text holds a byte that acts on a terminal: a C0 control but the
// line end, DEL, a C1 control as UTF-8 (U+0080 to U+009F), or a byte that is
// no UTF-8, which an 8-bit terminal may take for a C1 control. The summary's
// tests and its fuzz target hold the text and the CSV to it.
#pragma once

#include <cstddef>
#include <string_view>

#include "stream/utf8.h"

namespace fixtures {

inline bool acts_on_a_terminal(std::string_view text)
{
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x80) {
            if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
                return true;
            }
            text.remove_prefix(1);
            continue;
        }
        char32_t code = 0;
        const std::size_t size = stream::utf8_sequence(text, code);
        if (size == 0 || code <= 0x9F) {
            return true;
        }
        text.remove_prefix(size);
    }
    return false;
}

}  // namespace fixtures
