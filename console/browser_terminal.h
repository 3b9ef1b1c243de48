// The back end on a web page: the same VT/ECMA-48 stream as on a POSIX
// terminal, written to the page's terminal, and the keys it hands over,
// decoded as a terminal's keys.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/byte_terminal.h"

namespace console {

class browser_terminal final : public byte_terminal {
public:
    browser_terminal(int cols, int rows);

private:
    void put(stream to, std::string_view bytes) override;
    int read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how) override;
};

}  // namespace console
