// The command line on any arguments (the input split at NUL bytes): the
// parse is the same each time, a usage error is one line, and no byte of an
// argument reaches the terminal unquoted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/quote.h"

namespace {

cli::request parse(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    return cli::parse(static_cast<int>(args.size()), argv.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"seltrace"};
    std::string arg;
    for (std::size_t at = 0; at < size; ++at) {
        if (data[at] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[at]);
        }
    }
    if (!arg.empty()) {
        args.push_back(arg);
    }
    cli::request r = parse(args);
    const cli::request again = parse(args);
    if (again.what != r.what || again.error != r.error) {
        std::abort();
    }
    if (r.what == cli::request::action::run) {
        cli::decide_batch(r, size % 2 == 0);
        cli::require_terminal(r, size % 3 == 0);
    }
    if (r.what == cli::request::action::usage_error) {
        const std::string line = cli::usage_error_line(r);
        const std::string body = line.substr(0, line.size() - 1);
        if (line.back() != '\n' || cli::quoted(body) != body) {
            std::abort();
        }
    }
    return 0;
}
