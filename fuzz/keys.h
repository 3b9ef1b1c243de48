// Key events from fuzz bytes, for the line editor and dialogue targets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "devices/memory_backend.h"

namespace fuzz {

// Bytes below 0xF0 are typed as they are; the rest name special keys and
// Alt codes, so that every editing path is reachable.
inline void queue_keys(devices::memory_backend& screen, const std::uint8_t* data, std::size_t size)
{
    using console::key_event;
    constexpr std::uint8_t specials[] = {71, 75, 77, 79, 72, 80, 83, 0};
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t b = data[at];
        if (b < 0xF0) {
            screen.push({key_event::kind::character, b});
        } else if (b < 0xF8) {
            screen.push({key_event::kind::special, specials[b - 0xF0]});
        } else if (b < 0xFE) {
            screen.push({key_event::kind::alt_digit, static_cast<std::uint8_t>(b - 0xF8)});
        } else {
            screen.push({key_event::kind::alt_release, 0});
        }
    }
}

}  // namespace fuzz
