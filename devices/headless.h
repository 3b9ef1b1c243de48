// A console with no terminal at all: keys in, cells out. The keys are the
// bytes of a stream (standard input), each a character key, CR, LF or
// CR LF an Enter; the window is a console in memory, and at the process's
// exit every row that scrolled out of it and then its own rows, trailing
// blanks and blank rows at the end dropped, go to a file (standard
// output) as UTF-8 lines, followed by what the program wrote to standard
// output meanwhile (the failure report). Chosen at start-up with
// SELTRACE_CONSOLE=headless; tests read a whole run from it with no
// pseudo-terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "devices/memory_backend.h"

namespace devices {

class headless_console final : public console::backend {
public:
    headless_console(int cols, int rows, std::FILE* keys, std::FILE* cells);

    // The rows and the standard output kept, to the cells' file, once.
    void write_cells();

    console::console_info info() override { return screen_.info(); }
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override { screen_.scroll_up(attr); }
    void blank(std::uint8_t attr) override { screen_.blank(attr); }
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override;
    void place_cursor(int col, int row) override { screen_.place_cursor(col, row); }
    console::key_event next_key() override;
    bool open_second_screen(int& cols, int& rows) override { return screen_.open_second_screen(cols, rows); }
    void close_second_screen() override { screen_.close_second_screen(); }
    void write_stdout(std::string_view bytes) override { stdout_ += bytes; }
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

private:
    memory_backend screen_;
    std::FILE* keys_;
    std::FILE* cells_;
    std::string stdout_;
    bool after_cr_ = false;
    bool written_ = false;
};

}  // namespace devices
