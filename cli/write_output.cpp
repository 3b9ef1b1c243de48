// The output tail of a run written out and of the class summary, in a
// file of its own: the learners' module on the web, which writes neither,
// links no file replacement.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/output_file.h"
#include "cli/quote.h"
#include "cli/run.h"

namespace cli {

int write_output(const request& r, std::string_view content, int status)
{
    if (!r.output || *r.output == "-") {
        if (!write_standard_output(content)) {
            std::fprintf(stderr, "seltrace: standard output: %s\n", std::strerror(errno));
            return 1;
        }
        return status;
    }
    const std::string failure = replace_file(*r.output, content);
    if (!failure.empty()) {
        std::fprintf(stderr, "seltrace: cannot write '%s': %s\n", quoted(*r.output, r.messages).c_str(),
                     failure.c_str());
        return 1;
    }
    return status;
}

}  // namespace cli
