// The two parsers of a record's line, the JSON library's events and
// simdjson's On-Demand API, give the same record or none for every line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "classroom/record_reader.h"

namespace {

std::string shown(const std::optional<classroom::practice_record>& r)
{
    return r ? classroom::record_line(*r) : std::string("none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (shown(classroom::read_record_events(line)) != shown(classroom::read_record_on_demand(line))) {
            std::abort();
        }
        at = end + 1;
    }
    return 0;
}
