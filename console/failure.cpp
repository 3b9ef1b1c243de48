// The failure report: four lines straight to standard output, naming the
// check that found the failure and the calls that led to it, then the end
// of the process with the status as its exit status.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "console/code_address.h"
#include "console/layer.h"

namespace console {
namespace {

constexpr int max_frames = 64;

void write_report_line(const char* text) { current_backend().write_stdout(text); }

void address_line(const char* lead, const void* address)
{
    std::array<char, 32> line{};
    std::snprintf(line.data(), line.size(), "%s%08X\r\n", lead, static_cast<unsigned>(image_offset(address)));
    write_report_line(line.data());
}

}  // namespace

void report_failure(std::uint16_t code, const void* check_return)
{
    // The failing check is named by its call instruction, one byte before
    // the return address, so that the address maps to the line of the check.
    const void* check = static_cast<const char*>(check_return) - 1;
    std::array<char, 48> first{};
    std::snprintf(first.data(), first.size(), "Runtime error %u at 0x%08X\r\n", static_cast<unsigned>(code),
                  static_cast<unsigned>(image_offset(check)));
    write_report_line(first.data());
    address_line("  0x", check);

    // The routines between the failing check and the start-up code, each by
    // the return address in its caller.
    std::array<const void*, max_frames> frames{};
    const int count = active_return_addresses(frames.data(), max_frames);
    int at = 0;
    while (at < count && frames[static_cast<std::size_t>(at)] != check_return) {
        ++at;
    }
    for (++at; at < count && in_program_image(frames[static_cast<std::size_t>(at)]); ++at) {
        address_line("  0x", frames[static_cast<std::size_t>(at)]);
    }
    write_report_line("\r\n");
    current_backend().end_process(code);
    std::abort();  // a back end's end_process never returns
}

}  // namespace console
