// A file written whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes content to a new file beside path, then renames it over path, so
// that path holds either its old contents or all of the new, with the old
// file's permission bits, and its owner and group where permitted. On
// failure the new file is removed and the reason comes back ("" on
// success). A FIFO or a character device is written into as it stands, and
// a link that names standard output or error writes there; neither is ever
// replaced. A link to a file is replaced itself, never written through.
std::string replace_file(const std::string& path, std::string_view content);

}  // namespace cli
