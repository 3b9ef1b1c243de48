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
#include "stream/charset.h"
#include "stream/utf8.h"

namespace stream {

class key_decoder {
public:
    // source::terminal: a keyboard in raw mode: CR is Enter, LF is a typed
    // LF (Ctrl+J), DEL (127) is Backspace.
    // source::stream: a file or pipe: LF, CR and CR LF are each one Enter,
    // and ESC before a byte that starts no sequence is a lone Esc.
    enum class source : std::uint8_t { terminal, stream };

    // Decoded events wait here until taken. Taking them after every feed()
    // and timeout() never loses one; a key that finds the queue full is
    // dropped.
    static constexpr std::size_t queue_capacity = 64;

    // chars: the set typed bytes above 127 are in; UTF-8 characters, or one
    // byte a character in an 8-bit set.
    explicit key_decoder(source from = source::terminal, charset chars = charset::utf8) : from_(from), chars_(chars) {}

    void feed(std::uint8_t byte);
    // No more bytes for now: a pending Esc becomes Esc, a cut-off sequence
    // becomes one ignored special key.
    void timeout();
    // True while bytes of an unfinished sequence are held back.
    bool pending() const;
    // Takes the oldest decoded event; false when there is none.
    bool take(console::key_event& out);

private:
    enum class state : std::uint8_t {
        ground,       // between keys
        esc,          // ESC
        esc_esc,      // ESC ESC: two lone Escs, or rxvt's Alt before a sequence
        csi,          // ESC [
        csi_bracket,  // ESC [ [ (Linux console F1-F5)
        ss3,          // ESC O
        utf8,         // inside a multi-byte UTF-8 character
    };
    static constexpr std::size_t max_params = 4;
    // Longer sequences are still consumed to their final byte, as one key.
    static constexpr std::uint8_t max_sequence_bytes = 16;

    void decode_ground(std::uint8_t byte);
    void decode_after_esc(std::uint8_t byte);
    void decode_after_esc_esc(std::uint8_t byte);
    void decode_csi(std::uint8_t byte);
    void decode_csi_bracket(std::uint8_t byte);
    void decode_ss3(std::uint8_t byte);
    void decode_utf8(std::uint8_t byte);
    void start_sequence(state introducer, bool alt);
    void collect(std::uint8_t byte);
    void start_utf8(std::uint8_t lead, bool alt);
    void start_character(std::uint8_t lead, bool alt);
    void cut_off(std::uint8_t byte);
    void finish_csi(std::uint8_t final_byte);
    void finish_ss3(std::uint8_t final_byte);
    std::uint8_t csi_key(std::uint8_t final_byte) const;
    std::uint8_t letter_key(std::uint8_t final_byte) const;
    unsigned param(std::size_t i) const;
    void push(console::key_event e);

    source from_;
    charset chars_;
    state state_ = state::ground;
    // source::stream: the last byte was a CR, so an LF now belongs to it.
    bool after_cr_ = false;

    // The sequence or character being read.
    bool alt_ = false;     // ESC ESC before ESC [ / ESC O, or ESC before a UTF-8 character
    bool marker_ = false;  // a private marker < = > ? came: a report, not a key
    bool ignore_ = false;  // the sequence will be one ignored key, whatever ends it
    std::uint8_t length_ = 0;
    std::uint8_t param_count_ = 0;
    std::array<std::uint16_t, max_params> params_{};
    utf8_decoder utf8_;

    std::array<console::key_event, queue_capacity> queue_{};
    std::uint8_t head_ = 0;
    std::uint8_t count_ = 0;
};

}  // namespace stream
