// The two ways a run goes: on the terminal, or into a record written out
// as a file without any terminal.
#pragma once

#include <string_view>

#include "cli/options.h"

namespace cli {

// Writes all of content to standard output; false when it could not.
bool write_standard_output(std::string_view content);

// Opens the terminal with the request's settings in the tracer; answers
// given on the command line become its first keys.
void open_terminal(const request& r);

// The whole run into a record, then out in the chosen format to the file
// or standard output. The exit status.
int run_batch(const request& r);

}  // namespace cli
