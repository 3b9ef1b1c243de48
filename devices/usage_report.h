// A usage error's message handed to a front end that tells it in words of
// its own (the web page's status line); elsewhere the line on standard
// error is all there is.
#pragma once

#include <string_view>

namespace devices {

void report_usage_error(std::string_view message);

}  // namespace devices
