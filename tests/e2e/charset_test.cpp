// The real program on terminals that are not UTF-8, read by an emulator that
// takes one byte a character: in the C locale the box-drawing characters come
// through the VT100 line-drawing set and show cell by cell as in UTF-8, and
// no byte above ASCII is written, none of the C1 controls 0x80-0x9F among
// them; in Latin-1 a typed character comes back as the same byte.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace e2e {
namespace {

launch_options eight_bit_terminal(std::vector<std::string> environment)
{
    launch_options o;
    o.environment = std::move(environment);
    o.utf8 = false;
    return o;
}

// The offset of the first byte above 127, or nothing.
std::optional<std::size_t> first_eight_bit_byte(const std::string& bytes)
{
    auto at = std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (at == bytes.end()) return std::nullopt;
    return static_cast<std::size_t>(at - bytes.begin());
}

struct locale_case {
    const char* name;
    run_entries entries;
};

void PrintTo(const locale_case& c, std::ostream* os) { *os << c.name; }

class c_locale_run : public ::testing::TestWithParam<locale_case> {};

TEST_P(c_locale_run, connectors_as_in_utf8_and_no_byte_above_ascii)
{
    const auto& entries = GetParam().entries;
    constexpr int height = 25;
    auto expected = rows_after_final_enter(expected_run(entries));
    pty_terminal term(height, 80);
    term.start(seltrace_argv(), eight_bit_terminal({"LC_ALL=C"}));
    ASSERT_TRUE(run_whole_dialogue(term, entries));
    EXPECT_EQ(term.status().code, 0) << term.status().describe();

    EXPECT_TRUE(rows_match(scrollback_and_window(term), expected));
    const auto eight_bit = first_eight_bit_byte(term.raw_output());
    EXPECT_FALSE(eight_bit) << "byte " << std::hex << int(static_cast<unsigned char>(term.raw_output()[*eight_bit]))
                            << " at offset " << std::dec << *eight_bit;
    EXPECT_TRUE(terminal_restored(term));
    // Letters written after the program are letters, not line drawing.
    auto at = term.cursor();
    ASSERT_TRUE(term.write_from_slave("qx"));
    EXPECT_EQ(term.cell_at(at.row, at.col).text + term.cell_at(at.row, at.col + 1).text, "qx");
}

// Between them the two directions draw all eight connector pieces.
// clang-format off
INSTANTIATE_TEST_SUITE_P(runs, c_locale_run,
                         ::testing::Values(locale_case{"backward_maximum", {"12", 12, "1", 1}},
                                           locale_case{"forward_minimum", {"12", 12, "3", 3}}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// A signal may come between the pieces of a connector: its way out gives the
// text set back too.
TEST(c_locale, ctrl_c_gives_the_text_set_back)
{
    pty_terminal term(25, 80);
    term.start(seltrace_argv(), eight_bit_terminal({"LC_ALL=C"}));
    ASSERT_TRUE(type_entries(term, "3\r", "3\r"));
    ASSERT_TRUE(wait_for_final_wait(term, expected_run({"3", 3, "3", 3}))) << term.dump();
    term.type("\x03");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_TRUE(term.status().signalled) << term.status().describe();
    EXPECT_TRUE(std::string_view(term.raw_output()).ends_with("\x1b(B\x1b[0m\x1b[?25h"));
    EXPECT_TRUE(terminal_restored(term));
}

TEST(latin1_terminal, typed_character_comes_back_as_its_byte)
{
    pty_terminal term(25, 80);
    term.start(seltrace_argv(), eight_bit_terminal({"LC_ALL=C", "SELTRACE_CHARSET=latin-1"}));
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    ASSERT_TRUE(term.wait_for_quiet(std::chrono::milliseconds(50)));
    const std::size_t before = term.raw_output().size();
    term.type("\xE9");  // e acute in Latin-1
    ASSERT_TRUE(term.wait_until([&] { return term.raw_output().size() > before; })) << term.dump();
    ASSERT_TRUE(term.wait_for_quiet(std::chrono::milliseconds(50)));
    EXPECT_EQ(term.raw_output().substr(before), "\xE9");
    // Not a number: the report ends the run.
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 106) << term.status().describe();
    EXPECT_EQ(term.raw_output().find_first_of(
                  std::string("\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
                              "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F")),
              std::string::npos);
}

}  // namespace
}  // namespace e2e
