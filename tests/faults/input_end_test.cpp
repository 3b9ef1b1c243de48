// Keys that run out, bytes that are not keys, and lines longer than a line
// holds: the program never waits for keys that cannot come, ends with 0 or
// 106 as the rules give, and the screen shows what the rules say.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

namespace faults {
namespace {

using e2e::expected_line;
using e2e::input_from;
using e2e::run_entries;

constexpr int window_rows = 100;
constexpr int width = 80;

// What a line of `count` bytes leaves: at most 254 of them are kept.
constexpr std::size_t max_typed_bytes = 254;

struct input_case {
    const char* name;
    input_from source;
    std::string file_bytes;
    // Feeds the keys: typed, or written into the pipe, which it closes.
    std::function<::testing::AssertionResult(fault_terminal&)> feed;
    int status;
    std::function<::testing::AssertionResult(fault_terminal&)> screen;
};

void PrintTo(const input_case& c, std::ostream* os) { *os << c.name; }

using step = std::function<::testing::AssertionResult(fault_terminal&)>;

::testing::AssertionResult nothing_to_feed(fault_terminal&) { return ::testing::AssertionSuccess(); }

// Writes `bytes` into the pipe, waits until the screen shows `text`, then
// closes the pipe: the keys end there.
step pipe_then_close_at(std::string bytes, std::string text)
{
    return [bytes, text](fault_terminal& term) -> ::testing::AssertionResult {
        term.write_input(bytes);
        if (!term.wait_for_text(text)) return ::testing::AssertionFailure() << "no \"" << text << "\"\n" << term.dump();
        term.close_input();
        return ::testing::AssertionSuccess();
    };
}

step pipe_then_close(std::string bytes)
{
    return [bytes](fault_terminal& term) -> ::testing::AssertionResult {
        term.write_input(bytes);
        term.close_input();
        return ::testing::AssertionSuccess();
    };
}

step pipe_then_close_at_final_wait(std::string bytes, run_entries entries)
{
    return [bytes, entries](fault_terminal& term) -> ::testing::AssertionResult {
        term.write_input(bytes);
        if (!e2e::wait_for_final_wait(term, e2e::wrap_to_rows(e2e::expected_run(entries), width)))
            return ::testing::AssertionFailure() << "no final wait\n" << term.dump();
        term.close_input();
        return ::testing::AssertionSuccess();
    };
}

step type_run(std::string count_keys, std::string choice_keys, run_entries entries)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, count_keys, choice_keys);
        if (!ok) return ok;
        if (!e2e::wait_for_final_wait(term, e2e::wrap_to_rows(e2e::expected_run(entries), width)))
            return ::testing::AssertionFailure() << "no final wait\n" << term.dump();
        term.type("\r");
        return ::testing::AssertionSuccess();
    };
}

// The whole run, then the final line as it was echoed and the row the
// cursor ends on; with no final line, the keys ended at the final wait and
// the cursor stays where the wait began.
step whole_run_screen(run_entries entries, std::optional<expected_line> final_line)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        auto lines = e2e::expected_run(entries);
        if (final_line) lines.push_back(*final_line);
        auto rows = rows_in_window(lines, width, window_rows);
        rows.emplace_back();
        auto ok = history_matches(term, rows);
        if (!ok) return ok;
        const e2e::cursor_position end{std::min(static_cast<int>(rows.size()), term.rows()) - 1, 0};
        if (term.cursor() != end)
            return ::testing::AssertionFailure() << "the cursor ends at row " << term.cursor().row << " column "
                                                 << term.cursor().col << ", not at row " << end.row;
        return ::testing::AssertionSuccess();
    };
}

// The lines of a run from the top down to the prompt row, which holds the
// prompt and the echo; the failure report starts at `report_col` of
// `report_row`.
step failure_screen(std::vector<expected_line> lines, int report_row, int report_col)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        const std::set<int> report_rows{report_row, report_row + 1, report_row + 2};
        auto ok = e2e::window_matches(term, lines, report_rows);
        if (!ok) return ok;
        if (report_col > 0) {
            auto cells = term.row_cells(report_row);
            cells.resize(static_cast<std::size_t>(report_col));
            auto line = lines[static_cast<std::size_t>(report_row)];
            ok = e2e::rows_match({cells}, {line}, report_row);
            if (!ok) return ok;
        }
        return report_on_terminal(term, report_row, report_col);
    };
}

std::vector<expected_line> lines_up_to(const run_entries& entries, std::size_t prompt_row)
{
    auto lines = e2e::expected_run(entries);
    lines.resize(prompt_row + 1);
    return lines;
}

// The count line of all 256 bytes in order, as the rules take it: NUL is
// no key, 1 to 6 are typed, BEL is stored but shows nothing, Backspace
// erases it together with the cell of the 6 before it (the echo's cursor
// stood on that cell), TAB is typed there, and LF ends the line. The bytes
// show as the code page 437 glyphs.
expected_line every_byte_echo() { return e2e::rows_from_literal({{"\u263A\u263B\u2665\u2666\u2663\u25CB"}})[0]; }

std::vector<expected_line> every_byte_count_lines()
{
    auto lines = lines_up_to({"", 0, "", 0}, fixtures::count_prompt_row);
    for (const auto& c : every_byte_echo()) lines[fixtures::count_prompt_row].push_back(c);
    return lines;
}

// Only the first word of the choice line counts; Ctrl+Y (25) among the
// bytes clears the line typed so far, Esc from a pipe is a lone Esc that
// finds it clear, and the first word left is bytes 28 to 31: not a number.
std::string choice_line_of_every_byte_but_line_ends()
{
    std::string line = "3 ";
    for (char b : every_byte())
        if (b != '\n' && b != '\r') line += b;
    return line;
}

// After the choice prompt the screen holds the echo of the cleared and
// retyped line and then the report. The BEL that stood in the line echoed
// nothing, yet its erase stepped back a cell: the screen ran one cell short
// of the line from then on, so clearing the line steps one cell into the
// prompt, and the first word, bytes 28 to 31, stands over the prompt's last
// blank. The rows before the prompt are checked, the start of the prompt
// row, and the report where it stands.
::testing::AssertionResult report_after_choice_echo(fault_terminal& term)
{
    constexpr int prompt_row = fixtures::choice_prompt_row;
    auto lines = lines_up_to({"5", 5, "", 0}, prompt_row);
    lines.pop_back();
    int report_row = -1;
    for (int r = prompt_row + 1; r < term.rows() && report_row < 0; ++r)
        if (term.row_text(r).rfind("Runtime error 106 at 0x", 0) == 0) report_row = r;
    if (report_row < 0) return ::testing::AssertionFailure() << "no report\n" << term.dump();
    std::set<int> skip;
    for (int r = prompt_row; r <= report_row + 2; ++r) skip.insert(r);
    auto ok = e2e::window_matches(term, lines, skip);
    if (!ok) return ok;
    const std::string echo_start = fixtures::choice_row() + "\u221F\u2194\u25B2\u25BC !\"#$%&'()*+,-./0123456789";
    if (term.row_text(prompt_row).rfind(echo_start, 0) != 0)
        return ::testing::AssertionFailure() << "the choice row does not begin with \"" << echo_start << "\"\n"
                                             << term.dump();
    return report_on_terminal(term, report_row, 0);
}

// Leading zeros that leave room for one more digit in a line.
std::string zeros() { return std::string(max_typed_bytes - 1, '0'); }

class input_end : public ::testing::TestWithParam<input_case> {};

TEST_P(input_end, ends_as_the_rules_give_and_the_screen_shows_it)
{
    const auto& c = GetParam();
    fault_terminal term(window_rows, width);
    e2e::launch_options o;
    o.input = c.source;
    o.input_file_bytes = c.file_bytes;
    term.start(e2e::seltrace_argv(), o);
    ASSERT_TRUE(c.feed(term));
    ASSERT_TRUE(term.wait_for_exit()) << "the program did not end\n" << term.dump();
    EXPECT_TRUE(ended_as(term.status(), expected_end::exit_with(c.status)));
    EXPECT_TRUE(c.screen(term)) << term.dump();
    EXPECT_TRUE(terminal_left_as_found(term));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, input_end,
    ::testing::Values(
        input_case{"null_device", input_from::null_device, "", nothing_to_feed, 106,
                   failure_screen(lines_up_to({"", 0, "", 0}, fixtures::count_prompt_row), fixtures::count_prompt_row, fixtures::count_column())},
        // The end of the file completes the choice line and ends the
        // final wait.
        input_case{"file_without_a_final_line_end", input_from::file, "5\n3", nothing_to_feed, 0,
                   whole_run_screen({"5", 5, "3", 3}, std::nullopt)},
        input_case{"pipe_closed_at_the_count_prompt", input_from::pipe, "", pipe_then_close_at("", fixtures::count_row()),
                   106, failure_screen(lines_up_to({"", 0, "", 0}, fixtures::count_prompt_row), fixtures::count_prompt_row, fixtures::count_column())},
        input_case{"pipe_closed_at_the_choice_prompt", input_from::pipe, "", pipe_then_close_at("5\n", fixtures::choice_row()),
                   106, failure_screen(lines_up_to({"5", 5, "", 0}, fixtures::choice_prompt_row), fixtures::choice_prompt_row, fixtures::choice_column())},
        input_case{"pipe_closed_at_the_final_wait", input_from::pipe, "",
                   pipe_then_close_at_final_wait("5\n3\n", {"5", 5, "3", 3}), 0,
                   whole_run_screen({"5", 5, "3", 3}, std::nullopt)},
        input_case{"every_byte_as_the_count_line", input_from::pipe, "", pipe_then_close(every_byte()), 106,
                   failure_screen(every_byte_count_lines(), 4, 0)},
        // The final line is discarded, whatever it holds.
        input_case{"every_byte_as_the_final_line", input_from::pipe, "", pipe_then_close("5\n3\n" + every_byte()),
                   0, whole_run_screen({"5", 5, "3", 3}, every_byte_echo())},
        input_case{"every_byte_but_line_ends_after_the_choice", input_from::pipe, "",
                   pipe_then_close("5\n" + choice_line_of_every_byte_but_line_ends() + "\n\n"), 106,
                   report_after_choice_echo},
        // 300 bytes typed: the first 254 are kept and shown, the rest
        // dropped, so the count is 5, not 59999... cut to 12.
        input_case{"overlong_count_line_typed", input_from::terminal, "",
                   type_run(zeros() + "5" + std::string(46, '9') + "\r", "3\r", {zeros() + "5", 5, "3", 3}), 0,
                   whole_run_screen({zeros() + "5", 5, "3", 3}, e2e::expected_line{})},
        // The same from a pipe at the choice: 2, not 27777... cut to 4.
        input_case{"overlong_choice_line_piped", input_from::pipe, "",
                   pipe_then_close("5\n" + zeros() + "2" + std::string(60, '7') + "\n\n"), 0,
                   whole_run_screen({"5", 5, zeros() + "2", 2}, e2e::expected_line{})},
        input_case{"overlong_final_line_piped", input_from::pipe, "",
                   pipe_then_close("5\n3\n" + std::string(300, 'x') + "\n"), 0,
                   whole_run_screen({"5", 5, "3", 3}, e2e::ascii_line(std::string(max_typed_bytes, 'x')))}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

}  // namespace
}  // namespace faults
