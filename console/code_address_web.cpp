// Code addresses in WebAssembly: byte offsets into the program's .wasm
// file, as the browser's stack traces give them for each wasm frame
// (wasm-function[index]:0xoffset). A frame stands at its call instruction;
// its address here is one past that, as a return address is, so that the
// report's byte before it is the call itself.
#include <emscripten.h>

#include <cstdint>

#include "console/code_address.h"

namespace {

// The addresses of the wasm frames active now, innermost first, leaving out
// the first `skip`. JavaScript frames, the page's and the runtime's, are
// not part of the program's image and are left out.
EM_JS(int, wasm_frames, (std::uint32_t* out, int capacity, int skip), {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = Infinity;
    const frames = new Error().stack.split('\n');
    Error.stackTraceLimit = limit;
    let count = 0;
    let seen = 0;
    for (const frame of frames) {
        const at = frame.indexOf('wasm-function[');
        const offset = at < 0 ? -1 : frame.indexOf(']:0x', at);
        if (offset < 0 || seen++ < skip) {
            continue;
        }
        if (count === capacity) {
            break;
        }
        HEAPU32[(out >> 2) + count] = parseInt(frame.substring(offset + 4), 16) + 1;
        ++count;
    }
    return count;
});

}  // namespace

// What __builtin_return_address(level) calls in WebAssembly: the address in
// the caller of the function that asks.
extern "C" __attribute__((noinline)) void* emscripten_return_address(int level)
{
    // This function's own frame and that of the one that asks come first.
    std::uint32_t address = 0;
    return wasm_frames(&address, 1, level + 2) == 1 ? reinterpret_cast<void*>(address) : nullptr;
}

namespace console {

bool in_program_image(const void* address)
{
    return address != nullptr;
}

std::uint32_t image_offset(const void* address)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

int active_return_addresses(const void** out, int capacity)
{
    static_assert(sizeof(const void*) == sizeof(std::uint32_t));
    return wasm_frames(reinterpret_cast<std::uint32_t*>(out), capacity, 0);
}

}  // namespace console
