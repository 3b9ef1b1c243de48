// The command line's messages: an argument stands in them quoted, so no
// byte of it acts on the terminal the message lands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/quote.h"

namespace {

struct quoting_case {
    const char* name;
    std::string text;
    std::string shown;
};

void PrintTo(const quoting_case& c, std::ostream* os) { *os << c.name; }

class quoting : public ::testing::TestWithParam<quoting_case> {};

TEST_P(quoting, spells_out_what_does_not_print) { EXPECT_EQ(cli::quoted(GetParam().text), GetParam().shown); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    characters, quoting,
    ::testing::Values(quoting_case{"plain", "en", "en"},
                      quoting_case{"blank_and_punctuation", "a b-c'd\\e", "a b-c'd\\e"},
                      quoting_case{"nul", std::string("a\0b", 3), "a\\000b"},
                      quoting_case{"bell_backspace_tab", "\a\b\t", "\\007\\010\\011"},
                      quoting_case{"line_ends", "\n\r", "\\012\\015"},
                      quoting_case{"escape_sequences", "\x1b]0;X\a\x1b[2J", "\\033]0;X\\007\\033[2J"},
                      quoting_case{"link", "\x1b]8;;http://x\x1b\\", "\\033]8;;http://x\\033\\"},
                      quoting_case{"delete", "\x7f", "\\177"},
                      quoting_case{"c1_in_utf8", "\xc2\x9b" "2J", "\\302\\2332J"},
                      quoting_case{"c1_as_a_byte", "\x9b" "2J", "\\2332J"},
                      quoting_case{"direction_mark", "\xe2\x80\xae" "ab", "\\342\\200\\256ab"},
                      quoting_case{"cut_off_utf8", "\xc3", "\\303"},
                      quoting_case{"overlong_utf8", "\xc0\xaf", "\\300\\257"},
                      quoting_case{"printing_utf8", "\xc3\xb1\xe2\x94\x80", "\xc3\xb1\xe2\x94\x80"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// Each option that echoes its argument, given a control sequence.
std::string usage_line(std::vector<std::string> args)
{
    args.insert(args.begin(), "seltrace");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const cli::request r = cli::parse(static_cast<int>(args.size()), argv.data());
    EXPECT_EQ(r.what, cli::request::action::usage_error);
    return cli::usage_error_line(r);
}

TEST(usage_errors, quote_every_argument_they_echo)
{
    const std::string hostile = "\x1b]0;X\a\x1b[2J";
    const std::string spelled = "\\033]0;X\\007\\033[2J";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--lang=" + hostile},
             {"--format=" + hostile},
             {"--data=" + hostile},
             {"--delay=" + hostile, "-s"},
             {"--seed=" + hostile},
             {"--count=" + hostile},
             {"--choice=" + hostile},
             {"--" + hostile},
             {hostile},
         }) {
        const std::string line = usage_line(args);
        EXPECT_NE(line.find(spelled), std::string::npos) << line;
        for (std::size_t at = 0; at + 1 < line.size(); ++at) {
            EXPECT_GE(static_cast<unsigned char>(line[at]), 0x20) << line;
        }
    }
    EXPECT_EQ(usage_line({"-\x1b"}), "seltrace: unknown option '-\\033'. Try 'seltrace --help'.\n");
}

TEST(usage_errors, a_number_too_long_to_type_is_called_too_long)
{
    const std::string zeros(254, '0');
    EXPECT_EQ(usage_line({"--count=" + zeros + "3"}),
              "seltrace: '" + zeros +
                  "3' is too long (--count): an entry holds at most 254 characters. Try "
                  "'seltrace --help'.\n");
    EXPECT_EQ(usage_line({"--choice=" + zeros + "x"}),
              "seltrace: '" + zeros + "x' is not a number (--choice). Try 'seltrace --help'.\n");
}

}  // namespace
