#include "stream/byte_terminal.h"

#include <algorithm>
#include <cstdlib>

#include "console/layer_state.h"

namespace stream {

byte_terminal::byte_terminal(terminal_kind kind, key_decoder::source keys_from)
    : encoder_(kind, cols_, rows_),
      window_(static_cast<std::size_t>(rows_), std::vector<console::cell>(static_cast<std::size_t>(cols_))),
      keys_(keys_from, kind.chars)
{}

// The window's cells keep their places from the top left; what a larger
// window adds is blank.
void byte_terminal::take_size(int cols, int rows)
{
    cols_ = cols;
    rows_ = rows;
    size_known_ = true;
    encoder_.resize(cols, rows);
    window_.resize(static_cast<std::size_t>(rows));
    for (auto& row : window_) {
        row.resize(static_cast<std::size_t>(cols));
    }
}

console::console_info byte_terminal::info()
{
    // A terminal can't be asked for its colours, and asking for the cursor
    // would race with typed keys: the dialogue sets both before any text.
    return {size_known_ ? cols_ : 0, size_known_ ? rows_ : 0, 1, 1, 0x07};
}

// A cell outside the window as last taken has no place on the terminal nor
// among the kept cells.
void byte_terminal::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    if (col < 1 || col > cols_ || row < 1 || row > rows_) {
        return;
    }
    catch_up();
    encoder_.set_cell(col, row, byte, attr);
    if (!second_screen_) {
        window_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = {byte, attr};
    }
}

void byte_terminal::scroll_up(std::uint8_t attr)
{
    catch_up();
    encoder_.scroll_up(attr);
    if (!second_screen_ && !window_.empty()) {
        window_.erase(window_.begin());
        window_.emplace_back(static_cast<std::size_t>(cols_), console::cell{' ', attr});
    }
}

void byte_terminal::blank(std::uint8_t attr)
{
    catch_up();
    encoder_.blank(attr);
    if (!second_screen_) {
        for (auto& row : window_) {
            std::fill(row.begin(), row.end(), console::cell{' ', attr});
        }
    }
}

bool byte_terminal::scroll_rows(int top, int bottom, int by, std::uint8_t attr)
{
    catch_up();
    encoder_.scroll_rows(top, bottom, by, attr);
    return true;
}

// The batch goes out when the program is about to wait or end: between two
// keys the screen shows the same, with far fewer writes. A long run of
// output goes out in parts all the same.
void byte_terminal::place_cursor(int col, int row)
{
    catch_up();
    encoder_.place_cursor(col, row);
    if (encoder_.pending().size() >= send_threshold) {
        send();
    }
}

void byte_terminal::send()
{
    const std::string_view bytes = encoder_.pending();
    if (!bytes.empty()) {
        put(sink::terminal, bytes);
        encoder_.sent();
    }
}

int byte_terminal::read(std::uint8_t* data, std::size_t capacity, int wait_ms, bool or_change)
{
    const key_read how = keys_.in_sequence() ? key_read::rest_of_sequence
                         : or_change         ? key_read::key_or_change
                                             : key_read::key;
    return read_keys(data, capacity, wait_ms, how);
}

console::key_event byte_terminal::next_key()
{
    catch_up();
    encoder_.complete();
    send();
    return keys_.next(
        [this](std::uint8_t* data, std::size_t capacity, int wait_ms) { return read(data, capacity, wait_ms, false); });
}

console::key_wait byte_terminal::wait_key(int timeout_ms, console::key_event& e)
{
    catch_up();
    encoder_.complete();
    send();
    const bool got = keys_.next_within(timeout_ms, e, [this](std::uint8_t* data, std::size_t capacity, int wait_ms) {
        return read(data, capacity, wait_ms, true);
    });
    if (got) {
        return console::key_wait::key;
    }
    return changed() ? console::key_wait::changed : console::key_wait::timeout;
}

// The window is shown whole before the alternate screen hides it; the
// terminal brings it back as it was.
bool byte_terminal::open_second_screen(int& cols, int& rows)
{
    catch_up();
    encoder_.enter_alternate_screen();
    second_screen_ = true;
    second_screen_shown(true);
    send();
    cols = cols_;
    rows = rows_;
    return true;
}

void byte_terminal::window_back()
{
    encoder_.leave_alternate_screen();
    if (!encoder_.kind().keeps_window) {
        encoder_.redraw(window_);
    }
}

void byte_terminal::close_second_screen()
{
    catch_up();
    window_back();
    send();
    second_screen_ = false;
    second_screen_shown(false);
}

void byte_terminal::write_stdout(std::string_view bytes)
{
    send();
    if (report_on_terminal() && !report_started_) {
        // The report stands in the terminal's own colours and text set.
        catch_up();
        encoder_.plain_text();
        send();
    }
    report_started_ = true;
    put(sink::standard_output, bytes);
}

void byte_terminal::write_stderr(std::string_view bytes)
{
    send();
    put(sink::standard_error, bytes);
}

// The normal ways out: the terminal's own colours and a visible cursor go
// in the same write as the last output.
void byte_terminal::hand_back()
{
    if (!handed_back_) {
        handed_back_ = true;
        catch_up();
        if (second_screen_) {
            window_back();
        }
        encoder_.hand_back();
        send();
        if (second_screen_) {
            second_screen_ = false;
            second_screen_shown(false);
        }
        handed_back();
    }
    send();
}

void byte_terminal::hand_back_at_exit()
{
    console::hand_back_at_exit([this] { hand_back(); });
}

void byte_terminal::end_process(int status)
{
    hand_back();
    std::exit(status);
}

}  // namespace stream
