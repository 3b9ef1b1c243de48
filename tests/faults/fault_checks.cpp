/*
 * Turns the end state of a run into gtest results whose messages show what differed, usually with
 * a dump of the screen. Most checks read the emulated terminal by row and column;
 * block_in_the_trace also drives the program and asks the kernel where it sleeps. The expected
 * side is built here too: logical lines are wrapped to the window and padded in rows_in_window,
 * and rows_of_whole_run then applies the final Enter to them.
 */
#include "fault_checks.h"

#include <cstring>
#include <regex>

namespace faults {

std::string expected_end::describe() const
{
    if (by_signal) return std::string("killed by signal ") + strsignal(value);
    return "exit status " + std::to_string(value);
}

::testing::AssertionResult ended_as(const e2e::exit_status& actual, const expected_end& expected)
{
    // The flag is tested together with the number, so exit status 1 does not pass for signal 1.
    const bool same = expected.by_signal ? actual.signalled && actual.signal == expected.value
                                         : actual.exited && actual.code == expected.value;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected.describe() << ", got " << actual.describe();
}

::testing::AssertionResult block_in_the_trace(fault_terminal& term, const std::string& keys)
{
    if (!term.wait_for_raw_mode())
        return ::testing::AssertionFailure() << "the keyboard never left canonical mode\n" << term.dump();
    term.type("12\r" + keys);
    if (term.wait_until_blocked_in_write()) return ::testing::AssertionSuccess();
    // Asleep, but not in write: the program got rid of all its output and waits for something
    // else. That is a limit of the machine, so the test is skipped and not failed.
    if (term.process_state() == 'S')
        throw cannot_arrange{"this kernel's pty holds the whole trace: the program never blocked in write"};
    return ::testing::AssertionFailure() << "the program is neither blocked in write nor waiting (state "
                                         << term.process_state() << ")";
}

::testing::AssertionResult report_on_terminal(const pty_terminal& term, int row, int column)
{
    // The report takes four rows and the cursor stands on a fifth. In a window of 100 rows, row 95
    // is the last that fits: 95 + 4 = 99.
    if (row + 4 >= term.rows()) return ::testing::AssertionFailure() << "no room for the report below row " << row;
    // Kept in a named variable because the matches in m are iterators into it and are used further
    // down.
    const std::string first = term.row_text(row);
    std::smatch m;
    static const std::regex first_line("Runtime error 106 at 0x([0-9A-F]{8})");
    // The length is tested first, or begin() + column could pass the end of a short row.
    if (first.size() < static_cast<std::size_t>(column) ||
        !std::regex_match(first.begin() + column, first.end(), m, first_line))
        return ::testing::AssertionFailure() << "no report at row " << row << " column " << column << "\n"
                                             << term.dump();
    auto colours = e2e::row_in_default_colours(term, row, column, m[0]);
    if (!colours) return colours;
    colours = e2e::row_in_default_colours(term, row + 1, 0, "  0x" + m[1].str());
    if (!colours) return colours;
    if (!std::regex_match(term.row_text(row + 2), std::regex("  0x[0-9A-F]{8}")))
        return ::testing::AssertionFailure() << "the report's third line is missing\n" << term.dump();
    if (term.row_text(row + 3) != "" || term.cursor() != e2e::cursor_position{row + 4, 0})
        return ::testing::AssertionFailure() << "the report does not end in an empty line\n" << term.dump();
    return ::testing::AssertionSuccess();
}

bool at_final_wait(const pty_terminal& term, const std::vector<e2e::expected_line>& expected)
{
    // With fewer than seven lines all of them are compared. With none, only the cursor's column
    // decides.
    const int tail = std::min<int>(7, static_cast<int>(expected.size()));
    const auto at = term.cursor();
    if (at.col != 0 || at.row < tail) return false;
    // Counts upwards from the cursor: i = 1 compares the row right above it with the last expected
    // line.
    for (int i = 1; i <= tail; ++i)
        if (term.row_text(at.row - i) != e2e::text_of(expected[expected.size() - static_cast<std::size_t>(i)]))
            return false;
    return true;
}

std::vector<e2e::expected_line> rows_in_window(const std::vector<e2e::expected_line>& lines, int width, int height)
{
    std::vector<e2e::expected_line> rows;
    for (const auto& line : lines) {
        auto line_rows = e2e::wrap_to_rows({line}, width);
        for (std::size_t k = 0; k < line_rows.size(); ++k) {
            auto row = std::move(line_rows[k]);
            // True once the window is full. With height 2, rows 0 and 1 were there from the start
            // and row 2 is the first to scroll in.
            const bool scrolled_in = static_cast<int>(rows.size()) >= height;
            // k > 0 means a wrap made this row, so rows.back() is the filled row above it and has
            // a last cell to take the colours from.
            if (k > 0 && scrolled_in) {
                // Brought in by the wrap after the last cell of the row above.
                const auto fill = rows.back().back().attr;
                row.resize(static_cast<std::size_t>(width), e2e::expected_cell{U' ', fill});
            }
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::vector<e2e::expected_line> rows_of_whole_run(const e2e::run_entries& entries, int width, int height)
{
    return e2e::rows_after_final_enter(rows_in_window(e2e::expected_run(entries), width, height));
}

}  // namespace faults
