#include "devices/usage_report.h"

namespace devices {

// A terminal's user reads the line on standard error.
void report_usage_error(std::string_view) {}

}  // namespace devices
