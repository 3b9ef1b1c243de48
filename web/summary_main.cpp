// The summary page's module: seltrace --summary and nothing else. The page
// writes the contents of the files dropped onto it as records/1,
// records/2, ... and passes their names as the operands, in the same
// order: a file is read by its number, and named in the messages as the
// learner named it, whatever that name is ("-", "..", a name given twice).
#include <cstdio>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/summary.h"

int main(int argc, char** argv)
{
    // The page's messages are UTF-8.
    const cli::request r = cli::parse(argc, argv, stream::charset::utf8);
    if (r.what == cli::request::action::usage_error) {
        std::fputs(cli::usage_error_line(r).c_str(), stderr);
        return 2;
    }
    if (r.what != cli::request::action::run || !r.summary) {
        std::fputs("seltrace: this module gives the class summary only (--summary)\n", stderr);
        return 2;
    }
    std::vector<cli::summary_source> sources;
    for (std::size_t k = 0; k < r.summary_files.size(); ++k) {
        sources.push_back({"records/" + std::to_string(k + 1), r.summary_files[k]});
    }
    return cli::run_summary(r, sources);
}
