// Output side of the layer: the output buffer, the cell writer with its
// control bytes, wrap at the right edge and scroll at the bottom row, the
// colour operations and the screen clear.
#include <array>
#include <charconv>

#include "console/layer.h"
#include "console/layer_state.h"

namespace console {
namespace {

constexpr int default_cols = 80;
constexpr int default_rows = 25;

output_state& out() { return state().output; }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// A write that fills the buffer flushes it at once and goes on.
void append_byte(std::uint8_t b)
{
    out().buffer[static_cast<std::size_t>(out().waiting++)] = b;
    if (out().waiting == output_buffer_capacity) {
        flush_output();
    }
}

void append_blanks(int count)
{
    for (int k = 0; k < count; ++k) {
        append_byte(' ');
    }
}

}  // namespace

void start(backend& b) { start(b, no_one); }

void start(backend& b, run_observer& events)
{
    out() = output_state{};
    out().console = &b;
    out().events = &events;
    const console_info info = b.info();
    out().width = info.cols > 0 ? info.cols : default_cols;
    out().height = info.rows > 0 ? info.rows : default_rows;
    out().col = clamp(info.cursor_col, 1, out().width);
    out().row = clamp(info.cursor_row, 1, out().height);
    out().attr = info.attr;
    reset_keyboard();
    reset_generator();
}

backend& current_backend() { return *out().console; }
run_observer& current_observer() { return *out().events; }
std::uint8_t text_attr() { return out().attr; }
int window_width() { return out().width; }
int window_height() { return out().height; }
int cursor_col() { return out().col; }
int cursor_row() { return out().row; }

void set_text_color(std::uint8_t c) { out().attr = static_cast<std::uint8_t>((out().attr & 0x70) | (c & 0x8F)); }

void set_text_background(std::uint8_t c)
{
    out().attr = static_cast<std::uint8_t>((out().attr & 0x8F) | ((c & 7) << 4));
}

void place_cursor() { out().console->place_cursor(out().col, out().row); }

void scroll_up() { out().console->scroll_up(out().attr); }

void put_byte(std::uint8_t b)
{
    switch (b) {
    case 7: break;
    case 8:
        if (out().col > 1) {
            --out().col;
        }
        break;
    case 10: ++out().row; break;
    case 13: out().col = 1; break;
    default:
        out().console->set_cell(out().col, out().row, b, out().attr);
        ++out().col;
        break;
    }
    if (out().col > out().width) {
        out().events->wrapped(out().row);
        out().col = 1;
        ++out().row;
    }
    while (out().row > out().height) {
        scroll_up();
        --out().row;
    }
}

void clear_screen()
{
    out().console->blank(out().attr);
    out().col = 1;
    out().row = 1;
    place_cursor();
}

void write_text(std::string_view s, int width)
{
    if (width > static_cast<int>(s.size())) {
        append_blanks(width - static_cast<int>(s.size()));
    }
    for (const char c : s) {
        append_byte(static_cast<std::uint8_t>(c));
    }
}

void write_char(std::uint8_t c, int width)
{
    append_blanks(width - 1);
    append_byte(c);
}

void write_int(std::int32_t v, int width)
{
    std::array<char, 12> digits{};
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), v);
    write_text(std::string_view(digits.data(), static_cast<std::size_t>(res.ptr - digits.data())), width);
}

void write_line()
{
    append_byte(13);
    append_byte(10);
    flush_output();
}

// Marks stand between statements, so nothing waits in the buffer and the
// row is where the step's first row will be written.
void mark_step(const step_mark& s) { out().events->step_begins(s, out().row); }

void follow_window_size()
{
    int cols = 0;
    int rows = 0;
    if (!out().console->resized(cols, rows) || cols <= 0 || rows <= 0) {
        return;
    }
    out().width = cols;
    out().height = rows;
    out().col = clamp(out().col, 1, out().width);
    out().row = clamp(out().row, 1, out().height);
}

void flush_output()
{
    follow_window_size();
    for (int k = 0; k < out().waiting; ++k) {
        put_byte(out().buffer[static_cast<std::size_t>(k)]);
    }
    out().waiting = 0;
    place_cursor();
}

}  // namespace console
