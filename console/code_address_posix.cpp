/*
 * Asks the dynamic linker which loaded image holds an address, to test or offset it against that
 * image's base, and walks the stack with the unwinder.
 */
#include <dlfcn.h>
#include <unwind.h>

#include "console/code_address.h"

namespace console {
namespace {

const void* image_base(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        return nullptr;
    }
    return info.dli_fbase;
}

struct walk {
    const void** out;
    int capacity;
    int count;
};

_Unwind_Reason_Code collect(_Unwind_Context* context, void* arg)
{
    auto* w = static_cast<walk*>(arg);
    // Tested before the store, so a full buffer ends the walk instead of being overrun.
    if (w->count == w->capacity) {
        return _URC_END_OF_STACK;
    }
    const auto ip = _Unwind_GetIP(context);
    if (ip == 0) {
        return _URC_END_OF_STACK;
    }
    w->out[w->count++] = reinterpret_cast<const void*>(ip);
    return _URC_NO_REASON;
}

}  // namespace

bool in_program_image(const void* address)
{
    // This function's own address stands for the program's image.
    const void* own = image_base(reinterpret_cast<const void*>(&in_program_image));
    return own != nullptr && image_base(address) == own;
}

std::uint32_t image_offset(const void* address)
{
    const void* base = image_base(address);
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    const auto b = reinterpret_cast<std::uintptr_t>(base);
    // Base 0x400000 turns 0x401234 into 0x1234; a null base leaves the address's low 32 bits.
    return static_cast<std::uint32_t>(a - b);
}

int active_return_addresses(const void** out, int capacity)
{
    walk w{out, capacity, 0};
    _Unwind_Backtrace(collect, &w);
    return w.count;
}

}  // namespace console
