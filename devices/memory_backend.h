// A console in memory: a console::grid of cells with attributes, a cursor and a
// queue of scripted key events; it also keeps what the viewer announces. The tests and fuzzers drive the layer and
// the whole dialogue through it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/cell.h"
#include "console/run_events.h"

namespace devices {

class memory_backend final : public console::backend, public console::run_observer {
public:
    memory_backend(int cols, int rows, std::uint8_t attr = 0x07);

    // Scripting the keyboard. Each byte of typed is one character key.
    void type(std::string_view typed);
    void press_special(std::uint8_t code);
    void push(console::key_event e);
    // Keys that arrive together, as from one read: a wait with no time
    // (a poll) gets the next of them; any other key comes after a wait.
    void push_burst(const std::vector<console::key_event>& keys);
    // The window takes a new size when the keys reach this point.
    void push_resize(int cols, int rows);

    // A console that can't tell its size: info() reports 0 x 0.
    void hide_size() { size_known_ = false; }
    void set_start_cursor(int col, int row)
    {
        start_col_ = col;
        start_row_ = row;
    }
    // The window takes a new size, keeping what fits of its top left; the
    // layer hears of it at its next flush or key wait.
    void resize(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    const console::cell& at(int col, int row) const;
    // The bytes of a row, trailing blanks dropped.
    std::string row_text(int row) const;
    // Every row that has scrolled out of the window, oldest first, then the
    // window's rows: the whole run as a learner scrolling back would see it.
    console::grid transcript() const;

    int cursor_col() const { return cursor_col_; }
    int cursor_row() const { return cursor_row_; }
    const std::string& standard_output() const { return stdout_; }
    const std::string& standard_error() const { return stderr_; }
    std::size_t keys_left() const { return keys_.size(); }
    int scroll_count() const { return scrolls_; }
    // Any cell or cursor position that fell outside the window.
    bool out_of_window() const { return out_of_window_; }
    // The time limit of every wait_key() so far, in order (-1: none); a
    // poll, with a limit of 0, is no wait and is not kept.
    const std::vector<int>& key_waits() const { return key_waits_; }
    bool second_screen_shown() const { return second_open_; }
    // The second screen's rows at each wait_key() while it was shown, polls
    // left out.
    const std::vector<console::grid>& second_screen_frames() const { return frames_; }
    // Everything announced for a screen reader, in order.
    const std::vector<std::string>& announced() const { return announced_; }
    // Each change of the answer the viewer's screen waits for, in order.
    const std::vector<console::answer_kind>& answers_wanted() const { return wanted_; }

    console::console_info info() override;
    bool resized(int& cols, int& rows) override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    console::key_event next_key() override;
    // No time passes in memory: with no key left, a wait with a limit ends
    // at once by its time and one without one at the end of the keys.
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override;
    void announce(std::string_view words) override { announced_.emplace_back(words); }
    void answer_wanted(console::answer_kind kind) override { wanted_.push_back(kind); }
    bool open_second_screen(int& cols, int& rows) override;
    void close_second_screen() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

private:
    console::cell& cell_at(int col, int row);
    bool inside(int col, int row) const;

    int cols_;
    int rows_;
    std::uint8_t start_attr_;
    bool size_known_ = true;
    int start_col_ = 1;
    int start_row_ = 1;
    std::vector<console::cell> cells_;
    // The window's own cells and cursor while the second screen is shown.
    std::vector<console::cell> first_cells_;
    int first_cursor_col_ = 1;
    int first_cursor_row_ = 1;
    bool second_open_ = false;
    std::vector<int> key_waits_;
    std::vector<console::grid> frames_;
    std::vector<std::string> announced_;
    std::vector<console::answer_kind> wanted_;
    console::grid scrolled_;
    // A key, or a new window size when cols > 0.
    struct scripted {
        console::key_event key;
        int cols = 0;
        int rows = 0;
        bool with_previous = false;  // came in the same read as the key before it
    };
    std::deque<scripted> keys_;
    int cursor_col_ = 1;
    int cursor_row_ = 1;
    std::string stdout_;
    std::string stderr_;
    int scrolls_ = 0;
    bool out_of_window_ = false;
    bool resize_pending_ = false;
};

}  // namespace devices
