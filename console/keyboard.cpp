// Keyboard side of the layer: the key state of read_key(), the line editor,
// read_int(), skip_line() and the status check.
#include <array>

#include "console/layer.h"

namespace console {
namespace {

struct key_state {
    std::uint8_t pending = 0;
    bool have_pending = false;
    bool announce_special = false;
    bool alt_code_active = false;
    std::uint8_t alt_code = 0;
};

struct input_state {
    std::array<std::uint8_t, line_capacity> line{};
    int position = 0;
    int length = 0;
    // The keys have run out: from now on no new line comes.
    bool ended = false;
    std::uint16_t status = 0;
    key_state keys;
};

input_state in;

constexpr std::uint8_t enter = 13;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t ctrl_s = 19;
constexpr std::uint8_t ctrl_y = 25;
constexpr std::uint8_t ctrl_z = 26;
constexpr std::uint8_t escape = 27;

bool exhausted() { return in.position >= in.length; }

bool is_blank(std::uint8_t b) { return b == 9 || b == 10 || b == 13 || b == 32; }

// Looks at one event: true when it makes a key available, which is then
// pending (or, at the end of the keys, nothing ever will be).
bool take_event(const key_event& e, bool& ended)
{
    key_state& s = in.keys;
    switch (e.what) {
    case key_event::kind::character:
        if (e.code == 0) {
            // A typed NUL would pass for the start of a special key and
            // swallow the next key as its code: take it as an ignored one.
            s.announce_special = true;
        }
        s.pending = e.code;
        s.have_pending = true;
        return true;
    case key_event::kind::special:
        s.pending = e.code;
        s.have_pending = true;
        s.announce_special = true;
        return true;
    case key_event::kind::alt_digit:
        s.alt_code_active = true;
        s.alt_code = static_cast<std::uint8_t>((s.alt_code * 10 + e.code) % 256);
        return false;
    case key_event::kind::alt_release:
        if (s.alt_code_active) {
            const std::uint8_t value = s.alt_code;
            s.alt_code_active = false;
            s.alt_code = 0;
            if (value > 0) {
                s.pending = value;
                s.have_pending = true;
                return true;
            }
        }
        return false;
    case key_event::kind::end_of_input:
        ended = true;
        return true;
    }
    return false;
}

// The line editor's echo goes through the cell writer at the layer's cursor.
void echo(std::uint8_t b) { put_byte(b); }

struct line_editor {
    int cursor = 0;  // index at which the next typed byte goes
    int length = 0;  // typed bytes, CR LF not included

    void erase()
    {
        if (cursor == length && length > 0) {
            echo(backspace);
            echo(' ');
            echo(backspace);
            --cursor;
            --length;
        }
    }
    void home()
    {
        while (cursor > 0) {
            --cursor;
            echo(backspace);
        }
    }
    void left()
    {
        if (cursor > 0) {
            --cursor;
            echo(backspace);
        }
    }
    void right()
    {
        if (cursor < length) {
            echo(in.line[static_cast<std::size_t>(cursor++)]);
        }
    }
    void end()
    {
        while (cursor < length) {
            right();
        }
    }
    void clear()
    {
        end();
        while (length > 0) {
            erase();
        }
    }
    void type(std::uint8_t b)
    {
        if (cursor < max_typed_bytes) {
            in.line[static_cast<std::size_t>(cursor++)] = b;
            echo(b);
        }
    }
    void special(int code)
    {
        switch (code) {
        case key_code::home: home(); break;
        case key_code::left: left(); break;
        case key_code::right: right(); break;
        case key_code::end: end(); break;
        default: break;
        }
    }
    void complete()
    {
        echo(enter);
        echo(line_feed);
        in.line[static_cast<std::size_t>(length)] = enter;
        in.line[static_cast<std::size_t>(length + 1)] = line_feed;
        in.length = length + 2;
    }
};

}  // namespace

void reset_keyboard() { in = input_state{}; }

std::string_view input_line()
{
    return {reinterpret_cast<const char*>(in.line.data()), static_cast<std::size_t>(in.length)};
}
int read_position() { return in.position; }
std::uint16_t io_status() { return in.status; }

int read_key()
{
    key_state& s = in.keys;
    while (!s.have_pending) {
        bool ended = false;
        if (take_event(current_backend().next_key(), ended) && ended) {
            return key_end_of_input;
        }
    }
    if (s.announce_special) {
        s.announce_special = false;
        return 0;
    }
    s.have_pending = false;
    return s.pending;
}

bool read_line()
{
    in.position = 0;
    in.length = 0;
    if (in.ended) {
        return false;
    }
    line_editor ed;
    for (;;) {
        if (ed.cursor > ed.length) {
            ed.length = ed.cursor;
        }
        follow_window_size();
        place_cursor();
        const int b = read_key();
        if (b == key_end_of_input) {
            // Keys that run out complete a line in progress as Enter would;
            // with nothing typed there is no line, and no Enter to echo.
            in.ended = true;
            if (ed.length == 0) {
                return false;
            }
            break;
        }
        if (b == enter) {
            break;
        }
        switch (b) {
        case backspace:
        case ctrl_s:
            ed.erase();
            break;
        case escape:
        case ctrl_y:
            ed.clear();
            break;
        case ctrl_z:
            break;
        case 0:
            ed.special(read_key());
            break;
        default:
            ed.type(static_cast<std::uint8_t>(b));
            break;
        }
    }
    ed.complete();
    place_cursor();
    return true;
}

std::int32_t read_int()
{
    if (in.status != 0) {
        return 0;
    }
    current_backend().begin_entry();
    for (;;) {
        if (exhausted() && !read_line()) {
            in.status = status_invalid_number;
            return 0;
        }
        if (!is_blank(in.line[static_cast<std::size_t>(in.position)])) {
            break;
        }
        ++in.position;
    }
    const int begin = in.position;
    while (!exhausted() && !is_blank(in.line[static_cast<std::size_t>(in.position)])) {
        ++in.position;
    }
    const auto token = input_line().substr(static_cast<std::size_t>(begin),
                                           static_cast<std::size_t>(in.position - begin));
    const auto value = convert_number(token);
    if (!value) {
        in.status = status_invalid_number;
        return 0;
    }
    return *value;
}

void skip_line()
{
    if (in.status != 0) {
        return;
    }
    for (;;) {
        if (exhausted() && !read_line()) {
            return;
        }
        const std::uint8_t b = in.line[static_cast<std::size_t>(in.position++)];
        if (b == line_feed) {
            return;
        }
        if (b == enter) {
            if (!exhausted() && in.line[static_cast<std::size_t>(in.position)] == line_feed) {
                ++in.position;
            }
            return;
        }
    }
}

__attribute__((noinline)) void check_io()
{
    if (in.status == 0) {
        return;
    }
    const std::uint16_t code = in.status;
    in.status = 0;
    report_failure(code, __builtin_extract_return_addr(__builtin_return_address(0)));
}

}  // namespace console
