// The compiled terminfo reader on any bytes: it reads inside the entry
// only, and finds a flag only in an entry whose header holds together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stream/terminal_probe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    const auto bce = stream::compiled_entry_erases_in_background(entry);
    if (!bce) {
        return 0;
    }
    const auto at = [&](std::size_t i) {
        return static_cast<unsigned>(data[i]) | (static_cast<unsigned>(data[i + 1]) << 8);
    };
    const unsigned magic = at(0);
    if (size < 12 || (magic != 0432 && magic != 01036) || 12 + at(2) + at(4) > size) {
        std::abort();
    }
    // Set only where the flag's byte is 1, the 29th boolean.
    if (*bce && (at(4) <= 28 || data[12 + at(2) + 28] != 1)) {
        std::abort();
    }
    return 0;
}
