// The terminal goes away under the program (its window is closed: the
// master side of the pty is closed and the kernel hangs the terminal up):
// the program ends promptly, by SIGHUP, or, with SIGHUP ignored as under
// nohup, by the end of its input as the rules give it, without writing
// into the void for ever or waiting for keys that cannot come.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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

// Practice ended by the terminal closed under it, or by SIGTERM (a session
// ended, a machine shut down): what the learner answered is appended to the
// record file, marked not finished, and the program still ends by the
// signal, with the terminal left as found where it is still there.
TEST(practice_ended_by_a_signal, keeps_what_was_answered)
{
    struct ending {
        const char* name;
        bool hang_up;
        int sig;
    };
    for (const ending& e :
         {ending{"hang-up", true, SIGHUP}, ending{"SIGTERM", false, SIGTERM}, ending{"SIGHUP sent", false, SIGHUP}}) {
        SCOPED_TRACE(e.name);
        std::string folder = (std::filesystem::temp_directory_path() / "seltrace-faults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        const std::string file = folder + "/class.jsonl";
        fault_terminal term(25, 80);
        auto argv = e2e::seltrace_argv();
        for (const char* arg : {"--quiz", "-n", "3", "-c", "1", "--lang=en", "--name=Ani"}) argv.emplace_back(arg);
        argv.push_back("--record=" + file);
        term.start(argv);
        ASSERT_TRUE(term.wait_until([&] { return term.alternate_screen(); })) << term.dump();
        // FALSE where TRUE is right, then TRUE: two answered, one right.
        term.type("\x1b[Cf\x1b[Ct");
        ASSERT_TRUE(term.wait_for_text("score 1/2")) << term.dump();
        if (e.hang_up) {
            term.hang_up();
        } else {
            term.send_signal(e.sig);
        }
        ASSERT_TRUE(term.wait_until([&] { return !term.running(); })) << "the program is still running";
        EXPECT_TRUE(ended_as(term.status(), expected_end::killed_by(e.sig))) << term.stderr_text();
        if (!e.hang_up) {
            EXPECT_TRUE(terminal_left_as_found(term));
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::filesystem::remove_all(folder);
        const std::string line = text.str();
        ASSERT_FALSE(line.empty()) << "no record was kept\n" << term.stderr_text();
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line;
        EXPECT_EQ(j.at("name"), "Ani");
        EXPECT_EQ(j.at("answered"), 2);
        EXPECT_EQ(j.at("right"), 1);
        EXPECT_EQ(j.at("finished"), false);
    }
}

}  // namespace
}  // namespace faults
