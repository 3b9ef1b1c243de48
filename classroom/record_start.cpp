// Whether a file is a record file, by its first lines: in a file of its
// own, as it reads records back, so that a program that only appends them
// can leave the reader out.
#include <string>

#include "classroom/record.h"

namespace classroom {

bool starts_as_record(std::string_view head)
{
    const std::string start = "{\"record\":\"" + std::string(record_mark) + "\"";
    const auto begins_as_record = [&](std::string_view line) { return line.substr(0, start.size()) == start; };
    const std::size_t end = head.find('\n');
    if (end == std::string_view::npos) {
        // A single line, cut or whole: its start is enough.
        return begins_as_record(head);
    }
    if (read_record(head.substr(0, end))) {
        return true;
    }
    // The file's one record cut by a full disk, its line end mended by the
    // record after it: the line that follows decides, whole or, as the
    // last, cut.
    if (!begins_as_record(head.substr(0, end))) {
        return false;
    }
    const std::string_view rest = head.substr(end + 1);
    const std::size_t next = rest.find('\n');
    return next == std::string_view::npos ? begins_as_record(rest) : read_record(rest.substr(0, next)).has_value();
}

}  // namespace classroom
