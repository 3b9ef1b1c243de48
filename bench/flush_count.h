// The layer's flushes and key waits in this process, against the write
// calls the real program makes (strace).
#pragma once

#include <optional>
#include <string>

namespace report {

struct flush_count {
    int flushes = 0;
    int key_waits = 0;
    int needed_writes = 0;
};

flush_count count_flushes(int choice);
std::optional<long> strace_write_calls(const std::string& summary);
// The sizes of the write calls in a strace log: "... write(1, ""..., 38) = 38".
std::string write_sizes(const std::string& log);

}  // namespace report
