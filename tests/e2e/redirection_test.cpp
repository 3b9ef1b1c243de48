// Standard streams that are not the terminal: output to a file, keys from a
// pipe, a file or the null device, and no terminal at all.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(redirected_output, dialogue_stays_on_the_terminal_and_the_file_gets_nothing)
{
    pty_terminal term(200, 80);
    launch_options o;
    o.output = output_to::file;
    term.start(seltrace_argv(), o);
    ASSERT_TRUE(type_entries(term, "3\r", "3\r"));
    auto rows = expected_run({"3", 3, "3", 3});
    ASSERT_TRUE(wait_for_final_wait(term, rows)) << term.dump();
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    EXPECT_EQ(term.stdout_file_text(), "");
    EXPECT_TRUE(terminal_restored(term));
}

TEST(redirected_output, file_gets_only_the_failure_report)
{
    pty_terminal term(40, 80);
    launch_options o;
    o.output = output_to::file;
    term.start(seltrace_argv(), o);
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type("12abc\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 106) << term.status().describe();
    EXPECT_TRUE(is_failure_report(term.stdout_file_text()));
    // The terminal keeps the typed line and shows no report.
    auto lines = expected_run({"12abc", 0, "", 0});
    lines.resize(4);
    EXPECT_TRUE(window_matches(term, lines));
    EXPECT_EQ(term.cursor(), (cursor_position{4, 0}));
    EXPECT_TRUE(terminal_restored(term));
}

struct piped_case {
    const char* name;
    input_from source;
    std::string bytes;
    bool final_enter;  // false: the input ends before the final Enter
};

void PrintTo(const piped_case& c, std::ostream* os) { *os << c.name; }

class piped_input : public ::testing::TestWithParam<piped_case> {};

TEST_P(piped_input, lines_are_read_as_typed_keys)
{
    const auto& c = GetParam();
    pty_terminal term(200, 80);
    launch_options o;
    o.input = c.source;
    o.input_file_bytes = c.bytes;
    term.start(seltrace_argv(), o);
    if (c.source == input_from::pipe) {
        term.write_input(c.bytes);
        term.close_input();
    }
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0) << term.status().describe();
    auto rows = expected_run({"5", 5, "3", 3});
    EXPECT_TRUE(window_matches(term, rows_after_final_enter(rows)));
    const int end_row = static_cast<int>(rows.size()) + (c.final_enter ? 1 : 0);
    EXPECT_EQ(term.cursor(), (cursor_position{end_row, 0}));
    EXPECT_TRUE(terminal_restored(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, piped_input,
    ::testing::Values(piped_case{"pipe_with_lf", input_from::pipe, "5\n3\n\n", true},
                      piped_case{"pipe_with_cr", input_from::pipe, "5\r3\r\r", true},
                      piped_case{"file_with_cr_lf", input_from::file, "5\r\n3\r\n\r\n", true},
                      // A pipe has no Alt key: the Esc clears the 11, and the
                      // 5 is typed.
                      piped_case{"esc_before_a_digit_is_a_lone_esc", input_from::pipe, "11\0335\n3\n\n", true},
                      // Left, then the 5 over the 6.
                      piped_case{"left_moves_the_cursor", input_from::pipe, "6\033[D5\n3\n\n", true},
                      // The end of input completes the line in progress and
                      // ends the final wait.
                      piped_case{"pipe_ending_inside_the_choice_line", input_from::pipe, "5\r\n3", false},
                      // Fault seen: the end of input at the final wait was
                      // taken as an Enter on an empty line.
                      piped_case{"end_of_input_at_the_final_wait_is_no_enter", input_from::file, "5\n3\n", false}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(null_input, count_entry_fails_with_106_and_the_report)
{
    pty_terminal term(40, 80);
    launch_options o;
    o.input = input_from::null_device;
    term.start(seltrace_argv(), o);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 106) << term.status().describe();
    int report = -1;
    for (int r = 3; r < term.rows() && report < 0; ++r)
        if (term.row_text(r).find("Runtime error 106 at 0x") != std::string::npos) report = r;
    ASSERT_GE(report, 0) << term.dump();
    std::smatch m;
    const std::string first = term.row_text(report);
    ASSERT_TRUE(std::regex_search(first, m, std::regex("Runtime error 106 at 0x([0-9A-F]{8})$"))) << first;
    EXPECT_TRUE(row_in_default_colours(term, report, static_cast<int>(m.position(0)), m[0]));
    EXPECT_TRUE(row_in_default_colours(term, report + 1, 0, "  0x" + m[1].str()));
    EXPECT_TRUE(std::regex_match(term.row_text(report + 2), std::regex("  0x[0-9A-F]{8}"))) << term.dump();
    EXPECT_TRUE(terminal_restored(term));
    EXPECT_EQ(term.stderr_text(), "seltrace: the keys ran out before a whole number was entered (exit status 106)\n");
}

// Fault seen: the end of input at the count prompt was taken as an Enter on
// an empty line, which moved the report to the row below the prompt.
TEST(null_input, end_of_input_is_no_enter_so_the_report_starts_after_the_prompt)
{
    pty_terminal term(40, 80);
    launch_options o;
    o.input = input_from::null_device;
    term.start(seltrace_argv(), o);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 106) << term.status().describe();
    auto lines = expected_run({"", 0, "", 0});
    lines.resize(3);
    EXPECT_TRUE(window_matches(term, lines, {3, 4, 5}));
    const std::string first = term.row_text(3);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(
        first, m, std::regex(std::string(fixtures::count_prompt()) + "(Runtime error 106 at 0x([0-9A-F]{8}))")))
        << term.dump();
    auto prompt = term.row_cells(3);
    prompt.resize(15);
    EXPECT_TRUE(rows_match({prompt}, {ascii_line(fixtures::count_prompt())}, 3));
    EXPECT_TRUE(row_in_default_colours(term, 3, 15, m[1]));
    EXPECT_TRUE(row_in_default_colours(term, 4, 0, "  0x" + m[2].str()));
    EXPECT_TRUE(std::regex_match(term.row_text(5), std::regex("  0x[0-9A-F]{8}"))) << term.dump();
    EXPECT_EQ(term.cursor(), (cursor_position{7, 0}));
}

TEST(no_terminal, start_up_fails_with_its_message_and_writes_nothing_else)
{
    pty_terminal term(24, 80);
    launch_options o;
    o.controlling_terminal = false;
    o.input = input_from::null_device;
    o.output = output_to::file;
    term.start(seltrace_argv(), o);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 1) << term.status().describe();
    EXPECT_EQ(term.stderr_text(), "No way to get the console handle\r\n");
    EXPECT_EQ(term.stdout_file_text(), "");
    EXPECT_EQ(term.raw_output(), "");
}

}  // namespace
}  // namespace e2e
