// A record appended to a record file: one whole line in one write, never
// harming the lines the file holds.
#pragma once

#include <string>
#include <string_view>

namespace classroom {

struct append_result {
    bool written = false;
    // Why not, in a few words, for a one-line message: the file is no
    // record file, or the system's reason.
    std::string reason;
};

// Appends `line` (ended by a line end) to the file at `path`, created if
// missing. A file whose first line is not a record is refused; a file whose
// last line was cut gets a line end first, so the record stands whole.
append_result append_record(const std::string& path, std::string_view line);

}  // namespace classroom
