// Code addresses on Windows: offsets from the load base of the module that
// holds them, which for the program is its image base.
#include <windows.h>

#include "console/code_address.h"

// The program's main, named as a symbol: C++ allows no other use of it.
extern "C" const char program_main __asm__("main");

namespace console {
namespace {

HMODULE module_of(const void* address)
{
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExA(flags, static_cast<LPCSTR>(address), &module) == 0) {
        return nullptr;
    }
    return module;
}

// True when the return address lies in the code of main.
bool in_main(const void* address)
{
    DWORD64 base = 0;
    const auto* entry = RtlLookupFunctionEntry(reinterpret_cast<DWORD64>(&program_main), &base, nullptr);
    if (entry == nullptr) {
        return false;
    }
    const auto offset = reinterpret_cast<DWORD64>(address) - base;
    return offset > entry->BeginAddress && offset <= entry->EndAddress;
}

}  // namespace

bool in_program_image(const void* address)
{
    const HMODULE own = GetModuleHandleA(nullptr);
    return own != nullptr && module_of(address) == own;
}

std::uint32_t image_offset(const void* address)
{
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    const auto base = reinterpret_cast<std::uintptr_t>(module_of(address));
    return static_cast<std::uint32_t>(a - base);
}

int active_return_addresses(const void** out, int capacity)
{
    const int count =
        RtlCaptureStackBackTrace(0, static_cast<DWORD>(capacity > 0 ? capacity : 0), const_cast<void**>(out), nullptr);
    // The C runtime's start-up code, which calls main, is linked into the
    // image here, where on POSIX it stays in the C library: the chain of
    // calls ends with the return into main, so that the start-up code is
    // left out on both.
    for (int k = 0; k < count; ++k) {
        if (in_main(out[k])) {
            return k + 1;
        }
    }
    return count;
}

}  // namespace console
