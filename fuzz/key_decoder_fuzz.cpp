// The key decoder on any byte stream, in UTF-8 and in an 8-bit set. A byte 0xFF in the input stands for
// "no more bytes for now" (a timeout); every other byte is fed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "stream/key_decoder.h"

namespace {

void check(bool ok)
{
    if (!ok) {
        std::abort();
    }
}

void run(const std::uint8_t* data, std::size_t size, stream::key_decoder::source from, stream::charset chars)
{
    stream::key_decoder d(from, chars);
    std::size_t fed = 0;
    std::size_t events = 0;
    const auto drain = [&] {
        console::key_event e;
        while (d.take(e)) {
            ++events;
            if (e.what == console::key_event::kind::character) {
                // A sequence's bytes never reach the line as characters, and
                // a stream's line ends arrive as Enter.
                check(e.code != 127);
                if (from == stream::key_decoder::source::stream) {
                    check(e.code != 10);
                }
            }
            check(e.what == console::key_event::kind::character || e.what == console::key_event::kind::special);
        }
    };
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 0xFF) {
            d.timeout();
            check(!d.pending());
        } else {
            d.feed(data[at]);
            ++fed;
        }
        drain();
        // Each byte gives at most one key, and an ESC ESC cut off by a
        // pause gives two for two bytes.
        check(events <= fed);
    }
    d.timeout();
    drain();
    check(!d.pending());
    check(events <= fed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const auto chars : {stream::charset::utf8, stream::charset::latin1}) {
        run(data, size, stream::key_decoder::source::terminal, chars);
        run(data, size, stream::key_decoder::source::stream, chars);
    }
    return 0;
}
