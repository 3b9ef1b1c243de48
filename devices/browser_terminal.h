// The back end on a web page: the same VT/ECMA-48 stream as on a POSIX
// terminal, written to the page's terminal, and the keys it hands over,
// decoded as a terminal's keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/run_events.h"
#include "stream/byte_terminal.h"

namespace devices {

class browser_terminal final : public stream::byte_terminal {
public:
    browser_terminal(int cols, int rows);

    // The page's terminal took a new size (the browser window, the text size).
    bool resized(int& cols, int& rows) override;

private:
    bool size_differs() const;
    bool changed() override;
    void second_screen_shown(bool shown) override;
    void put(sink to, std::string_view bytes) override;
    int read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how) override;
};

// What the page shows beside the terminal: the step in words, the entry
// being typed, the final wait; and each answer, for a learning platform.
class page_events final : public console::run_observer {
public:
    void step_begins(const console::step_mark& s, int row) override;
    void entry_begins() override;
    void announce(std::string_view words) override;
    void answer_wanted(console::answer_kind kind) override;
    void question_answered(std::string_view record_json) override;
};

}  // namespace devices
