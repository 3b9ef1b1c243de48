#include "decorators/record_tee.h"

#include <algorithm>
#include <utility>

#include "console/layer.h"

namespace decorators {

record_tee::record_tee(console::backend& inner, console::run_observer& inner_events, hand_over at_result,
                       afterwards then)
    : forwarding_backend(inner),
      forwarding_observer(inner_events),
      at_result_(std::move(at_result)),
      then_(std::move(then)),
      record_(record_cols)
{}

// A size the console reports now is the size of its cells from now on: one
// kept from while the record was shown is older and is dropped.
bool record_tee::resized(int& cols, int& rows)
{
    if (inner_.resized(cols, rows)) {
        size_waiting_ = showing_;
        waiting_cols_ = cols;
        waiting_rows_ = rows;
        return true;
    }
    if (showing_ || !size_waiting_) {
        return false;
    }
    size_waiting_ = false;
    cols = waiting_cols_;
    rows = waiting_rows_;
    return true;
}

record_tee::place record_tee::place_of(int window_row)
{
    const int wanted = window_row + scrolled_;
    while (static_cast<int>(places_.size()) <= wanted) {
        const int row = static_cast<int>(places_.size());
        const place above = places_.back();
        const auto cont = std::find_if(continued_.begin(), continued_.end(),
                                       [row](const std::pair<int, int>& c) { return c.first == row; });
        if (cont != continued_.end()) {
            places_.push_back({above.row, above.col_offset + cont->second});
            continued_.erase(cont);
        } else {
            places_.push_back({above.row + 1, 0});
        }
    }
    return places_[static_cast<std::size_t>(wanted)];
}

void record_tee::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    inner_.set_cell(col, row, byte, attr);
    if (showing_) {
        return;
    }
    const place p = place_of(row);
    if (col + p.col_offset <= record_cols) {
        record_.set_cell(col + p.col_offset, p.row, byte, attr);
    }
}

// The row that comes in at the bottom is blanks in attr, as in the window.
void record_tee::scroll_up(std::uint8_t attr)
{
    inner_.scroll_up(attr);
    ++scrolled_;
    const place p = place_of(console::window_height());
    for (int col = 1; col <= std::min(console::window_width(), record_cols - p.col_offset); ++col) {
        record_.set_cell(col + p.col_offset, p.row, ' ', attr);
    }
}

void record_tee::blank(std::uint8_t attr)
{
    inner_.blank(attr);
    record_.blank(attr);
    scrolled_ = 0;
    places_.assign(1, place{});
    continued_.clear();
}

void record_tee::step_begins(const console::step_mark& s, int row)
{
    inner_events_.step_begins(s, row);
    record_.step_begins(s, place_of(row).row);
    if (s.kind == console::step_kind::result) {
        result_marked_ = true;
    }
}

// The next row carries on this one's line, a window's width further right.
void record_tee::wrapped(int row)
{
    inner_events_.wrapped(row);
    if (showing_) {
        return;
    }
    const int next = row + 1 + scrolled_;
    if (next < static_cast<int>(places_.size())) {
        return;  // reached already: the record keeps it as its own row
    }
    continued_.emplace_back(next, console::window_width());
}

void record_tee::place_cursor(int col, int row)
{
    inner_.place_cursor(col, row);
    if (!showing_) {
        const place p = place_of(row);
        record_.place_cursor(std::min(col + p.col_offset, record_cols), p.row);
    }
}

void record_tee::hand_over_once()
{
    if (!result_marked_ || handed_over_) {
        return;
    }
    handed_over_ = true;
    showing_ = true;
    at_result_(*this, *this, record_);
    showing_ = false;
    // The layer takes a size that changed meanwhile before it goes on, so
    // that whatever is written now wraps and scrolls in the window as it is.
    console::follow_window_size();
    if (then_) {
        then_();
    }
}

console::key_event record_tee::next_key()
{
    hand_over_once();
    return inner_.next_key();
}

console::key_wait record_tee::wait_key(int timeout_ms, console::key_event& e)
{
    hand_over_once();
    return inner_.wait_key(timeout_ms, e);
}

}  // namespace decorators
