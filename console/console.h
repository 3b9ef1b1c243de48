// The console text layer as the sort tracer sees it: every operation the
// tracer calls, and nothing else.
//
// Writes only append to the output buffer; the cells take the colours in
// force when the buffer is flushed, so every run of writes is closed by
// flush_output() or write_line() before the colours change. Every statement
// is followed by check_io().
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

void set_text_color(std::uint8_t c);
void set_text_background(std::uint8_t c);
void clear_screen();

void write_text(std::string_view s, int width = 0);
void write_char(std::uint8_t c, int width = 0);
void write_int(std::int32_t v, int width = 0);
void write_line();
void flush_output();

// Columns of the window, as the last flush or key wait found it.
int window_width();

// One whole number from the keyboard; 0 with the status set to 106 when the
// entry is not a valid number.
std::int32_t read_int();
// Discards the rest of the current line; waits for a new one when none is left.
void skip_line();
// Ends the process through the failure report when the status is set.
void check_io();

// 0 to l - 1 for l >= 1, from a fixed start state: the same on every run.
std::int32_t random_below(std::int32_t l);

// One thing a learner would point at in the trace. Marked before its rows
// are written, between statements; a console that does not step through
// the trace ignores the marks.
enum class step_kind : std::uint8_t {
    pass_start,  // the pass heading, imax set to i, the inner loop's lines
    comparison,  // one comparison line
    swap,        // the before-swap table, the connector, the after-swap table
    pass_end,    // the pass's closing line
    result,      // the result heading and the sorted table
};

// The trace's own values at the step: i the pass, k the inner index of a
// comparison, imax the selected index once the step is done, outcome the
// TRUE or FALSE the comparison line shows.
struct step_mark {
    step_kind kind = step_kind::pass_start;
    std::int32_t i = 0;
    std::int32_t k = 0;
    std::int32_t imax = 0;
    bool outcome = false;
};

void mark_step(const step_mark& s);

}  // namespace console
