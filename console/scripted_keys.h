// A console that types the answers given on the command line itself: each
// at the entry it answers, as a learner would type it, echoed by the line
// editor the same way. Entries without an answer, and every key after the
// last entry, come from the console; every other operation is its own.
#pragma once

#include <cstddef>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace console {

class scripted_keys final : public backend {
public:
    // answers[e]: the keys of entry e (the first is 0), each byte one
    // character key, CR for Enter; none where the console's keys answer.
    scripted_keys(backend& inner, std::vector<std::optional<std::string>> answers);

    console_info info() override { return inner_.info(); }
    bool resized(int& cols, int& rows) override { return inner_.resized(cols, rows); }
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override
    {
        inner_.set_cell(col, row, byte, attr);
    }
    void scroll_up(std::uint8_t attr) override { inner_.scroll_up(attr); }
    void blank(std::uint8_t attr) override { inner_.blank(attr); }
    void mark_step(const step_mark& s, int row) override { inner_.mark_step(s, row); }
    void begin_entry() override;
    void place_cursor(int col, int row) override { inner_.place_cursor(col, row); }
    key_event next_key() override;
    key_wait wait_key(int timeout_ms, key_event& e) override;
    bool open_second_screen(int& cols, int& rows) override { return inner_.open_second_screen(cols, rows); }
    void close_second_screen() override { inner_.close_second_screen(); }
    void write_stdout(std::string_view bytes) override { inner_.write_stdout(bytes); }
    void write_stderr(std::string_view bytes) override { inner_.write_stderr(bytes); }
    [[noreturn]] void end_process(int status) override;

private:
    backend& inner_;
    std::vector<std::optional<std::string>> answers_;
    std::size_t entry_ = 0;  // entries begun so far
    std::string_view typing_;
};

}  // namespace console
