// A console whose first keys are a script: answers given on the command
// line, typed as a learner would type them and echoed by the line editor
// the same way. After the script the console's own keys follow; every other
// operation is the console's own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {

class scripted_keys final : public backend {
public:
    // Each byte of typed is one character key; CR is Enter.
    scripted_keys(backend& inner, std::string_view typed);

    console_info info() override { return inner_.info(); }
    bool resized(int& cols, int& rows) override { return inner_.resized(cols, rows); }
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override
    {
        inner_.set_cell(col, row, byte, attr);
    }
    void scroll_up(std::uint8_t attr) override { inner_.scroll_up(attr); }
    void blank(std::uint8_t attr) override { inner_.blank(attr); }
    void mark_step(const step_mark& s, int row) override { inner_.mark_step(s, row); }
    void place_cursor(int col, int row) override { inner_.place_cursor(col, row); }
    key_event next_key() override;
    void write_stdout(std::string_view bytes) override { inner_.write_stdout(bytes); }
    void write_stderr(std::string_view bytes) override { inner_.write_stderr(bytes); }
    [[noreturn]] void end_process(int status) override;

private:
    backend& inner_;
    std::string script_;
    std::size_t next_ = 0;
};

}  // namespace console
