#include "decorators/record_backend.h"

#include <cstdio>

namespace decorators {

record_backend::record_backend(int cols, std::uint8_t attr) : cols_(cols), start_attr_(attr), fill_attr_(attr) {}

console::console_info record_backend::info() { return {cols_, window_rows, 1, 1, start_attr_}; }

// Rows below the last one written are blanks in the colours of the last
// clear, as a cleared window holds them.
void record_backend::reach(int row)
{
    while (static_cast<int>(record_.rows.size()) < row) {
        record_.rows.emplace_back(static_cast<std::size_t>(cols_), console::cell{' ', fill_attr_});
    }
}

void record_backend::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    reach(row);
    record_.rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = {byte, attr};
}

// Not reached with a window this tall; should it be, the top row goes as
// it goes from a window.
void record_backend::scroll_up(std::uint8_t attr)
{
    if (!record_.rows.empty()) {
        record_.rows.erase(record_.rows.begin());
    }
    fill_attr_ = attr;
}

void record_backend::blank(std::uint8_t attr)
{
    record_.rows.clear();
    record_.steps.clear();
    fill_attr_ = attr;
}

void record_backend::step_begins(const console::step_mark& s, int row) { record_.steps.push_back({s, row}); }

void record_backend::place_cursor(int col, int row)
{
    reach(row);
    cursor_col_ = col;
    cursor_row_ = row;
}

console::key_event record_backend::next_key() { return {console::key_event::kind::end_of_input, 0}; }

void record_backend::write_stdout(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

void record_backend::write_stderr(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stderr); }

void record_backend::end_process(int status) { throw console::process_ended{status}; }

}  // namespace decorators
