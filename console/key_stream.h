// Keys from a stream of bytes, for the back ends that read bytes: each
// read's bytes are decoded one at a time, so the decoder's queue never fills,
// and the end of the bytes is the end of the keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/key_decoder.h"

namespace console {

// How long the rest of a key's sequence may take to arrive before what came
// is taken as it stands (a lone Esc, a cut-off sequence).
inline constexpr int sequence_wait_ms = 50;

class key_stream {
public:
    explicit key_stream(key_decoder::source from, charset chars = charset::utf8) : decoder_(from, chars) {}

    // The next key event. read(data, capacity, wait_ms) fills data and gives
    // the count of bytes, 0 when none came within wait_ms (-1: no limit), or
    // -1 when no byte will ever come again.
    template <typename Read>
    key_event next(Read&& read)
    {
        for (;;) {
            key_event e;
            if (decoder_.take(e)) {
                return e;
            }
            if (pos_ < len_) {
                decoder_.feed(bytes_[pos_++]);
                continue;
            }
            if (ended_) {
                decoder_.timeout();
                if (decoder_.take(e)) {
                    return e;
                }
                return {key_event::kind::end_of_input, 0};
            }
            const int got = read(bytes_.data(), bytes_.size(), decoder_.pending() ? sequence_wait_ms : -1);
            if (got < 0) {
                ended_ = true;
            } else if (got == 0) {
                decoder_.timeout();
            } else {
                pos_ = 0;
                len_ = static_cast<std::size_t>(got);
            }
        }
    }

private:
    key_decoder decoder_;
    std::array<std::uint8_t, 256> bytes_{};
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

}  // namespace console
