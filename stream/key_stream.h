// Keys from a stream of bytes, for the back ends that read bytes: each
// read's bytes are decoded one at a time, so the decoder's queue never fills,
// and the end of the bytes is the end of the keys.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "stream/key_decoder.h"

namespace stream {

// How long the rest of a key's sequence may take to arrive before what came
// is taken as it stands (a lone Esc, a cut-off sequence).
inline constexpr int sequence_wait_ms = 50;

class key_stream {
public:
    explicit key_stream(key_decoder::source from, charset chars = charset::utf8) : decoder_(from, chars) {}

    // What a read gives when it was cut short for its caller's sake.
    static constexpr int interrupted = -2;

    // A key's sequence has begun and waits for its rest.
    bool in_sequence() const { return decoder_.pending(); }

    // The next key event. read(data, capacity, wait_ms) fills data and gives
    // the count of bytes, 0 when none came within wait_ms (-1: no limit), or
    // -1 when no byte will ever come again.
    template <typename Read>
    console::key_event next(Read&& read)
    {
        console::key_event e;
        next_within(-1, e, read);
        return e;
    }

    // As next(), but a key must begin within wait_ms (-1: no limit): false
    // when none did, or when the read gave `interrupted`.
    template <typename Read>
    bool next_within(int wait_ms, console::key_event& e, Read&& read)
    {
        for (;;) {
            if (decoder_.take(e)) {
                return true;
            }
            if (pos_ < len_) {
                decoder_.feed(bytes_[pos_++]);
                continue;
            }
            if (ended_) {
                decoder_.timeout();
                if (!decoder_.take(e)) {
                    e = {console::key_event::kind::end_of_input, 0};
                }
                return true;
            }
            const bool pending = decoder_.pending();
            const int got = read(bytes_.data(), bytes_.size(), pending ? sequence_wait_ms : wait_ms);
            if (got == interrupted) {
                return false;
            }
            if (got < 0) {
                ended_ = true;
            } else if (got == 0) {
                if (!pending) {
                    return false;
                }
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

}  // namespace stream
