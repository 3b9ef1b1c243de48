// Code addresses for the failure report, relative to the load base of the
// program's own image, so that they are the same on every run and name a
// line of the program's source.
#pragma once

#include <cstdint>

namespace console {

// True when the address lies in the program's own image.
bool in_program_image(const void* address);

// The address as an offset from the program image's load base.
std::uint32_t image_offset(const void* address);

// Fills out with the return addresses of the calls that are active now,
// innermost first; returns how many were found.
int active_return_addresses(const void** out, int capacity);

}  // namespace console
