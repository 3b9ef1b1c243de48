/*
 * Feeds byte sequences to a key_decoder and compares the keys it hands out with the expected
 * events. Cases write their bytes as steps: run passes a step to feed, or calls timeout for an
 * empty one, and drain then collects what take returns. Two tables cover fixed sequences, one for
 * terminals and pipes and one for the 8-bit sets; the other tests round-trip code page 437, fill
 * the queue, and string together random keys or random bytes. Each case or random run builds its
 * own decoder, because a held byte or a remembered CR would change how the next bytes decode.
 */
#include "stream/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "stream/cp437.h"

namespace stream {

// Prints codes as decimal numbers, so that a control code such as 13 stays readable in a failure
// message. The two kinds printed without a number are told apart by their words alone. There is no
// default branch, so a kind added to the enum prints nothing until it gets a case here.
void PrintTo(const console::key_event& e, std::ostream* os)
{
    switch (e.what) {
    case console::key_event::kind::character: *os << "character " << static_cast<int>(e.code); break;
    case console::key_event::kind::special: *os << "special " << static_cast<int>(e.code); break;
    case console::key_event::kind::alt_digit: *os << "alt digit " << static_cast<int>(e.code); break;
    case console::key_event::kind::alt_release: *os << "alt release"; break;
    case console::key_event::kind::end_of_input: *os << "end of input"; break;
    }
}

namespace {

using source = key_decoder::source;
// In this mode CR is Enter, LF stays 10, and an Esc joined to a following key is one Alt key.
constexpr source term = source::terminal;
// In this mode LF and CR LF both become a single 13, and an Esc before a byte that starts no
// sequence is a key of its own.
constexpr source pipe = source::stream;

// An empty step is a pause: no further byte comes for a while.
constexpr std::string_view pause{};

console::key_event ch(std::uint8_t code) { return {console::key_event::kind::character, code}; }
console::key_event sp(std::uint8_t code) { return {console::key_event::kind::special, code}; }
// Expected wherever input is used up but gives no usable key. It must stay above the tables: they
// copy it during start-up, and objects in one source file are initialised in the order they are
// defined.
const console::key_event ignored = sp(console::key_code::ignored_key);

using steps = std::vector<std::string_view>;
using events = std::vector<console::key_event>;

// Appends to out without clearing it, so one list can gather the events of several steps in order.
// It returns once take reports that no key is waiting; bytes of an unfinished sequence stay in the
// decoder.
void drain(key_decoder& d, events& out)
{
    console::key_event e;
    while (d.take(e)) {
        out.push_back(e);
    }
}

// Keys are taken after a whole step, not after each byte, so the keys of one step all wait in the
// decoder's queue together. A step in a table should therefore give no more keys than
// queue_capacity.
void run(key_decoder& d, const steps& input, events& out)
{
    for (std::string_view step : input) {
        if (step.empty()) {
            d.timeout();
        } else {
            for (char b : step) {
                // char may be signed, in which case 0xE9 would read as -23; the cast gives 233 on
                // every platform.
                d.feed(static_cast<std::uint8_t>(b));
            }
        }
        drain(d, out);
    }
}

// One row of the table. The expected events are those of all steps joined, so {"\033", pause, "x"}
// expects 27 and then 'x' without saying which step gave which. The steps are views made from
// literals and end at the first zero byte, so a NUL can't be written in a row.
struct decode_case {
    const char* name;
    source from;
    steps input;
    events expected;
};

using namespace console::key_code;

// ESC is written \033 so that a following letter or digit stays a byte of its own.
const decode_case cases[] = {
    // Plain bytes
    {"Enter from a terminal is CR", term, {"\r"}, {ch(13)}},
    {"a typed Ctrl+J stays LF", term, {"\n"}, {ch(10)}},
    {"Backspace as DEL or as BS", term, {"\x7f\b"}, {ch(8), ch(8)}},
    {"control keys arrive as themselves", term, {"\x1a\x13\x19\t"}, {ch(26), ch(19), ch(25), ch(9)}},
    {"printable text", term, {"7 a~"}, {ch('7'), ch(' '), ch('a'), ch('~')}},

    // Files and pipes
    {"LF from a pipe is Enter", pipe, {"5\n"}, {ch('5'), ch(13)}},
    {"CR LF from a pipe is one Enter", pipe, {"5\r\n3\r\n"}, {ch('5'), ch(13), ch('3'), ch(13)}},
    {"CR LF split across a pause is one Enter", pipe, {"\r", pause, "\n"}, {ch(13)}},
    {"LF LF, LF CR and CR CR are two Enters each", pipe, {"\n\n\r\r\r\n"}, {ch(13), ch(13), ch(13), ch(13), ch(13)}},
    {"a byte between CR and LF ends the pair", pipe, {"\rx\n"}, {ch(13), ch('x'), ch(13)}},
    {"DEL from a pipe is Backspace", pipe, {"\x7f"}, {ch(8)}},
    {"sequences from a pipe decode as keys", pipe, {"\033[D\033OH"}, {sp(left), sp(home)}},
    // A pipe has no Alt key: Esc before a byte that starts no sequence is
    // Esc, then that byte's key.
    {"Esc before a digit from a pipe clears, then the digit",
     pipe,
     {"11\0335\n"},
     {ch('1'), ch('1'), ch(27), ch('5'), ch(13)}},
    {"Esc before other keys from a pipe",
     pipe,
     {"\033x\033\x7f\033\r\n\033é"},
     {ch(27), ch('x'), ch(27), ch(8), ch(27), ch(13), ch(27), ch(0x82)}},
    {"two Escs before a key from a pipe", pipe, {"\033\033x"}, {ch(27), ch(27), ch('x')}},
    {"Esc at the end of a pipe's bytes", pipe, {"7\033", pause}, {ch('7'), ch(27)}},
    {"Alt on a sequence from a pipe is still one key", pipe, {"\033\033[D\033\033OC"}, {sp(alt_left), sp(alt_right)}},
    {"a sequence from a pipe cut off by a line end", pipe, {"\033[1;\n"}, {ignored, ch(13)}},

    // xterm, tmux: CSI and SS3 cursor keys
    {"xterm Home End Left Right", term, {"\033[H\033[F\033[D\033[C"}, {sp(home), sp(end), sp(left), sp(right)}},
    {"xterm application cursor keys", term, {"\033OH\033OF\033OD\033OC"}, {sp(home), sp(end), sp(left), sp(right)}},
    {"Shift keeps the plain code",
     term,
     {"\033[1;2H\033[1;2F\033[1;2D\033[1;2C"},
     {sp(home), sp(end), sp(left), sp(right)}},
    {"Ctrl",
     term,
     {"\033[1;5H\033[1;5F\033[1;5D\033[1;5C"},
     {sp(ctrl_home), sp(ctrl_end), sp(ctrl_left), sp(ctrl_right)}},
    {"Alt", term, {"\033[1;3H\033[1;3F\033[1;3D\033[1;3C"}, {sp(alt_home), sp(alt_end), sp(alt_left), sp(alt_right)}},
    {"Meta counts as Alt, Ctrl wins over Alt and Shift",
     term,
     {"\033[1;9D\033[1;4C\033[1;7H\033[1;6F"},
     {sp(alt_left), sp(alt_right), sp(ctrl_home), sp(ctrl_end)}},
    {"older xterm: modifiers inside SS3", term, {"\033O5D\033O2H\033O1;3C"}, {sp(ctrl_left), sp(home), sp(alt_right)}},
    {"Up and Down", term, {"\033[A\033OB\033[1;2A\033[1;5B"}, {sp(up), sp(down), sp(up), ignored}},

    // VT220, Linux console, tmux and screen: the ~ keys
    {"Home and End as ~ keys", term, {"\033[1~\033[4~\033[7~\033[8~"}, {sp(home), sp(end), sp(home), sp(end)}},
    {"~ keys with modifiers",
     term,
     {"\033[1;5~\033[4;3~\033[7;2~\033[8;5~"},
     {sp(ctrl_home), sp(alt_end), sp(home), sp(ctrl_end)}},
    {"Insert Delete PgUp PgDn",
     term,
     {"\033[2~\033[3~\033[5~\033[6~\033[3;2~\033[3;5~"},
     {sp(insert), sp(del), sp(page_up), sp(page_down), sp(del), ignored}},
    {"function keys",
     term,
     {"\033OP\033[1;2S\033[15~\033[24;5~\033[[A\033[[E"},
     {ignored, ignored, ignored, ignored, ignored, ignored}},

    // rxvt
    {"rxvt Shift Home End Left Right", term, {"\033[7$\033[8$\033[d\033[c"}, {sp(home), sp(end), sp(left), sp(right)}},
    {"rxvt Ctrl Home End Left Right",
     term,
     {"\033[7^\033[8^\033Od\033Oc"},
     {sp(ctrl_home), sp(ctrl_end), sp(ctrl_left), sp(ctrl_right)}},
    {"rxvt Ctrl on keys without a Ctrl code", term, {"\033[3^\033Oa\033[2$"}, {ignored, ignored, sp(insert)}},
    {"rxvt Alt is a doubled Esc",
     term,
     {"\033\033[D\033\033[C\033\033[7~\033\033[8~\033\033[A"},
     {sp(alt_left), sp(alt_right), sp(alt_home), sp(alt_end), ignored}},
    {"rxvt Alt on SS3 keys", term, {"\033\033Od\033\033Op"}, {sp(ctrl_left), ignored}},

    // Other sequences are consumed whole
    {"bracketed paste markers around pasted text",
     term,
     {"\033[200~hi\033[201~"},
     {ignored, ch('h'), ch('i'), ignored}},
    {"focus in and out", term, {"\033[I\033[O"}, {ignored, ignored}},
    {"reports and mouse with private markers",
     term,
     {"\033[?62;22c\033[>0;276;0c\033[<0;3;4M\033[?2004;1$y\033[12;40R"},
     {ignored, ignored, ignored, ignored, ignored}},
    {"Ctrl+Enter as modifyOtherKeys", term, {"\033[27;5;13~"}, {ignored}},
    {"unknown finals and forms",
     term,
     {"\033[1;2;3;4;5D\033[5;5D\033[3;2;5~\033[65537~\033[1 q\033[E"},
     {ignored, ignored, ignored, ignored, ignored, ignored}},
    {"application keypad types its keys",
     term,
     {"\033Op\033Oy\033Ok\033On\033OM\033Oo"},
     {ch('0'), ch('9'), ch('+'), ch('.'), ch(13), ignored}},

    // Esc and Alt
    {"lone Esc, then a key after a pause", term, {"\033", pause, "x"}, {ch(27), ch('x')}},
    {"Esc and a key at once is Alt+key", term, {"\033xy"}, {ignored, ch('y')}},
    {"Alt+Backspace and Alt+Enter", term, {"\033\x7f\033\r"}, {ignored, ignored}},
    {"Alt with a UTF-8 character is one key", term, {"\033é"}, {ignored}},
    {"two Escs, then a pause", term, {"\033\033", pause}, {ch(27), ch(27)}},
    {"three Escs, then a pause", term, {"\033\033\033", pause}, {ch(27), ch(27), ch(27)}},
    {"Esc, then Alt+x", term, {"\033\033x"}, {ch(27), ignored}},
    {"Alt+[ and Alt+O", term, {"\033[", pause, "\033O", pause}, {ignored, ignored}},
    {"Alt+[ then a letter after a pause", term, {"\033[", pause, "D"}, {ignored, ch('D')}},

    // Cut-off sequences
    {"sequence cut off by a pause", term, {"\033[1;5", pause, "D"}, {ignored, ch('D')}},
    {"Enter inside a sequence still counts", term, {"\033[1;\r"}, {ignored, ch(13)}},
    {"Esc inside a sequence starts a new one",
     term,
     {"\033[1\033[D\033O\033OH"},
     {ignored, sp(left), ignored, sp(home)}},
    {"Backspace inside a sequence still counts", term, {"\033[3\x7f"}, {ignored, ch(8)}},
    {"Linux function key cut off", term, {"\033[[", pause, "\033[[\t"}, {ignored, ignored, ch(9)}},
    {"overlong sequence is one key",
     term,
     {"\033[0000000000000000000000000000000000000000000000001;5D", "a"},
     {ignored, ch('a')}},

    // UTF-8
    {"é types its code page byte", term, {"é"}, {ch(0x82)}},
    {"box drawing and a blank types as itself", term, {"─ │"}, {ch(196), ch(' '), ch(179)}},
    {"characters outside the code page", term, {"€😀"}, {ignored, ignored}},
    {"a control glyph is not a control key", term, {"☺♪"}, {ignored, ignored}},
    {"stray continuation bytes", term, {"\x80\xbf"}, {ignored, ignored}},
    {"bytes that never lead",
     term,
     {"\xc1\xbf", "\xf5\x80\x80\x80", "\xff"},
     {ignored, ignored, ignored, ignored, ignored, ignored, ignored}},
    {"overlong forms",
     term,
     {"\xc0\xaf", "\xe0\x80\xaf", "\xf0\x8f\xbf\xbf"},
     {ignored, ignored, ignored, ignored, ignored, ignored, ignored, ignored, ignored}},
    {"surrogate and beyond U+10FFFF",
     term,
     {"\xed\xa0\x80", "\xf4\x90\x80\x80"},
     {ignored, ignored, ignored, ignored, ignored, ignored, ignored}},
    {"lead cut off by a key",
     term,
     {"\xc3", "a", "\xe2\x82", "\r", "\xf0\x9f\x98", "\033[C"},
     {ignored, ch('a'), ignored, ch(13), ignored, sp(right)}},
    {"lead cut off by a pause", term, {"\xc3", pause, "\xa9"}, {ignored, ignored}},
};

TEST(key_decoder, decodes_keys_as_terminals_send_them)
{
    for (const decode_case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new decoder for each row keeps a failure in one row from spoiling the rows after it.
        key_decoder d(c.from);
        events got;
        run(d, c.input, got);
        // EXPECT rather than ASSERT lets the remaining rows run, so one change to the decoder
        // shows all the rows it affects.
        EXPECT_EQ(got, c.expected);
        // Every case ends on a whole key or on a pause: nothing may be held.
        EXPECT_FALSE(d.pending());
    }
}

// Every character the screen can show, typed back as UTF-8, is its byte;
// the glyphs of the control bytes are no key the line can use.
TEST(key_decoder, typed_cp437_characters_come_back_as_their_byte)
{
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b <= 0xFF; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        // Three bytes are enough: the code page's characters all lie below U+10000. The buffer has
        // no room for a terminator after a three-byte character, so the length n has to go with it
        // into the string_view.
        char utf8[3] = {};
        const int n = cp437_to_utf8(byte, utf8);
        key_decoder d;
        events got;
        run(d, {std::string_view(utf8, static_cast<std::size_t>(n))}, got);
        const bool control = b < 0x20 || b == 0x7F;
        // Zero is tested first because it also counts as a control byte, yet it shows as a blank
        // and so comes back as 32. Byte 0x01 shows as a face, which typed back must be ignored
        // rather than taken for Ctrl+A; byte 0x82 shows as é and must come back as 0x82.
        const events expected = b == 0 ? events{ch(' ')} : control ? events{ignored} : events{ch(byte)};
        EXPECT_EQ(got, expected) << b;
    }
}

// Like decode_case, but with the character set as the variable: the source is a terminal in all of
// these rows.
struct eight_bit_case {
    const char* name;
    charset chars;
    steps input;
    events expected;
};

// In these sets a byte above 127 is a whole character, so it gives its event at once and needs no
// pause after it. The same bytes differ by set: 0xC3 0xA9 is one é in UTF-8 but two characters
// here, and 0xBD is one half in Latin-1 but oe in Latin-9. Writing ESC as \x1b works here because
// no hex digit follows it.
const eight_bit_case eight_bit_cases[] = {
    {"Latin-1 letters are their PC bytes",
     charset::latin1,
     {"\xe9\xc7\xfc\xa3"},
     {ch(0x82), ch(0x80), ch(0x81), ch(0x9C)}},
    {"Latin-1 characters with no PC byte", charset::latin1, {"\xa4\xae"}, {ignored, ignored}},
    {"C1 controls type nothing", charset::latin1, {"\x80\x90\x9b"}, {ignored, ignored, ignored}},
    {"UTF-8 bytes are two Latin-1 characters", charset::latin1, {"\xc3\xa9"}, {ignored, ignored}},
    {"one half in Latin-1", charset::latin1, {"\xbd"}, {ch(0xAB)}},
    {"oe in Latin-9 where Latin-1 has one half", charset::latin9, {"\xbd\xe9"}, {ignored, ch(0x82)}},
    {"nothing above 127 in ASCII", charset::ascii, {"\xe9\xa0"}, {ignored, ignored}},
    {"Alt with a Latin-1 character", charset::latin1, {"\x1b\xe9"}, {ignored}},
    {"keys around them as ever", charset::latin1, {"1\xe9\x1b[D\r"}, {ch('1'), ch(0x82), sp(left), ch(13)}},
};

TEST(key_decoder, reads_typed_bytes_in_an_eight_bit_set)
{
    for (const auto& c : eight_bit_cases) {
        SCOPED_TRACE(c.name);
        key_decoder d(term, c.chars);
        events got;
        run(d, c.input, got);
        EXPECT_EQ(got, c.expected);
        EXPECT_FALSE(d.pending());
    }
}

// Checks that queue_capacity keys can wait untaken and come out in the order they were typed. It
// stops exactly at the limit and says nothing about feeding one key more.
TEST(key_decoder, holds_a_full_queue_of_keys_until_taken)
{
    key_decoder d;
    for (std::size_t i = 0; i < key_decoder::queue_capacity; ++i) {
        // Letters cycle from a to z, so neighbouring keys differ and a lost or swapped key shows
        // up at its position. Key 27, at i = 26, is 'a' again.
        d.feed(static_cast<std::uint8_t>('a' + i % 26));
    }
    console::key_event e;
    for (std::size_t i = 0; i < key_decoder::queue_capacity; ++i) {
        // ASSERT, because after a failed take the comparison below would look at an old event.
        ASSERT_TRUE(d.take(e)) << i;
        EXPECT_EQ(e, ch(static_cast<std::uint8_t>('a' + i % 26)));
    }
    EXPECT_FALSE(d.take(e));
}

// The input is a list of steps because some keys are whole only with their pause: a bare ESC
// followed by the token "x" would decode as Alt+x. A token must leave nothing held, or it would
// merge with whichever token comes next; "\xc3!" does so by ending its cut-off lead itself, and so
// expects two events.
struct key_token {
    steps input;
    events expected;
};

// Whole keys, each decoding the same wherever it stands in a run.
const key_token tokens[] = {
    {{"a"}, {ch('a')}},
    {{"7"}, {ch('7')}},
    {{"["}, {ch('[')}},
    {{"\r"}, {ch(13)}},
    {{"\x7f"}, {ch(8)}},
    {{"\033[D"}, {sp(left)}},
    {{"\033[1;5C"}, {sp(ctrl_right)}},
    {{"\033OH"}, {sp(home)}},
    {{"\033[4~"}, {sp(end)}},
    {{"\033[8^"}, {sp(ctrl_end)}},
    {{"\033\033[D"}, {sp(alt_left)}},
    {{"\033[200~"}, {ignored}},
    {{"\033[<0;1;1M"}, {ignored}},
    {{"\033x"}, {ignored}},
    {{"é"}, {ch(0x82)}},
    {{"┌"}, {ch(218)}},
    {{"€"}, {ignored}},
    {{"😀"}, {ignored}},
    {{"\x80"}, {ignored}},
    {{"\xff"}, {ignored}},
    {{"\xc3!"}, {ignored, ch('!')}},
    {{"\033", pause}, {ch(27)}},
    {{"\033[1;", pause}, {ignored}},
    {{"\xe2\x82", pause}, {ignored}},
};

TEST(key_decoder, any_run_of_keys_decodes_key_by_key)
{
    // The fixed seed gives the same runs everywhere, as the standard defines this generator's
    // output. The plain remainders below keep that property, which the library's distributions
    // would not, since their results vary between implementations.
    std::mt19937 random(437);
    for (int run_index = 0; run_index < 2000; ++run_index) {
        steps input;
        events expected;
        const auto length = 1 + random() % 12;
        for (unsigned i = 0; i < length; ++i) {
            const key_token& t = tokens[random() % std::size(tokens)];
            // Steps are appended as they are, not joined into one string, so a token's pause keeps
            // its place between the bytes around it.
            input.insert(input.end(), t.input.begin(), t.input.end());
            expected.insert(expected.end(), t.expected.begin(), t.expected.end());
        }
        key_decoder d;
        events got;
        run(d, input, got);
        // ASSERT stops at the first failing run, whose index is enough to find it again.
        ASSERT_EQ(got, expected) << "run " << run_index;
        ASSERT_FALSE(d.pending()) << "run " << run_index;
    }
}

// Random bytes, heavy in the ones sequences are made of, with random pauses.
TEST(key_decoder, random_bytes_never_pass_off_as_esc_or_hang)
{
    // Repeats act as weights: ESC fills 3 of the 32 places and '[' fills 2, so sequences start
    // often. The rest are parameters, finals, line ends, and UTF-8 lead, continuation and invalid
    // bytes, which cut sequences off in many places.
    constexpr std::uint8_t alphabet[] = {0x1B, 0x1B, 0x1B, '[',  '[',  'O',  '1',  '5',  ';',  '~',  '$',
                                         '^',  'D',  'H',  'a',  'p',  '?',  '<',  ' ',  '\r', '\n', 0x7F,
                                         0x00, 0x80, 0xA9, 0xBF, 0xC3, 0xE2, 0xED, 0xF0, 0xF4, 0xFF};
    // One generator serves both sources and all runs, so replaying a given run means going through
    // the ones before it.
    std::mt19937 random(2502);
    for (const source from : {term, pipe}) {
        for (int run_index = 0; run_index < 3000; ++run_index) {
            SCOPED_TRACE(run_index);
            key_decoder d(from);
            std::size_t fed = 0;
            std::size_t emitted = 0;
            // The last two bytes fed since the last pause, newest first.
            int last = -1;
            // The value -1 stands for no byte. It is outside 0 to 255, so it can't be mistaken for
            // a byte that was fed.
            int before_last = -1;
            console::key_event e;
            const auto length = 1 + random() % 40;
            for (unsigned i = 0; i < length; ++i) {
                if (random() % 8 == 0) {
                    // Read before the timeout, which leaves nothing pending and so would hide
                    // whether there was anything to turn into a key.
                    const bool was_pending = d.pending();
                    d.timeout();
                    ASSERT_FALSE(d.pending());
                    while (d.take(e)) {
                        ++emitted;
                        ASSERT_TRUE(was_pending) << "a pause between keys made a key";
                        // Only an Esc waiting for more turns into Esc.
                        if (e == ch(27)) {
                            ASSERT_EQ(last, 0x1B);
                        }
                    }
                    // Nothing is held after a pause, so bytes from before it can no longer account
                    // for a later Esc.
                    last = before_last = -1;
                    continue;
                }
                const std::uint8_t b = alphabet[random() % std::size(alphabet)];
                d.feed(b);
                ++fed;
                // Taken before last is updated, so in this loop last is still the byte before b.
                // For ESC ESC x from a terminal, the Esc comes out on x, when last and before_last
                // are both 0x1B. For ESC 5 from a pipe, it comes out on 5 with only last being
                // 0x1B.
                while (d.take(e)) {
                    ++emitted;
                    // An Esc passes as Esc on a later byte only when that
                    // byte follows it; from a terminal, only when it was
                    // followed by a second Esc.
                    if (e == ch(27)) {
                        ASSERT_EQ(last, 0x1B);
                        if (from == term) {
                            ASSERT_EQ(before_last, 0x1B);
                        }
                    }
                    if (e.what == console::key_event::kind::character && from == pipe) {
                        ASSERT_NE(e.code, 10) << "LF from a pipe must be Enter";
                    }
                }
                // The older byte is saved first; in the other order both variables would hold b.
                before_last = last;
                last = b;
            }
            // Ends whatever the last bytes left open, so that its keys are counted and the closing
            // checks start with nothing held.
            d.timeout();
            while (d.take(e)) {
                ++emitted;
            }
            ASSERT_FALSE(d.pending());
            // A byte gives at most one key: ESC ESC and a pause make two keys from two bytes,
            // while a whole sequence makes one from several. A decoder that repeated a key or made
            // one up would break this bound.
            ASSERT_LE(emitted, fed);
            // Whatever came before, the decoder is ready for the next key.
            events got;
            run(d, {"x"}, got);
            ASSERT_EQ(got, events{ch('x')});
        }
    }
}

}  // namespace
}  // namespace stream
