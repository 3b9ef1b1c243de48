// Number conversion against an independent wide-integer reading of the
// same token: a wrong value, or a valid token refused, is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/layer.h"

namespace {

// The token's value by another road: the whole digit string read into a
// 128-bit integer (saturated far above any limit), then the limits applied
// once at the end.
struct reading {
    bool valid;
    std::int32_t value;
};

reading read_wide(std::string_view t)
{
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    unsigned base = 10;
    if (!t.empty() && t.front() == '$') {
        base = 16;
        t.remove_prefix(1);
    } else if (!t.empty() && t.front() == '%') {
        base = 2;
        t.remove_prefix(1);
    }
    if (t.empty()) {
        return {false, 0};
    }
    constexpr std::string_view alphabet = "0123456789abcdef";
    unsigned __int128 value = 0;
    const unsigned __int128 ceiling = static_cast<unsigned __int128>(1) << 100;
    for (const char raw : t) {
        const char c = raw >= 'A' && raw <= 'F' ? static_cast<char>(raw - 'A' + 'a') : raw;
        const auto at = alphabet.substr(0, base).find(c);
        if (at == std::string_view::npos) {
            return {false, 0};
        }
        value = value * base + at;
        if (value > ceiling) {
            value = ceiling;
        }
    }
    const unsigned __int128 limit = base != 10 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    if (value > limit) {
        return {false, 0};
    }
    const std::int64_t signed_value = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
    return {true, static_cast<std::int32_t>(static_cast<std::uint32_t>(signed_value & 0xFFFFFFFF))};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view token(reinterpret_cast<const char*>(data), size);
    const auto got = console::convert_number(token);
    const reading want = read_wide(token);
    if (got.has_value() != want.valid || (got && *got != want.value)) {
        std::abort();
    }
    return 0;
}
