/*
 * Turns a recorded run into the session that drawing reads from, and gives the pseudo-code lines
 * their text and indentation. make_session() cuts the rows into steps, measures the trace, has an
 * array state made for each step, and then measures each step's code line with its words. The
 * order matters: states_of() is handed the session with steps and values in place, and describe()
 * takes a state. The words are kept by pointer, so their table must outlive the session.
 */
#include "viewer/session.h"

#include <algorithm>
#include <utility>

#include "texts/language.h"
#include "viewer/describe.h"

namespace viewer {
namespace {

constexpr int least_trace_cols = 80;

// A byte of 0 counts as a blank, and so does a row with no cells at all.
bool is_blank(const std::vector<console::cell>& row)
{
    return std::all_of(row.begin(), row.end(), [](const console::cell& c) { return c.byte == ' ' || c.byte == 0; });
}

// Searches from the right and gives a 1-based column, so 0 is free to mean a row with nothing in
// it.
int last_used_col(const std::vector<console::cell>& row)
{
    for (int col = static_cast<int>(row.size()); col >= 1; --col) {
        const std::uint8_t b = row[static_cast<std::size_t>(col - 1)].byte;
        if (b != ' ' && b != 0) {
            return col;
        }
    }
    return 0;
}

}  // namespace

code_line line_of(console::step_kind kind)
{
    switch (kind) {
    case console::step_kind::pass_start: return code_line::imax_start;
    case console::step_kind::comparison: return code_line::comparison;
    case console::step_kind::swap: return code_line::swap;
    case console::step_kind::pass_end: return code_line::outer_loop;
    case console::step_kind::result: return code_line::none;
    }
    return code_line::none;
}

std::vector<step> step_list(const console::grid& rows, const std::vector<console::recorded_step>& marks)
{
    std::vector<step> steps;
    const int row_count = static_cast<int>(rows.size());
    int comparisons = 0;
    int swaps = 0;
    for (std::size_t j = 0; j < marks.size(); ++j) {
        step s;
        s.mark = marks[j].mark;
        s.first_row = marks[j].row;
        // With marks at rows 5 and 9 the first step may reach row 8, and if row 8 is blank it ends
        // at 7. The last step may run to the record's end. Two marks on one row put end below
        // first_row, so the search does not run and last_row stays at first_row.
        const int end = j + 1 < marks.size() ? marks[j + 1].row - 1 : row_count;
        s.last_row = s.first_row;
        for (int row = std::min(end, row_count); row > s.first_row; --row) {
            if (!is_blank(rows[static_cast<std::size_t>(row - 1)])) {
                s.last_row = row;
                break;
            }
        }
        s.line = line_of(s.mark.kind);
        if (s.mark.kind == console::step_kind::comparison) {
            ++comparisons;
        }
        if (s.mark.kind == console::step_kind::swap && s.mark.imax != s.mark.i) {
            ++swaps;
        }
        // Each step stores the totals so far, so a jump to a step in either direction needs no
        // recount.
        s.comparisons = comparisons;
        s.swaps = swaps;
        steps.push_back(s);
    }
    return steps;
}

session make_session(const console::recorded_run& record, const selection::variant& code,
                     const texts::viewer_words& words, int delay_ms, std::vector<std::int32_t> values)
{
    session s;
    s.values = std::move(values);
    s.rows = record.rows;
    s.steps = step_list(s.rows, record.steps);
    s.trace_cols = least_trace_cols;
    for (const auto& row : s.rows) {
        s.widest_row = std::max(s.widest_row, last_used_col(row));
    }
    // A widest row of 60 still gives 80 columns, one of 95 gives 95; widest_row keeps the real
    // figure.
    s.trace_cols = std::max(s.trace_cols, s.widest_row);
    s.code = code;
    s.words = &words;
    s.delay_ms = delay_ms;
    s.states = states_of(s);
    for (std::size_t j = 0; j < s.steps.size(); ++j) {
        // Needs states to hold one entry for each step, in the same order.
        const std::size_t line =
            code_text(s, s.steps[j].line).size() + 3 + describe(s, j, s.states[j], s.words->steps).shown.size();
        s.step_line_cols = std::max(s.step_line_cols, static_cast<int>(line));
    }
    return s;
}

std::string code_text(const session& s, code_line line)
{
    const texts::viewer_words& w = *s.words;
    const bool backward = s.code.loop == selection::direction::backward;
    switch (line) {
    case code_line::outer_loop: return std::string(backward ? w.backward_outer : w.forward_outer);
    case code_line::imax_start: return std::string(w.imax_start);
    case code_line::inner_loop: return std::string(backward ? w.backward_inner : w.forward_inner);
    case code_line::comparison:
        return std::string(w.comparison_head) + std::string(selection::symbol(s.code.op)) +
               std::string(w.comparison_tail);
    case code_line::swap: return std::string(w.swap);
    case code_line::none: break;
    }
    return {};
}

// The swap stands level with the inner loop, since it runs once a pass, after that loop.
int code_indent(code_line line)
{
    switch (line) {
    case code_line::outer_loop: return 0;
    case code_line::comparison: return 4;
    default: return 2;
    }
}

}  // namespace viewer
