// The line editor, read_int and skip_line on any stream of keys, on a
// window of any size from 1x1: the line never outgrows its buffer and
// nothing is placed outside the window.
#include <cstdlib>

#include "console/layer.h"
#include "fuzz/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    devices::memory_backend screen(1 + data[0] % 100, 1 + data[1] % 40);
    fuzz::queue_keys(screen, data + 2, size - 2);
    console::start(screen);
    // Entries, then the rest of their lines, until the keys run out or an
    // entry fails.
    for (int round = 0; round < 10000 && screen.keys_left() > 0; ++round) {
        if (round % 2 == 0) {
            console::read_int();
        } else {
            console::skip_line();
        }
        const auto line = console::input_line();
        if (line.size() > static_cast<std::size_t>(console::line_capacity) ||
            console::read_position() > static_cast<int>(line.size())) {
            std::abort();
        }
        if (console::io_status() != 0 && console::io_status() != console::status_invalid_number) {
            std::abort();
        }
        if (console::io_status() != 0) {
            break;
        }
    }
    if (screen.out_of_window()) {
        std::abort();
    }
    return 0;
}
