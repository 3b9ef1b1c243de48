// Code addresses in WebAssembly: byte offsets into the program's .wasm
// file, read from the browser's stack trace (code_address_web.js). All of
// the wasm code is the program's own.
#include <cstdint>

#include "console/code_address.h"

extern "C" int seltrace_wasm_frames(std::uint32_t* out, int capacity, int skip);

namespace console {

bool in_program_image(const void* address) { return address != nullptr; }

std::uint32_t image_offset(const void* address)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

int active_return_addresses(const void** out, int capacity)
{
    static_assert(sizeof(const void*) == sizeof(std::uint32_t));
    return seltrace_wasm_frames(reinterpret_cast<std::uint32_t*>(out), capacity, 0);
}

}  // namespace console
