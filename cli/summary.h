// seltrace --summary: the class summary of record files, as text, HTML
// or CSV, to standard output or a file.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"

namespace cli {

// A record file to read, and the name the messages call it by: a file of
// the command line is both ("-" standard input); a page that holds its
// files' contents writes each under a path of its own choosing.
struct summary_source {
    std::string path;
    std::string name;
};

// Exit status: 0 when every line was a record; 3 when some were not (each
// named on standard error, the summary of the rest written); 1 when a file
// could not be read or the summary not written.
int run_summary(const request& r);
int run_summary(const request& r, const std::vector<summary_source>& sources);

}  // namespace cli
