// The connector: one line of box-drawing bytes between the before-swap and
// after-swap tables, joining cell imax above with cell i below.
#pragma once

#include <cstdint>

#include "tracer/run.h"

namespace tracer {

// Code page 437 box-drawing bytes.
namespace glyph {
inline constexpr std::uint8_t vertical = 179;
inline constexpr std::uint8_t down_left = 191;
inline constexpr std::uint8_t up_right = 192;
inline constexpr std::uint8_t up_horizontal = 193;
inline constexpr std::uint8_t down_horizontal = 194;
inline constexpr std::uint8_t horizontal = 196;
inline constexpr std::uint8_t up_left = 217;
inline constexpr std::uint8_t down_right = 218;
}  // namespace glyph

// i and imax both lie in 1..n. Stubs open upward under cell imax and
// downward under cell i; the same cell gives two vertical bars.
void draw_connector(run& run, std::int32_t i, std::int32_t imax);

}  // namespace tracer
