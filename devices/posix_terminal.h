// The back end on a POSIX terminal.
#pragma once

#include <cstdint>

#include "stream/byte_terminal.h"

namespace devices {

class posix_terminal final : public stream::byte_terminal {
public:
    struct options {
        int output_fd = 1;    // the terminal the window is drawn on
        int keyboard_fd = 0;  // where the keys come from
        bool keyboard_is_terminal = true;
        bool stdout_is_terminal = false;  // the failure report lands on the terminal
        stream::terminal_kind kind{};     // how it erases, which characters it shows
    };

    explicit posix_terminal(const options& o);

    bool resized(int& cols, int& rows) override;

private:
    void put(sink to, std::string_view bytes) override;
    // Waits up to wait_ms (-1: for ever) for key bytes: their count, 0 when
    // none came, -1 when none ever will; cut short by a change of the
    // window's size, or by a stop that took the second screen away.
    int read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how) override;
    bool report_on_terminal() const override { return stdout_is_terminal_; }
    // Forgets the terminal's state after a stop.
    void catch_up() override;
    bool changed() override;
    void second_screen_shown(bool shown) override;
    void handed_back() override;

    int output_fd_;
    int keyboard_fd_;
    bool stdout_is_terminal_;
};

}  // namespace devices
