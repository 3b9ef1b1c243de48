/*
 * Checks UTF-8 decoding at the borders between valid and invalid sequences. One table feeds two
 * tests: the first hands each sequence whole to utf8_sequence, the second feeds the same bytes
 * singly to a utf8_decoder, so both ways must agree on length and code point.
 */
#include "stream/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace stream {
namespace {

struct sequence_case {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits and
    // underscores.
    std::string_view name;
    // A hex escape takes in all hex digits after it. That is why "\xe2" and "a" are separate
    // literals in the table.
    std::string_view bytes;
    std::size_t size;  // 0: no character
    char32_t code;
};

// The edges of each row of the well-formed sequences, and a byte past each.
constexpr sequence_case sequences[] = {
    {"two_bytes_least", "\xc2\x80", 2, 0x80},
    {"two_bytes_most", "\xdf\xbf", 2, 0x7FF},
    {"overlong_two_bytes", "\xc1\xbf", 0, 0},
    {"three_bytes_least", "\xe0\xa0\x80", 3, 0x800},
    {"overlong_three_bytes", "\xe0\x9f\xbf", 0, 0},
    {"below_the_surrogates", "\xed\x9f\xbf", 3, 0xD7FF},
    {"a_surrogate", "\xed\xa0\x80", 0, 0},
    {"three_bytes_most", "\xef\xbf\xbf", 3, 0xFFFF},
    {"four_bytes_least", "\xf0\x90\x80\x80", 4, 0x10000},
    {"overlong_four_bytes", "\xf0\x8f\xbf\xbf", 0, 0},
    {"the_last_code_point", "\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
    {"beyond_the_last", "\xf4\x90\x80\x80", 0, 0},
    {"a_lead_never_used", "\xf5\x80\x80\x80", 0, 0},
    {"a_stray_continuation", "\x80", 0, 0},
    {"cut_off", "\xe2\x94", 0, 0},
    {"ended_by_a_letter",
     "\xe2"
     "a",
     0, 0},
    {"only_the_front_counts", "\xc3\xb1rest", 2, 0xF1},
};

class utf8_sequences : public ::testing::TestWithParam<sequence_case> {};

TEST_P(utf8_sequences, give_their_length_and_code_point)
{
    const auto& c = GetParam();
    char32_t code = 0;
    EXPECT_EQ(utf8_sequence(c.bytes, code), c.size);
    if (c.size > 0) {
        // The code is compared only for a valid sequence; the table's 0 for the others is a
        // filler.
        EXPECT_EQ(code, c.code);
    }
}

INSTANTIATE_TEST_SUITE_P(edges, utf8_sequences, ::testing::ValuesIn(sequences),
                         [](const auto& test) { return std::string(test.param.name); });

// Byte by byte, as the keys arrive: the same characters.
TEST(utf8_decoder, byte_by_byte_gives_what_the_whole_sequence_gives)
{
    for (const auto& c : sequences) {
        utf8_decoder d;
        // char may be signed, so the cast keeps a byte such as C2 at 0xC2.
        auto step = d.start(static_cast<std::uint8_t>(c.bytes[0]));
        std::size_t used = 1;
        // Input may run out while the decoder still wants more: "cut_off" stops after two bytes at
        // step more, which counts as no character.
        while (step == utf8_decoder::step::more && used < c.bytes.size()) {
            step = d.next(static_cast<std::uint8_t>(c.bytes[used++]));
        }
        const bool whole = step == utf8_decoder::step::done;
        // Bytes after a finished character are not fed, so "\xc3\xb1rest" gives 2.
        EXPECT_EQ(whole ? used : 0, c.size) << c.name;
        if (whole) {
            EXPECT_EQ(d.code(), c.code) << c.name;
        }
    }
}

}  // namespace
}  // namespace stream
