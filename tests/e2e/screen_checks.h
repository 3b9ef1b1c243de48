// Checks shared by the end-to-end tests: cells against expected rows, the
// terminal as the program leaves it, and the keys of a whole dialogue.
#pragma once

#include "expected_screen.h"
#include "pty_terminal.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace e2e {

std::vector<std::string> seltrace_argv();

// A program on PATH, or empty when there is none.
std::string find_on_path(const std::string& name);

// The scrollback, oldest first, then every row of the window.
std::vector<cell_row> scrollback_and_window(const pty_terminal& term);

// A short screen written as text with a colour mask under it: in the mask
// 's' marks a cell in attr_selected, 'r' one in attr_sorted, anything else
// (or nothing) attr_normal.
struct literal_row {
    std::string text;  // UTF-8
    std::string mask = "";
};
std::vector<expected_line> rows_from_literal(const std::vector<literal_row>& rows);

// Cell by cell, text and colours: actual rows against expected rows, each
// padded to the full width with blanks in attr_normal. `first_row` labels
// the rows in the message.
::testing::AssertionResult rows_match(const std::vector<cell_row>& actual, const std::vector<expected_line>& expected,
                                      int first_row = 0);

// The whole window against `expected` from its top row down; rows past
// the end of `expected` must be blank in attr_normal. Rows in `skip` are
// left out (a test checks them itself).
::testing::AssertionResult window_matches(const pty_terminal& term, const std::vector<expected_line>& expected,
                                          const std::set<int>& skip = {});

// Cells [from, from + text length) of `row` hold `text` in the terminal's
// default colours, and the cells after it up to the right edge are blank in
// attr_normal.
::testing::AssertionResult row_in_default_colours(const pty_terminal& term, int row, int from, const std::string& text);

::testing::AssertionResult same_termios(const termios& before, const termios& after);

// After the program has ended: the termios as it was before the start, the
// cursor visible, and text that a later program writes without any colour
// setting shows in the terminal's default colours.
::testing::AssertionResult terminal_restored(pty_terminal& term);

// The four lines of the failure report for status 106, each ended by CR LF;
// `address` receives the first address.
::testing::AssertionResult is_failure_report(const std::string& bytes, std::string* address = nullptr);

// Waits until the rows above the cursor are the last rows of `expected`
// (the result heading and the sorted table) with the cursor at column 1:
// the program is waiting for the final Enter.
bool wait_for_final_wait(pty_terminal& term, const std::vector<expected_line>& expected);

// A whole dialogue of these entries: each typed at its prompt, the final
// Enter at the final wait, and the program's end awaited.
::testing::AssertionResult run_whole_dialogue(pty_terminal& term, const run_entries& entries);

// Types both entries (each already ended by Enter) when their prompts show.
::testing::AssertionResult type_entries(pty_terminal& term, const std::string& count_keys,
                                        const std::string& choice_keys,
                                        std::string_view count_prompt = fixtures::count_row(),
                                        std::string_view choice_prompt = fixtures::choice_row());

}  // namespace e2e
