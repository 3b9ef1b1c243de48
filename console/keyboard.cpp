// Keyboard side of the layer: read_key(), the line editor on the screen,
// read_int(), skip_line() and the status check.
#include <optional>
#include <string>

#include "console/layer.h"
#include "console/layer_state.h"
#include "console/line_editor.h"

namespace console {
namespace {

input_state& in() { return state().input; }

int length() { return static_cast<int>(in().line.size()); }
bool exhausted() { return in().position >= length(); }

// The next key the editor sees, waiting for it.
key_event next_editor_key()
{
    for (;;) {
        if (const auto k = in().keys.take(current_backend().next_key())) {
            return *k;
        }
    }
}

// The line editor's echo goes through the cell writer at the layer's cursor.
void echo(std::uint8_t b) { put_byte(b); }

// What changed from one line to the next, as the screen shows it: a shorter
// line is erased from its end, BS, blank, BS, after the cursor has gone
// there over the line; otherwise the cursor moves, going right over the
// bytes of the new line.
void echo_change(const line& was, const line& now)
{
    if (now.text.size() < was.text.size()) {
        for (std::size_t j = static_cast<std::size_t>(was.cursor); j < was.text.size(); ++j) {
            echo(static_cast<std::uint8_t>(was.text[j]));
        }
        for (std::size_t j = now.text.size(); j < was.text.size(); ++j) {
            echo(key_byte::backspace);
            echo(' ');
            echo(key_byte::backspace);
        }
        return;
    }
    for (int j = was.cursor; j < now.cursor; ++j) {
        echo(static_cast<std::uint8_t>(now.text[static_cast<std::size_t>(j)]));
    }
    for (int j = now.cursor; j < was.cursor; ++j) {
        echo(key_byte::backspace);
    }
}

}  // namespace

void reset_keyboard() { in() = input_state{}; }

std::string_view input_line() { return in().line; }
int read_position() { return in().position; }
std::uint16_t io_status() { return in().status; }
std::optional<failed_entry> entry_failure() { return in().failure; }

int read_key()
{
    if (in().pending_code) {
        const std::uint8_t code = *in().pending_code;
        in().pending_code.reset();
        return code;
    }
    const key_event k = next_editor_key();
    switch (k.what) {
    case key_event::kind::end_of_input: return key_end_of_input;
    case key_event::kind::special: in().pending_code = k.code; return 0;
    default: return k.code;
    }
}

bool read_line()
{
    in().position = 0;
    in().line.clear();
    if (in().ended) {
        return false;
    }
    line typed;
    for (;;) {
        follow_window_size();
        place_cursor();
        const key_event k = next_editor_key();
        if (k.what == key_event::kind::end_of_input) {
            // Keys that run out complete a line in progress as Enter would;
            // with nothing typed there is no line, and no Enter to echo.
            in().ended = true;
            if (typed.text.empty()) {
                return false;
            }
            break;
        }
        if (k.what == key_event::kind::character && k.code == key_byte::enter) {
            break;
        }
        const line next = edit(typed, k);
        echo_change(typed, next);
        typed = next;
    }
    echo(key_byte::enter);
    echo(key_byte::line_feed);
    in().line = typed.text + "\r\n";
    place_cursor();
    return true;
}

std::int32_t read_int()
{
    if (in().status != 0) {
        return 0;
    }
    current_observer().entry_begins();
    word w;
    for (;;) {
        if (exhausted() && !read_line()) {
            in().status = status_invalid_number;
            in().failure = failed_entry{};
            return 0;
        }
        w = first_word(in().line, in().position);
        in().position = w.end;
        if (w.begin < w.end) {
            break;
        }
    }
    const std::string_view token =
        input_line().substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.end - w.begin));
    const auto value = convert_number(token);
    if (!value) {
        in().status = status_invalid_number;
        in().failure = failed_entry{std::string(token)};
        return 0;
    }
    return *value;
}

void skip_line()
{
    if (in().status != 0) {
        return;
    }
    for (;;) {
        if (exhausted() && !read_line()) {
            return;
        }
        const auto b = static_cast<std::uint8_t>(in().line[static_cast<std::size_t>(in().position++)]);
        if (b == key_byte::line_feed) {
            return;
        }
        if (b == key_byte::enter) {
            if (!exhausted() && in().line[static_cast<std::size_t>(in().position)] == key_byte::line_feed) {
                ++in().position;
            }
            return;
        }
    }
}

__attribute__((noinline)) void check_io()
{
    if (in().status == 0) {
        return;
    }
    const std::uint16_t code = in().status;
    in().status = 0;
    report_failure(code, __builtin_extract_return_addr(__builtin_return_address(0)));
}

}  // namespace console
