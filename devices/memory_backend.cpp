/*
 * Holds the window as one flat vector, row after row, and runs it from a queue in which keys and
 * new window sizes share one order. Key reads and waits take from the front; a size met there
 * resizes the window and sets resize_pending_, which stays set until resized() reports it. Rows
 * pushed out by scroll_up() are kept for transcript(), and the second screen borrows the same
 * cells while the window's own are put aside.
 */
#include "devices/memory_backend.h"

#include <algorithm>

namespace devices {

memory_backend::memory_backend(int cols, int rows, std::uint8_t attr)
    : cols_(cols),
      rows_(rows),
      start_attr_(attr),
      cells_(static_cast<std::size_t>(cols * rows), console::cell{' ', attr})
{}

void memory_backend::type(std::string_view typed)
{
    for (const char c : typed) {
        keys_.push_back({{console::key_event::kind::character, static_cast<std::uint8_t>(c)}});
    }
}

void memory_backend::press_special(std::uint8_t code) { keys_.push_back({{console::key_event::kind::special, code}}); }

void memory_backend::push(console::key_event e) { keys_.push_back({e}); }

void memory_backend::push_burst(const std::vector<console::key_event>& keys)
{
    // The first key is left unmarked, so a poll can't get it: a wait or next_key() must take it
    // before polls see the rest.
    for (std::size_t j = 0; j < keys.size(); ++j) {
        keys_.push_back({keys[j], 0, 0, j > 0});
    }
}

// An entry with 0 columns counts as a key, so cols must be above 0 here.
void memory_backend::push_resize(int cols, int rows) { keys_.push_back({{}, cols, rows}); }

bool memory_backend::inside(int col, int row) const { return col >= 1 && col <= cols_ && row >= 1 && row <= rows_; }

// Positions count from 1 and are not checked here, so callers must stay inside the window. With 80
// columns, column 3 of row 2 is index 82.
console::cell& memory_backend::cell_at(int col, int row)
{
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

const console::cell& memory_backend::at(int col, int row) const
{
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

std::string memory_backend::row_text(int row) const
{
    std::string text;
    for (int col = 1; col <= cols_; ++col) {
        text.push_back(static_cast<char>(at(col, row).byte));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

console::grid memory_backend::transcript() const
{
    // Rows that scrolled out keep the width they had then, so after a resize the rows may differ
    // in length.
    console::grid all = scrolled_;
    for (int row = 1; row <= rows_; ++row) {
        const auto first = cells_.begin() + (row - 1) * cols_;
        all.emplace_back(first, first + cols_);
    }
    return all;
}

console::console_info memory_backend::info()
{
    if (!size_known_) {
        return {0, 0, start_col_, start_row_, start_attr_};
    }
    return {cols_, rows_, start_col_, start_row_, start_attr_};
}

namespace {

// The cells of a cols_from x rows_from console::grid in a new size, its top left kept.
std::vector<console::cell> regrid(const std::vector<console::cell>& from, int cols_from, int rows_from, int cols,
                                  int rows, console::cell fill)
{
    std::vector<console::cell> grown(static_cast<std::size_t>(cols * rows), fill);
    for (int row = 0; row < std::min(rows, rows_from); ++row) {
        for (int col = 0; col < std::min(cols, cols_from); ++col) {
            grown[static_cast<std::size_t>(row * cols + col)] = from[static_cast<std::size_t>(row * cols_from + col)];
        }
    }
    return grown;
}

}  // namespace

void memory_backend::resize(int cols, int rows)
{
    const console::cell fill{' ', start_attr_};
    cells_ = regrid(cells_, cols_, rows_, cols, rows, fill);
    // The cells put aside must change size too, or closing the second screen would bring back a
    // vector that no longer fits cols_ x rows_. Both calls need the old size, so cols_ and rows_
    // are set after them.
    if (second_open_) {
        first_cells_ = regrid(first_cells_, cols_, rows_, cols, rows, fill);
    }
    cols_ = cols;
    rows_ = rows;
    resize_pending_ = true;
}

bool memory_backend::resized(int& cols, int& rows)
{
    if (!resize_pending_) {
        return false;
    }
    // Several resizes before this call are reported as one, with the latest size.
    resize_pending_ = false;
    cols = cols_;
    rows = rows_;
    return true;
}

void memory_backend::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    if (!inside(col, row)) {
        out_of_window_ = true;
        return;
    }
    cell_at(col, row) = {byte, attr};
}

void memory_backend::scroll_up(std::uint8_t attr)
{
    ++scrolls_;
    // The top row is copied out before it is erased; the blank row added at the end keeps the
    // vector at cols_ x rows_ cells.
    scrolled_.emplace_back(cells_.begin(), cells_.begin() + cols_);
    cells_.erase(cells_.begin(), cells_.begin() + cols_);
    cells_.insert(cells_.end(), static_cast<std::size_t>(cols_), console::cell{' ', attr});
}

bool memory_backend::scroll_rows(int top, int bottom, int by, std::uint8_t attr)
{
    const auto row_at = [&](int row) { return cells_.begin() + (row - 1) * cols_; };
    // Works from a copy, since source and target rows overlap. With top 2, bottom 5 and by 1, row
    // 2 gets row 3 and row 5 turns blank; a negative by moves rows down. Rows lost here don't
    // enter the transcript.
    std::vector<console::cell> region(row_at(top), row_at(bottom) + cols_);
    const int size = bottom - top + 1;
    for (int k = 0; k < size; ++k) {
        const int from = k + by;
        const auto to = row_at(top + k);
        if (from >= 0 && from < size) {
            std::copy(region.begin() + from * cols_, region.begin() + (from + 1) * cols_, to);
        } else {
            std::fill(to, to + cols_, console::cell{' ', attr});
        }
    }
    return true;
}

void memory_backend::blank(std::uint8_t attr)
{
    for (auto& c : cells_) {
        c = {' ', attr};
    }
}

void memory_backend::place_cursor(int col, int row)
{
    if (!inside(col, row)) {
        // Unlike a cell outside the window, which is dropped, the position is still stored.
        out_of_window_ = true;
    }
    cursor_col_ = col;
    cursor_row_ = row;
}

console::key_event memory_backend::next_key()
{
    for (;;) {
        if (keys_.empty()) {
            return {console::key_event::kind::end_of_input, 0};
        }
        const scripted s = keys_.front();
        keys_.pop_front();
        if (s.cols == 0) {
            return s.key;
        }
        // The reader gets no sign of the new size here; it learns of it from resized() or the next
        // wait.
        resize(s.cols, s.rows);
    }
}

console::key_wait memory_backend::wait_key(int timeout_ms, console::key_event& e)
{
    // A poll takes no size from the queue and leaves a key that starts a new burst for a real
    // wait.
    if (timeout_ms == 0) {
        if (resize_pending_) {
            return console::key_wait::changed;
        }
        if (keys_.empty() || !keys_.front().with_previous) {
            return console::key_wait::timeout;
        }
        e = next_key();
        return console::key_wait::key;
    }
    key_waits_.push_back(timeout_ms);
    // The frame is kept before a queued size is applied, so it shows what stood on the screen when
    // the wait began.
    if (second_open_) {
        console::grid& frame = frames_.emplace_back();
        for (int row = 0; row < rows_; ++row) {
            const auto first = cells_.begin() + row * cols_;
            frame.emplace_back(first, first + cols_);
        }
    }
    if (!keys_.empty() && keys_.front().cols > 0) {
        resize(keys_.front().cols, keys_.front().rows);
        keys_.pop_front();
    }
    // Keys stay queued while a change is pending, and waits keep answering changed until resized()
    // is called.
    if (resize_pending_) {
        return console::key_wait::changed;
    }
    if (keys_.empty() && timeout_ms >= 0) {
        return console::key_wait::timeout;
    }
    // With no limit and an empty queue this is the end_of_input event, returned as a key.
    e = next_key();
    return console::key_wait::key;
}

bool memory_backend::open_second_screen(int& cols, int& rows)
{
    // A second call while open must not save again, or the second screen's cells would replace the
    // window's own.
    if (!second_open_) {
        first_cells_ = cells_;
        first_cursor_col_ = cursor_col_;
        first_cursor_row_ = cursor_row_;
        std::fill(cells_.begin(), cells_.end(), console::cell{' ', start_attr_});
        second_open_ = true;
    }
    cols = cols_;
    rows = rows_;
    return true;
}

void memory_backend::close_second_screen()
{
    if (second_open_) {
        cells_ = first_cells_;
        cursor_col_ = first_cursor_col_;
        cursor_row_ = first_cursor_row_;
        second_open_ = false;
    }
}

void memory_backend::write_stdout(std::string_view bytes) { stdout_.append(bytes); }

void memory_backend::write_stderr(std::string_view bytes) { stderr_.append(bytes); }

void memory_backend::end_process(int status) { throw console::process_ended{status}; }

}  // namespace devices
