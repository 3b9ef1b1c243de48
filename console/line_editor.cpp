#include "console/line_editor.h"

#include <algorithm>

#include "console/number.h"

namespace console {

line edit(line l, const key_event& k)
{
    const int length = static_cast<int>(l.text.size());
    if (k.what == key_event::kind::special) {
        switch (k.code) {
        case key_code::home: l.cursor = 0; break;
        case key_code::left: l.cursor = std::max(0, l.cursor - 1); break;
        case key_code::right: l.cursor = std::min(length, l.cursor + 1); break;
        case key_code::end: l.cursor = length; break;
        default: break;
        }
        return l;
    }
    if (k.what != key_event::kind::character) {
        return l;
    }
    switch (k.code) {
    case key_byte::backspace:
    case key_byte::ctrl_s:
        if (l.cursor == length && length > 0) {
            l.text.pop_back();
            --l.cursor;
        }
        break;
    case key_byte::escape:
    case key_byte::ctrl_y: l = {}; break;
    case key_byte::ctrl_z:
    case key_byte::enter: break;
    default:
        if (l.cursor < max_typed_bytes) {
            if (l.cursor < length) {
                l.text[static_cast<std::size_t>(l.cursor)] = static_cast<char>(k.code);
            } else {
                l.text.push_back(static_cast<char>(k.code));
            }
            ++l.cursor;
        }
        break;
    }
    return l;
}

std::optional<key_event> key_state::take(const key_event& e)
{
    switch (e.what) {
    case key_event::kind::character:
        if (e.code == 0) {
            return key_event{key_event::kind::special, key_code::ignored_key};
        }
        return e;
    case key_event::kind::alt_digit:
        alt_code_active = true;
        alt_code = static_cast<std::uint8_t>((alt_code * 10 + e.code) % 256);
        return std::nullopt;
    case key_event::kind::alt_release:
        if (alt_code_active) {
            const std::uint8_t value = alt_code;
            alt_code_active = false;
            alt_code = 0;
            if (value > 0) {
                return key_event{key_event::kind::character, value};
            }
        }
        return std::nullopt;
    case key_event::kind::special:
    case key_event::kind::end_of_input: return e;
    }
    return std::nullopt;
}

bool is_blank(std::uint8_t b) { return b == 9 || b == 10 || b == 13 || b == 32; }

word first_word(std::string_view text, int from)
{
    const auto blank = [](char c) { return is_blank(static_cast<std::uint8_t>(c)); };
    const auto begin = std::find_if_not(text.begin() + from, text.end(), blank);
    const auto end = std::find_if(begin, text.end(), blank);
    return {static_cast<int>(begin - text.begin()), static_cast<int>(end - text.begin())};
}

}  // namespace console
