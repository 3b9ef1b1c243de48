// Ctrl+C ends the program by SIGINT, and the terminal is left as it was:
// the same modes, colours reset, the cursor visible.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <csignal>

namespace e2e {
namespace {

struct interrupt_case {
    const char* name;
    std::string count_keys;   // empty: Ctrl+C comes at the count prompt
    std::string choice_keys;  // empty: Ctrl+C comes at the choice prompt
    std::string typed_line;   // a line in progress when Ctrl+C comes
};

void PrintTo(const interrupt_case& c, std::ostream* os) { *os << c.name; }

class interrupt : public ::testing::TestWithParam<interrupt_case> {};

TEST_P(interrupt, ctrl_c_kills_by_sigint_and_restores_the_terminal)
{
    const auto& c = GetParam();
    pty_terminal term(200, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    if (!c.count_keys.empty()) {
        term.type(c.count_keys);
        ASSERT_TRUE(term.wait_for_text(fixtures::choice_row())) << term.dump();
    }
    if (!c.choice_keys.empty()) {
        term.type(c.choice_keys);
        ASSERT_TRUE(wait_for_final_wait(term, expected_run({"3", 3, "3", 3}))) << term.dump();
    }
    if (!c.typed_line.empty()) {
        auto at = term.cursor();
        term.type(c.typed_line);
        // The echo shows the keys were read in raw mode before Ctrl+C comes.
        ASSERT_TRUE(term.wait_until([&] { return term.cursor().col == at.col + int(c.typed_line.size()); }))
            << term.dump();
    }
    term.type("\x03");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_TRUE(term.status().signalled && term.status().signal == SIGINT) << term.status().describe();
    EXPECT_TRUE(terminal_restored(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, interrupt,
    ::testing::Values(interrupt_case{"at_the_count_prompt", "", "", ""},
                      interrupt_case{"with_a_count_typed", "", "", "12"},
                      interrupt_case{"at_the_choice_prompt", "3\r", "", "4"},
                      interrupt_case{"at_the_final_wait", "3\r", "3\r", ""}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace e2e
