#include "devices/usage_report.h"

#include <emscripten.h>

#include <cstddef>

namespace {

// The JavaScript body below is not C++: the formatter leaves it be.
// clang-format off
EM_JS(void, page_usage_error, (const char* data, std::size_t size), {
    Module.page.usage_error(new TextDecoder().decode(HEAPU8.slice(data, data + size)));
});
// clang-format on

}  // namespace

namespace devices {

void report_usage_error(std::string_view message) { page_usage_error(message.data(), message.size()); }

}  // namespace devices
