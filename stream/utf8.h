// UTF-8 decoded one byte at a time, to the well-formed sequences only: no
// overlong form, no surrogate, nothing beyond U+10FFFF. The key decoder
// feeds it the bytes as they arrive; a message's text goes through whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace stream {

class utf8_decoder {
public:
    enum class step : std::uint8_t {
        more,     // the sequence goes on
        done,     // the character is whole: code() holds it
        invalid,  // the byte starts or continues no sequence
    };

    // The first byte of a character.
    step start(std::uint8_t lead);
    // The next byte of the character start() began.
    step next(std::uint8_t byte);
    char32_t code() const { return code_; }

private:
    char32_t code_ = 0;
    std::uint8_t left_ = 0;
    // The bytes the next one may be.
    std::uint8_t low_ = 0x80;
    std::uint8_t high_ = 0xBF;
};

// The length of the UTF-8 sequence at the front of s, with its code point
// in code, or 0 when it is none (cut off, overlong, a surrogate, beyond
// U+10FFFF, or a byte that starts no sequence).
std::size_t utf8_sequence(std::string_view s, char32_t& code);

}  // namespace stream
