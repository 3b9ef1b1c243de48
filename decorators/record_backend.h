// A console that keeps every row of a run. The window grows downward as
// rows are written, so nothing ever scrolls away, and each step of the
// trace is kept with the row it begins at. Batch output and the step viewer
// read the record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/cell.h"
#include "console/recorded_run.h"
#include "console/run_events.h"

namespace decorators {

class record_backend final : public console::backend, public console::run_observer {
public:
    // Taller than any run: the layer never scrolls a record.
    static constexpr int window_rows = 1 << 20;

    explicit record_backend(int cols, std::uint8_t attr = 0x07);

    int cols() const { return cols_; }
    // The colours of a cell nothing was written to since the last clear.
    std::uint8_t fill_attr() const { return fill_attr_; }
    // Every row written so far, each cols() cells wide, up to the lowest row
    // that holds a cell or the cursor.
    const console::grid& rows() const { return record_.rows; }
    // Each step of the trace with the row it begins at.
    const std::vector<console::recorded_step>& steps() const { return record_.steps; }
    // Both, as the viewer and the documents take them.
    const console::recorded_run& recorded() const { return record_; }
    int cursor_col() const { return cursor_col_; }
    int cursor_row() const { return cursor_row_; }

    console::console_info info() override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    // A record has no keyboard of its own: its keys come from a script.
    console::key_event next_key() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;
    void step_begins(const console::step_mark& s, int row) override;

private:
    void reach(int row);

    int cols_;
    std::uint8_t start_attr_;
    std::uint8_t fill_attr_;
    console::recorded_run record_;
    int cursor_col_ = 1;
    int cursor_row_ = 1;
};

}  // namespace decorators
