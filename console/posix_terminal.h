// The back end on a POSIX terminal.
#pragma once

#include <cstdint>

#include "console/backend.h"
#include "console/key_stream.h"
#include "console/terminal_encoder.h"

namespace console {

class posix_terminal final : public backend {
public:
    struct options {
        int output_fd = 1;             // the terminal the window is drawn on
        int keyboard_fd = 0;           // where the keys come from
        bool keyboard_is_terminal = true;
        bool stdout_is_terminal = false;  // the failure report lands on the terminal
        terminal_kind kind{};          // how it erases, which characters it shows
    };

    explicit posix_terminal(const options& o);

    console_info info() override;
    bool resized(int& cols, int& rows) override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    key_event next_key() override;
    // Cut short by a change of the window's size, or by a stop that took the
    // second screen away.
    key_wait wait_key(int timeout_ms, key_event& e) override;
    // The terminal's alternate screen.
    bool open_second_screen(int& cols, int& rows) override;
    void close_second_screen() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

    // Hands the batch of sequences to the terminal in one write.
    void send();
    // The last output and the terminal put back as it was found.
    void hand_back();

private:
    // Forgets the terminal's state after a stop.
    void catch_up();
    void send_to(int fd);
    // Waits up to timeout_ms (-1: for ever) for key bytes: their count, 0
    // when none came, -1 when none ever will.
    int read_keyboard(std::uint8_t* data, std::size_t capacity, int timeout_ms);

    int output_fd_;
    int keyboard_fd_;
    bool stdout_is_terminal_;
    // The window as the layer sees it: 80x25 when the terminal can't tell.
    int cols_ = 80;
    int rows_ = 25;
    bool size_known_ = false;

    static constexpr std::size_t send_threshold = 8192;
    // Builds the batch of sequences that the next write sends.
    terminal_encoder encoder_;
    bool report_started_ = false;
    // A wait for keys ends early when the window changes.
    bool wake_on_change_ = false;

    key_stream keys_;
};

}  // namespace console
