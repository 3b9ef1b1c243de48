// The console text layer's inner operations and state, for the back ends,
// the consoles in front of them, the tests and the fuzzers. The tracer uses
// console.h only; the front ends use binding.h, cell.h and number.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/backend.h"
#include "console/binding.h"
#include "console/console.h"
#include "console/number.h"

namespace console {

// Output side.
std::uint8_t text_attr();
int window_height();
int cursor_col();
int cursor_row();
void put_byte(std::uint8_t b);
void place_cursor();
void scroll_up();
// Takes a new window size, when the console reports one, and keeps the
// cursor inside it. Each flush and each key wait start with it.
void follow_window_size();

// Keyboard side.
inline constexpr int key_end_of_input = -1;
inline constexpr std::uint16_t status_invalid_number = 106;

// The byte of the next key press; a special key gives 0, then its code.
// key_end_of_input once the keys have run out.
int read_key();
// Fills the input buffer with one edited line. False when the keys ran out
// with nothing typed, so that no line exists.
bool read_line();
// The current line and the read position in it.
std::string_view input_line();
int read_position();
std::uint16_t io_status();

// check_return: where the call of the failing check returns to.
[[noreturn]] void report_failure(std::uint16_t code, const void* check_return);

// Value generator.
long double random_fraction();
std::uint32_t random_int(std::uint32_t l);
void reset_keyboard();

}  // namespace console
