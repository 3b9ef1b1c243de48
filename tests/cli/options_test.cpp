// The command line's messages: an argument stands in them quoted, so no
// byte of it acts on the terminal the message lands on.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cli/exit_notes.h"
#include "cli/options.h"
#include "cli/quote.h"

namespace {

struct quoting_case {
    const char* name;
    std::string text;
    std::string shown;
    stream::charset set = stream::charset::utf8;  // the set the message is read in
};

void PrintTo(const quoting_case& c, std::ostream* os) { *os << c.name; }

class quoting : public ::testing::TestWithParam<quoting_case> {};

TEST_P(quoting, spells_out_what_does_not_print)
{
    EXPECT_EQ(cli::quoted(GetParam().text, GetParam().set), GetParam().shown);
}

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
                      quoting_case{"printing_utf8", "\xc3\xb1\xe2\x94\x80", "\xc3\xb1\xe2\x94\x80"},
                      // An 8-bit terminal reads 0x9B as CSI, whatever UTF-8 makes of it.
                      quoting_case{"utf8_in_latin1", "\xc3\x9b" "2J", "\\303\\2332J", stream::charset::latin1},
                      quoting_case{"latin1_letter_in_latin1", "\xf1", "\\361", stream::charset::latin1},
                      quoting_case{"utf8_in_latin9", "\xc3\xb1", "\\303\\261", stream::charset::latin9},
                      quoting_case{"utf8_in_ascii", "\xe2\x94\x80" "a", "\\342\\224\\200a", stream::charset::ascii},
                      quoting_case{"ascii_in_ascii", "a b\x1b", "a b\\033", stream::charset::ascii}),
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

// A word of the command a page repeats: as a shell reads it back, and with
// no control left in it.
struct shell_case {
    const char* name;
    std::string word;
    std::string written;
};

void PrintTo(const shell_case& c, std::ostream* os) { *os << c.name; }

class shell_words : public ::testing::TestWithParam<shell_case> {};

TEST_P(shell_words, read_back_the_same_with_every_control_spelled_out)
{
    EXPECT_EQ(cli::shell_word(GetParam().word), GetParam().written);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    words, shell_words,
    ::testing::Values(shell_case{"plain", "run.html", "run.html"},
                      shell_case{"blank", "my run.html", "'my run.html'"},
                      shell_case{"quote", "it's", "'it'\\''s'"},
                      shell_case{"empty", "", "''"},
                      shell_case{"printing_utf8", "\xc3\xb1.txt", "'\xc3\xb1.txt'"},
                      shell_case{"escape_sequences", "a\x1b]0;T\a\x1b[2J.html", "$'a\\033]0;T\\007\\033[2J.html'"},
                      shell_case{"controls_quote_and_backslash", "\x1b'\\", "$'\\033\\'\\\\'"},
                      shell_case{"c1_in_utf8", "\xc2\x9b", "$'\\302\\233'"},
                      shell_case{"no_utf8", "\xff", "$'\\377'"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// More than one long option begins with the abbreviation: all of them named.
TEST(usage_errors, an_ambiguous_abbreviation_names_every_option_it_begins)
{
    EXPECT_EQ(usage_line({"--c=3"}),
              "seltrace: option '--c' is ambiguous: --count, --choice. Try 'seltrace --help'.\n");
    EXPECT_EQ(usage_line({"--d", "3"}),
              "seltrace: option '--d' is ambiguous: --data, --delay. Try 'seltrace --help'.\n");
    EXPECT_EQ(usage_line({"--s"}),
              "seltrace: option '--s' is ambiguous: --seed, --step, --summary. Try 'seltrace --help'.\n");
    EXPECT_EQ(usage_line({"--\x1b"}), "seltrace: unknown option '--\\033'. Try 'seltrace --help'.\n");
}

// The entry that ended a run, on standard error after the terminal is
// given back: its bytes are code page 437, as the layer holds what was
// typed (0x82 is an e with an acute), quoted for the set the terminal shows.
TEST(exit_notes, the_failed_entry_is_quoted_for_the_set_in_force)
{
    const console::failed_entry typed{"\x82"
                                      "2J"};
    EXPECT_EQ(cli::failed_entry_line(typed, stream::charset::utf8), "seltrace: '\xc3\xa9"
                                                                    "2J' is not a whole number (exit status 106)\n");
    for (const stream::charset set : {stream::charset::latin1, stream::charset::latin9, stream::charset::ascii}) {
        EXPECT_EQ(cli::failed_entry_line(typed, set),
                  "seltrace: '\\303\\2512J' is not a whole number (exit status 106)\n");
    }
    // A control typed at the entry is spelled out, not shown as its glyph.
    EXPECT_EQ(cli::failed_entry_line(console::failed_entry{"a\x1b"}, stream::charset::utf8),
              "seltrace: 'a\\033' is not a whole number (exit status 106)\n");
}

}  // namespace

namespace {

// Whether `name` stands in `words` as a word of its own.
bool names_word(const std::string& words, const std::string& name)
{
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = words.find(name); at != std::string::npos; at = words.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !letter(words[at - 1])) && (end == words.size() || !letter(words[end]))) {
            return true;
        }
    }
    return false;
}

// The help is built from the lists: every line still fits 79 columns, and
// each option's words name every entry of its list.
TEST(help, fits_79_columns_and_names_every_entry_of_each_list)
{
    const std::string help = cli::help_text();
    std::size_t from = 0;
    for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', from)) {
        EXPECT_LE(end - from, 79u) << help.substr(from, end - from);
        from = end + 1;
    }
    // An option's words, carried over lines, as one text.
    const auto words_of = [&](const std::string& option) {
        const std::size_t at = help.find(option);
        std::string words;
        for (std::size_t line = help.rfind('\n', at) + 1; line < help.size();) {
            const std::size_t end = help.find('\n', line);
            words += " " + help.substr(line + 21, end - line - 21);
            line = end + 1;
            if (help.compare(line, 21, std::string(21, ' ')) != 0) {
                break;
            }
        }
        return words;
    };
    struct case_t {
        std::string option;
        std::vector<std::string> names;
    };
    const case_t cases[] = {
        {"--lang=LANG", cli::language_codes()},
        {"--format=FMT", cli::format_names()},
        {"--data=KIND", cli::kind_names()},
        {"--choice=C", cli::choice_numbers()},
    };
    for (const auto& c : cases) {
        const std::string words = words_of(c.option);
        ASSERT_FALSE(c.names.empty()) << c.option;
        for (const std::string& name : c.names) {
            EXPECT_TRUE(names_word(words, name)) << c.option << " names " << name << ":" << words;
        }
    }
    EXPECT_NE(words_of("--delay=MS")
                  .find("(" + std::to_string(cli::least_delay_ms) + " to " + std::to_string(cli::most_delay_ms) + ")"),
              std::string::npos);
}

}  // namespace
