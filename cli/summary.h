// seltrace --summary: the class summary of record files, as text, HTML
// or CSV, to standard output or a file.
#pragma once

#include "cli/options.h"

namespace cli {

// Exit status: 0 when every line was a record; 3 when some were not (each
// named on standard error, the summary of the rest written); 1 when a file
// could not be read or the summary not written.
int run_summary(const request& r);

}  // namespace cli
