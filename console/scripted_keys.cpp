/*
 * Plays stored bytes as key presses through one advancing index, then leaves reading to the
 * wrapped console.
 */
#include "console/scripted_keys.h"

#include <cstdlib>

namespace console {

scripted_keys::scripted_keys(backend& inner, std::string_view typed) : inner_(inner), script_(typed) {}

key_event scripted_keys::next_key()
{
    if (next_ < script_.size()) {
        // The cast keeps byte 0x82 at 130 even where char is signed.
        return {key_event::kind::character, static_cast<std::uint8_t>(script_[next_++])};
    }
    return inner_.next_key();
}

void scripted_keys::end_process(int status)
{
    inner_.end_process(status);
    std::abort();  // a console's end_process never comes back
}

}  // namespace console
