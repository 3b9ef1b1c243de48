// Turns the bytes a terminal sends into key events.
//
// A pure state machine: bytes go in through feed(), and timeout() says that
// no further byte came for a while, which is what tells a lone Esc from the
// start of a sequence. Events queue up inside and are taken with take().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/backend.h"

namespace console {

// Extended codes of the keys the decoder knows; any other special key is
// delivered with code ignored_key.
namespace key_code {
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t page_up = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t page_down = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
inline constexpr std::uint8_t ctrl_left = 115;
inline constexpr std::uint8_t ctrl_right = 116;
inline constexpr std::uint8_t ctrl_end = 117;
inline constexpr std::uint8_t ctrl_home = 119;
inline constexpr std::uint8_t alt_home = 151;
inline constexpr std::uint8_t alt_left = 155;
inline constexpr std::uint8_t alt_right = 157;
inline constexpr std::uint8_t alt_end = 159;
inline constexpr std::uint8_t ignored_key = 0;
}  // namespace key_code

class key_decoder {
public:
    // source::terminal: a keyboard in raw mode: CR is Enter, LF is a typed
    // LF (Ctrl+J), DEL (127) is Backspace.
    // source::stream: a file or pipe: LF, CR and CR LF are each one Enter.
    enum class source : std::uint8_t { terminal, stream };

    explicit key_decoder(source from = source::terminal) : from_(from) {}

    void feed(std::uint8_t byte);
    // No more bytes for now: a pending Esc becomes Esc, a cut-off sequence
    // becomes one ignored special key.
    void timeout();
    // True while bytes of an unfinished sequence are held back.
    bool pending() const;
    // Takes the oldest decoded event; false when there is none.
    bool take(key_event& out);

private:
    source from_;
    // ... the helper fills in the state machine's members
};

}  // namespace console
