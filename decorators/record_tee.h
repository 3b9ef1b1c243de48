// A console in front of another: everything goes on to that one, and what
// the layer writes is also kept in a record, row by row from the top of the
// cleared window as if nothing ever scrolled away, with the trace's step
// marks. A line the layer wrapped at the window's edge stays one row of
// the record. At the first wait for a key after the result step the record is
// handed over, once, to whoever shows it; then, with the normal screen back
// and the layer's window size up to date, the one who showed it may write
// through the layer before the wait goes on.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "decorators/forwarding_backend.h"
#include "decorators/record_backend.h"

namespace decorators {

class record_tee final : public forwarding_backend, public forwarding_observer {
public:
    // Gets this console to draw on, the listener to tell of what it shows,
    // and the record. Whatever it draws is not recorded; a window size it
    // takes in reaches the layer afterwards.
    using hand_over =
        std::function<void(console::backend& screen, console::run_observer& events, const record_backend& record)>;

    // Wide enough for any row of a run; cells right of it are not kept.
    static constexpr int record_cols = 256;

    // Writes through the layer's output operations, at the cursor of the wait.
    using afterwards = std::function<void()>;

    // The run's events, heard from the layer, are passed on to inner_events.
    record_tee(console::backend& inner, console::run_observer& inner_events, hand_over at_result, afterwards then = {});

    const record_backend& record() const { return record_; }

    bool resized(int& cols, int& rows) override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    console::key_event next_key() override;
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override;
    void step_begins(const console::step_mark& s, int row) override;
    void wrapped(int row) override;

private:
    void hand_over_once();

    // Where a row of the window, counted from the top of the cleared window
    // as if nothing scrolled, stands in the record: its row, and the
    // columns before it when it carries on the line of the row above.
    struct place {
        int row = 0;
        int col_offset = 0;
    };
    place place_of(int window_row);

    hand_over at_result_;
    afterwards then_;
    record_backend record_;
    // Rows scrolled out of the window since it was cleared: the record's
    // row of a window row is row + scrolled_.
    int scrolled_ = 0;
    // Index: a row counted as place_of() counts them; [0] stands above row 1.
    std::vector<place> places_{place{}};
    // Rows the layer wrapped onto before they were reached, with the
    // columns of the line before them.
    std::vector<std::pair<int, int>> continued_;
    bool result_marked_ = false;
    bool handed_over_ = false;
    bool showing_ = false;
    // A size taken in while the record was shown, for the layer.
    bool size_waiting_ = false;
    int waiting_cols_ = 0;
    int waiting_rows_ = 0;
};

}  // namespace decorators
