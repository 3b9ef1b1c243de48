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

// Binds the layer to the terminal. With no terminal at all it reports on
// standard error and ends the process with status 1.
void init_console();

void set_text_color(std::uint8_t c);
void set_text_background(std::uint8_t c);
void clear_screen();

void write_text(std::string_view s, int width = 0);
void write_char(std::uint8_t c, int width = 0);
void write_int(std::int32_t v, int width = 0);
void write_line();
void flush_output();

// One whole number from the keyboard; 0 with the status set to 106 when the
// entry is not a valid number.
std::int32_t read_int();
// Discards the rest of the current line; waits for a new one when none is left.
void skip_line();
// Ends the process through the failure report when the status is set.
void check_io();

// 0 to l - 1 for l >= 1, from a fixed start state: the same on every run.
std::int32_t random_below(std::int32_t l);

}  // namespace console
