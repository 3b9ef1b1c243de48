// The back end on a web page: the same VT/ECMA-48 stream as on a POSIX
// terminal (the terminal encoder), written to the page's terminal, and the
// keys it hands over, decoded as a terminal's keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/backend.h"
#include "console/key_stream.h"
#include "console/terminal_encoder.h"

namespace console {

class browser_terminal final : public backend {
public:
    browser_terminal(int cols, int rows);

    console_info info() override;
    // The page's terminal took a new size (the browser window, the text size).
    bool resized(int& cols, int& rows) override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    // What the page shows beside the terminal: the step in words, the
    // entry being typed, the final wait.
    void announce(std::string_view words) override;
    void begin_entry() override;
    void mark_step(const step_mark& s, int row) override;
    key_event next_key() override;
    key_wait wait_key(int timeout_ms, key_event& e) override;
    // The page terminal's alternate screen.
    bool open_second_screen(int& cols, int& rows) override;
    void close_second_screen() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

    // Hands the batch to the page's terminal.
    void send();
    // The last output and the terminal's own colours and cursor.
    void hand_back();

private:
    bool size_differs() const;

    int cols_;
    int rows_;
    terminal_encoder encoder_;
    bool report_started_ = false;
    bool handed_back_ = false;
    key_stream keys_;
};

}  // namespace console
