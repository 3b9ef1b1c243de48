// Key decoder: terminal bytes to key events.
//
// Sequence families it knows, and the terminals that send them:
//   ESC [ A B C D H F          xterm, tmux, Linux console: arrows, Home, End
//   ESC [ 1 ; m A..F           xterm, tmux: the same with modifiers m
//   ESC O A B C D H F, P..S    xterm, VT220 in application cursor mode; PF1-PF4
//   ESC O m X, ESC O 1 ; m X   older xterm: modifiers on those keys
//   ESC [ n ~, ESC [ n ; m ~   VT220, Linux console, tmux, rxvt: 1 7 Home,
//                              4 8 End, 2 Insert, 3 Delete, 5 6 PgUp PgDn,
//                              higher n function keys
//   ESC [ n $ / ^ / @          rxvt: the same with Shift / Ctrl / Ctrl+Shift
//   ESC [ a..d, ESC O a..d     rxvt: Shift / Ctrl on the arrows
//   ESC ESC [ ..., ESC ESC O   rxvt: Alt on any of the above
//   ESC [ [ A..E               Linux console: F1-F5
//   ESC O j..y, M, X           application keypad: digits, operators, Enter
//   ESC [ 200~ / 201~ (paste markers), ESC [ I / O (focus), ESC [ < ? = > ...
//   (mouse and reports): whole, as one ignored key
// From a terminal, anything else after ESC is Alt+key, also ignored. A file
// or pipe has no Alt key: there ESC before anything else is a lone Esc, and
// the byte after it a key of its own. Characters above ASCII, in UTF-8 or in
// the 8-bit set of the terminal, are typed as their code page 437 byte.
#include "stream/key_decoder.h"

#include "stream/cp437.h"

namespace stream {
namespace {

constexpr std::uint8_t esc = 0x1B;
constexpr std::uint8_t del = 0x7F;
constexpr std::uint16_t max_param_value = 9999;

// Bits of m - 1 in an xterm modifier parameter m.
constexpr unsigned shift_bit = 1;
constexpr unsigned alt_bit = 2;
constexpr unsigned ctrl_bit = 4;
constexpr unsigned meta_bit = 8;

constexpr console::key_event character(std::uint8_t code) { return {console::key_event::kind::character, code}; }

constexpr console::key_event special(std::uint8_t code) { return {console::key_event::kind::special, code}; }

constexpr console::key_event ignored = special(console::key_code::ignored_key);

unsigned modifier_bits(unsigned m) { return m > 1 ? (m - 1) & 0x0F : 0; }

// Shift keeps a key's plain code, as on the PC keyboard. Ctrl, Alt and Meta
// give codes of their own to Home, End, Left and Right; on other keys they
// make a key the line has no use for.
std::uint8_t with_modifiers(std::uint8_t plain, unsigned mods)
{
    const bool ctrl = (mods & ctrl_bit) != 0;
    const bool alt = (mods & (alt_bit | meta_bit)) != 0;
    if (!ctrl && !alt) {
        return plain;
    }
    switch (plain) {
    case console::key_code::home: return ctrl ? console::key_code::ctrl_home : console::key_code::alt_home;
    case console::key_code::end: return ctrl ? console::key_code::ctrl_end : console::key_code::alt_end;
    case console::key_code::left: return ctrl ? console::key_code::ctrl_left : console::key_code::alt_left;
    case console::key_code::right: return ctrl ? console::key_code::ctrl_right : console::key_code::alt_right;
    default: return console::key_code::ignored_key;
    }
}

// The key of ESC [ n ~.
std::uint8_t tilde_key(unsigned n)
{
    switch (n) {
    case 1:  // VT220 Find, Home on the Linux console and tmux
    case 7:  // rxvt
        return console::key_code::home;
    case 4:  // VT220 Select, End on the Linux console and tmux
    case 8:  // rxvt
        return console::key_code::end;
    case 2: return console::key_code::insert;
    case 3: return console::key_code::del;
    case 5: return console::key_code::page_up;
    case 6: return console::key_code::page_down;
    default: return console::key_code::ignored_key;  // function keys, paste markers
    }
}

// The key of a final letter after ESC [ or ESC O.
std::uint8_t cursor_key(std::uint8_t final_byte)
{
    switch (final_byte) {
    case 'A': return console::key_code::up;
    case 'B': return console::key_code::down;
    case 'C': return console::key_code::right;
    case 'D': return console::key_code::left;
    case 'H': return console::key_code::home;
    case 'F': return console::key_code::end;
    default: return console::key_code::ignored_key;
    }
}

// What a key of the application keypad types, or -1 for none. The keypad's
// Enter is Enter; its '/' counts as an enhanced key, so it types nothing.
int keypad_character(std::uint8_t final_byte)
{
    if (final_byte >= 'p' && final_byte <= 'y') {
        return '0' + (final_byte - 'p');
    }
    switch (final_byte) {
    case 'M': return 13;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'X': return '=';
    default: return -1;
    }
}

bool is_final(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

}  // namespace

void key_decoder::feed(std::uint8_t byte)
{
    if (after_cr_) {
        after_cr_ = false;
        if (byte == '\n') {
            return;  // CR LF from a file or pipe is one Enter
        }
    }
    switch (state_) {
    case state::ground: decode_ground(byte); break;
    case state::esc: decode_after_esc(byte); break;
    case state::esc_esc: decode_after_esc_esc(byte); break;
    case state::csi: decode_csi(byte); break;
    case state::csi_bracket: decode_csi_bracket(byte); break;
    case state::ss3: decode_ss3(byte); break;
    case state::utf8: decode_utf8(byte); break;
    }
}

void key_decoder::timeout()
{
    const state was = state_;
    state_ = state::ground;
    switch (was) {
    case state::ground: break;
    case state::esc: push(character(esc)); break;
    case state::esc_esc:
        push(character(esc));
        push(character(esc));
        break;
    default:
        push(ignored);  // a sequence or character cut off
        break;
    }
}

bool key_decoder::pending() const { return state_ != state::ground; }

bool key_decoder::take(console::key_event& out)
{
    if (count_ == 0) {
        return false;
    }
    out = queue_[head_];
    head_ = static_cast<std::uint8_t>((head_ + 1) % queue_capacity);
    --count_;
    return true;
}

void key_decoder::push(console::key_event e)
{
    if (count_ == queue_capacity) {
        return;
    }
    queue_[(head_ + count_) % queue_capacity] = e;
    ++count_;
}

void key_decoder::decode_ground(std::uint8_t byte)
{
    if (byte == esc) {
        state_ = state::esc;
        return;
    }
    if (byte >= 0x80) {
        start_character(byte, false);
        return;
    }
    if (byte == del) {
        byte = 8;  // most terminals send DEL for Backspace
    } else if (from_ == source::stream && (byte == '\r' || byte == '\n')) {
        after_cr_ = byte == '\r';
        byte = '\r';
    }
    push(character(byte));
}

void key_decoder::decode_after_esc(std::uint8_t byte)
{
    switch (byte) {
    case '[': start_sequence(state::csi, false); return;
    case 'O': start_sequence(state::ss3, false); return;
    case esc: state_ = state::esc_esc; return;
    default: break;
    }
    state_ = state::ground;
    if (from_ == source::stream) {
        push(character(esc));
        decode_ground(byte);
        return;
    }
    if (byte >= 0x80) {
        start_character(byte, true);  // Alt with a character: take it whole
        return;
    }
    push(ignored);  // Alt+key
}

void key_decoder::decode_after_esc_esc(std::uint8_t byte)
{
    if (byte == '[' || byte == 'O') {
        start_sequence(byte == '[' ? state::csi : state::ss3, true);
        return;
    }
    // The first Esc stood alone; the second starts over with this byte.
    push(character(esc));
    state_ = state::esc;
    decode_after_esc(byte);
}

void key_decoder::start_sequence(state introducer, bool alt)
{
    state_ = introducer;
    alt_ = alt;
    marker_ = false;
    ignore_ = false;
    length_ = 0;
    param_count_ = 0;
    params_.fill(0);
}

void key_decoder::decode_csi(std::uint8_t byte)
{
    if (byte < 0x20 || byte >= del) {
        cut_off(byte);
        return;
    }
    if (byte == '[' && length_ == 0) {
        state_ = state::csi_bracket;
        return;
    }
    // rxvt ends its Shift keys with '$', which is otherwise an intermediate
    // byte, as in the mode reports that begin with a private marker.
    if (is_final(byte) || (byte == '$' && !marker_)) {
        finish_csi(byte);
        return;
    }
    collect(byte);
}

void key_decoder::decode_csi_bracket(std::uint8_t byte)
{
    if (is_final(byte)) {
        state_ = state::ground;
        push(ignored);
        return;
    }
    cut_off(byte);
}

void key_decoder::decode_ss3(std::uint8_t byte)
{
    if ((byte >= '0' && byte <= '9') || byte == ';') {
        collect(byte);
        return;
    }
    if (is_final(byte)) {
        finish_ss3(byte);
        return;
    }
    cut_off(byte);
}

// Takes a parameter or intermediate byte (0x20-0x3F).
void key_decoder::collect(std::uint8_t byte)
{
    if (length_ == max_sequence_bytes) {
        ignore_ = true;
    } else {
        ++length_;
    }
    if (byte >= '0' && byte <= '9') {
        if (param_count_ == 0) {
            param_count_ = 1;
        }
        std::uint16_t& p = params_[param_count_ - 1];
        const unsigned value = p * 10u + (byte - '0');
        p = static_cast<std::uint16_t>(value < max_param_value ? value : max_param_value);
    } else if (byte == ';') {
        if (param_count_ == 0) {
            param_count_ = 1;  // an empty first parameter
        }
        if (param_count_ == max_params) {
            ignore_ = true;
        } else {
            params_[param_count_++] = 0;
        }
    } else {
        // Private markers, sub-parameters and intermediates: not a key.
        if (byte >= 0x3C) {
            marker_ = true;
        }
        ignore_ = true;
    }
}

unsigned key_decoder::param(std::size_t i) const { return i < param_count_ ? params_[i] : 0; }

void key_decoder::finish_csi(std::uint8_t final_byte)
{
    state_ = state::ground;
    push(special(ignore_ ? console::key_code::ignored_key : csi_key(final_byte)));
}

std::uint8_t key_decoder::csi_key(std::uint8_t final_byte) const
{
    const unsigned alt = alt_ ? alt_bit : 0;
    switch (final_byte) {
    case '~':
        if (param_count_ > 2) {
            return console::key_code::ignored_key;
        }
        return with_modifiers(tilde_key(param(0)), modifier_bits(param(1)) | alt);
    case '$':
    case '^':
    case '@': {
        if (param_count_ != 1) {
            return console::key_code::ignored_key;
        }
        const unsigned mods = final_byte == '$' ? shift_bit : final_byte == '^' ? ctrl_bit : ctrl_bit | shift_bit;
        return with_modifiers(tilde_key(param(0)), mods | alt);
    }
    case 'a':
    case 'b':
    case 'c':
    case 'd':
        // rxvt's Shift+arrows
        return with_modifiers(cursor_key(final_byte - 'a' + 'A'), shift_bit | alt);
    default: return letter_key(final_byte);
    }
}

// A cursor key in the forms X, m X and 1 ; m X.
std::uint8_t key_decoder::letter_key(std::uint8_t final_byte) const
{
    unsigned m = 1;
    if (param_count_ == 1) {
        m = param(0);
    } else if (param_count_ == 2 && param(0) <= 1) {
        m = param(1);
    } else if (param_count_ != 0) {
        return console::key_code::ignored_key;
    }
    return with_modifiers(cursor_key(final_byte), modifier_bits(m) | (alt_ ? alt_bit : 0));
}

void key_decoder::finish_ss3(std::uint8_t final_byte)
{
    state_ = state::ground;
    if (ignore_) {
        push(ignored);
        return;
    }
    if (param_count_ == 0 && !alt_) {
        const int typed = keypad_character(final_byte);
        if (typed >= 0) {
            push(character(static_cast<std::uint8_t>(typed)));
            return;
        }
    }
    if (final_byte >= 'a' && final_byte <= 'd' && param_count_ == 0) {
        // rxvt's Ctrl+arrows
        const std::uint8_t plain = cursor_key(final_byte - 'a' + 'A');
        push(special(with_modifiers(plain, ctrl_bit | (alt_ ? alt_bit : 0))));
        return;
    }
    push(special(letter_key(final_byte)));
}

void key_decoder::start_character(std::uint8_t lead, bool alt)
{
    if (chars_ == charset::utf8) {
        start_utf8(lead, alt);
        return;
    }
    // One byte, one character; the C1 controls and bytes the set lacks type nothing.
    const auto c = alt ? std::nullopt : eight_bit_character(chars_, lead);
    const auto cell = c ? unicode_to_cp437(*c) : std::nullopt;
    push(cell ? character(*cell) : ignored);
}

void key_decoder::start_utf8(std::uint8_t lead, bool alt)
{
    if (utf8_.start(lead) == utf8_decoder::step::invalid) {
        push(ignored);
        return;
    }
    alt_ = alt;
    state_ = state::utf8;
}

void key_decoder::decode_utf8(std::uint8_t byte)
{
    switch (utf8_.next(byte)) {
    case utf8_decoder::step::more: return;
    case utf8_decoder::step::invalid: cut_off(byte); return;
    case utf8_decoder::step::done: break;
    }
    state_ = state::ground;
    const auto cell = alt_ ? std::nullopt : unicode_to_cp437(utf8_.code());
    push(cell ? character(*cell) : ignored);
}

// The byte does not belong to the sequence or character before it: that
// one ends as an ignored key, and the byte counts on its own.
void key_decoder::cut_off(std::uint8_t byte)
{
    state_ = state::ground;
    push(ignored);
    decode_ground(byte);
}

}  // namespace stream
