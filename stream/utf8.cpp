#include "stream/utf8.h"

namespace stream {

utf8_decoder::step utf8_decoder::start(std::uint8_t lead)
{
    low_ = 0x80;
    high_ = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        left_ = 1;
        code_ = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        left_ = 2;
        code_ = lead & 0x0FU;
        if (lead == 0xE0) {
            low_ = 0xA0;  // below is an overlong form
        } else if (lead == 0xED) {
            high_ = 0x9F;  // above are the surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        left_ = 3;
        code_ = lead & 0x07U;
        if (lead == 0xF0) {
            low_ = 0x90;  // below is an overlong form
        } else if (lead == 0xF4) {
            high_ = 0x8F;  // above is beyond U+10FFFF
        }
    } else {
        // A stray continuation byte, or a byte that never starts a
        // character (C0, C1, F5-FF).
        return step::invalid;
    }
    return step::more;
}

utf8_decoder::step utf8_decoder::next(std::uint8_t byte)
{
    if (byte < low_ || byte > high_) {
        return step::invalid;
    }
    code_ = (code_ << 6) | (byte & 0x3FU);
    low_ = 0x80;
    high_ = 0xBF;
    return --left_ > 0 ? step::more : step::done;
}

std::size_t utf8_sequence(std::string_view s, char32_t& code)
{
    utf8_decoder d;
    if (s.empty() || d.start(static_cast<std::uint8_t>(s[0])) != utf8_decoder::step::more) {
        return 0;
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        switch (d.next(static_cast<std::uint8_t>(s[i]))) {
        case utf8_decoder::step::more: break;
        case utf8_decoder::step::done: code = d.code(); return i + 1;
        case utf8_decoder::step::invalid: return 0;
        }
    }
    return 0;
}

}  // namespace stream
