// A file written whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes content to a new file beside path, then renames it over path, so
// that path holds either its old contents or all of the new. On failure the
// new file is removed and the reason comes back ("" on success).
std::string replace_file(const std::string& path, std::string_view content);

}  // namespace cli
