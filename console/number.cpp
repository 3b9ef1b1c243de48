// Conversion of a number token: an optional sign, an optional base prefix
// ('$' hexadecimal, '%' binary), then at least one digit of that base.
#include "console/layer.h"

namespace console {
namespace {

int digit_value(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 99;
}

}  // namespace

std::optional<std::int32_t> convert_number(std::string_view token)
{
    std::size_t at = 0;
    bool negative = false;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
        negative = token[at] == '-';
        ++at;
    }
    std::uint64_t base = 10;
    if (at < token.size() && (token[at] == '$' || token[at] == '%')) {
        base = token[at] == '$' ? 16 : 2;
        ++at;
    }
    if (at == token.size()) {
        return std::nullopt;
    }
    // Decimal may reach 2^31 only as a negative number; hexadecimal and
    // binary cover the whole 32 bits and wrap into the negative half.
    const std::uint64_t limit = base != 10 ? 0xFFFFFFFFu : (negative ? 2147483648u : 2147483647u);
    std::uint64_t value = 0;
    for (; at < token.size(); ++at) {
        const auto digit = static_cast<std::uint64_t>(digit_value(token[at]));
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
        if (value > limit) {
            return std::nullopt;
        }
    }
    const auto bits = static_cast<std::uint32_t>(negative ? (0 - value) : value);
    return static_cast<std::int32_t>(bits);
}

}  // namespace console
