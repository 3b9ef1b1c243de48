// The terminal goes away under the program (its window is closed: the
// master side of the pty is closed and the kernel hangs the terminal up):
// the program ends promptly, by SIGHUP, or, with SIGHUP ignored as under
// nohup, by the end of its input as the rules give it, without writing
// into the void for ever or waiting for keys that cannot come.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace faults {
namespace {

struct hang_up_case {
    const char* name;
    int rows;
    int cols;
    bool sighup_ignored;
    // Drives the program up to the moment the terminal is closed.
    std::function<::testing::AssertionResult(fault_terminal&)> drive;
    expected_end end;
};

void PrintTo(const hang_up_case& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> seltrace_ignoring_sighup()
{
    return {"/bin/sh", "-c", "trap '' HUP; exec \"$0\"", e2e::seltrace_argv()[0]};
}

::testing::AssertionResult at_count_prompt(fault_terminal& term)
{
    if (!term.wait_for_text(fixtures::count_row()) || !term.wait_for_raw_mode())
        return ::testing::AssertionFailure() << term.dump();
    return ::testing::AssertionSuccess();
}

// A choice typed but not ended: the end of the keys completes it.
::testing::AssertionResult with_choice_half_typed(fault_terminal& term)
{
    auto ok = e2e::type_entries(term, "3\r", "2");
    if (!ok) return ok;
    if (!term.wait_for_row(fixtures::choice_prompt_row, fixtures::choice_row("2")))
        return ::testing::AssertionFailure() << term.dump();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult while_blocked(fault_terminal& term) { return block_in_the_trace(term, "4\r"); }

::testing::AssertionResult at_final_wait_of_a_run(fault_terminal& term)
{
    auto ok = e2e::type_entries(term, "3\r", "1\r");
    if (!ok) return ok;
    if (!e2e::wait_for_final_wait(term, e2e::expected_run({"3", 3, "1", 1})))
        return ::testing::AssertionFailure() << term.dump();
    return ::testing::AssertionSuccess();
}

class hang_up : public ::testing::TestWithParam<hang_up_case> {};

TEST_P(hang_up, program_ends_promptly)
{
    const auto& c = GetParam();
    fault_terminal term(c.rows, c.cols);
    term.start(c.sighup_ignored ? seltrace_ignoring_sighup() : e2e::seltrace_argv());
    try {
        ASSERT_TRUE(c.drive(term));
    } catch (const cannot_arrange& e) {
        GTEST_SKIP() << e.why;
    }
    term.hang_up();
    ASSERT_TRUE(term.wait_until([&] { return !term.running(); })) << "the program is still running";
    EXPECT_TRUE(ended_as(term.status(), c.end));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, hang_up,
    ::testing::Values(
        hang_up_case{"at_the_count_prompt", 40, 80, false, at_count_prompt, expected_end::killed_by(SIGHUP)},
        hang_up_case{"while_the_trace_is_blocked_in_write", 2, 2, false, while_blocked, expected_end::killed_by(SIGHUP)},
        // Ignored: the keys end with no count entered, so the report and 106.
        hang_up_case{"at_the_count_prompt_with_sighup_ignored", 40, 80, true, at_count_prompt,
                     expected_end::exit_with(106)},
        // The end of the keys completes the choice line; the trace goes
        // nowhere, and the final wait ends at the end of the keys.
        hang_up_case{"with_the_choice_half_typed_and_sighup_ignored", 40, 80, true, with_choice_half_typed,
                     expected_end::exit_with(0)},
        hang_up_case{"while_the_trace_is_blocked_in_write_with_sighup_ignored", 2, 2, true, while_blocked,
                     expected_end::exit_with(0)},
        hang_up_case{"at_the_final_wait_with_sighup_ignored", 40, 80, true, at_final_wait_of_a_run,
                     expected_end::exit_with(0)}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace faults
