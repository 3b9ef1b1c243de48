// A console in front of another that passes every operation on to it, and
// a listener in front of another that passes every event of the run on to
// it: the bases of the consoles that change only a few of them (answers
// typed from the command line, a record kept on the side).
#pragma once

#include <cstdlib>

#include "console/backend.h"
#include "console/run_events.h"

namespace decorators {

class forwarding_backend : public console::backend {
public:
    explicit forwarding_backend(console::backend& inner) : inner_(inner) {}

    console::console_info info() override { return inner_.info(); }
    bool resized(int& cols, int& rows) override { return inner_.resized(cols, rows); }
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override
    {
        inner_.set_cell(col, row, byte, attr);
    }
    void scroll_up(std::uint8_t attr) override { inner_.scroll_up(attr); }
    void blank(std::uint8_t attr) override { inner_.blank(attr); }
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override
    {
        return inner_.scroll_rows(top, bottom, by, attr);
    }
    void place_cursor(int col, int row) override { inner_.place_cursor(col, row); }
    console::key_event next_key() override { return inner_.next_key(); }
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override
    {
        return inner_.wait_key(timeout_ms, e);
    }
    bool open_second_screen(int& cols, int& rows) override { return inner_.open_second_screen(cols, rows); }
    void close_second_screen() override { inner_.close_second_screen(); }
    void write_stdout(std::string_view bytes) override { inner_.write_stdout(bytes); }
    void write_stderr(std::string_view bytes) override { inner_.write_stderr(bytes); }
    [[noreturn]] void end_process(int status) override
    {
        inner_.end_process(status);
        std::abort();  // a console's end_process never comes back
    }

protected:
    console::backend& inner_;
};

class forwarding_observer : public console::run_observer {
public:
    explicit forwarding_observer(console::run_observer& inner) : inner_events_(inner) {}

    void step_begins(const console::step_mark& s, int row) override { inner_events_.step_begins(s, row); }
    void wrapped(int row) override { inner_events_.wrapped(row); }
    void entry_begins() override { inner_events_.entry_begins(); }
    void announce(std::string_view words) override { inner_events_.announce(words); }
    void answer_wanted(console::answer_kind kind) override { inner_events_.answer_wanted(kind); }
    void question_answered(std::string_view record_json) override { inner_events_.question_answered(record_json); }

protected:
    console::run_observer& inner_events_;
};

}  // namespace decorators
