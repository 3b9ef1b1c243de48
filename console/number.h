// Number entries as the layer reads them: the value of a token and how many
// bytes a line may hold. The command line checks its values by the same rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

inline constexpr int line_capacity = 256;
// A typed line's bytes, leaving room for the CR LF Enter appends.
inline constexpr int max_typed_bytes = line_capacity - 2;

// The value of a number token, or nothing when it is not a valid number.
std::optional<std::int32_t> convert_number(std::string_view token);

}  // namespace console
