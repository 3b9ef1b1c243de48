/*
 * Each entry begun selects its answer, and both ways of reading a key use that answer up byte by
 * byte before they turn to the inner console.
 */
#include "decorators/scripted_keys.h"

#include <utility>

namespace decorators {

scripted_keys::scripted_keys(console::backend& inner, console::run_observer& inner_events,
                             std::vector<std::optional<std::string>> answers)
    : forwarding_backend(inner), forwarding_observer(inner_events), answers_(std::move(answers))
{}

void scripted_keys::entry_begins()
{
    inner_events_.entry_begins();
    const std::size_t e = entry_++;
    // The view points into answers_, which must therefore stay unchanged while keys are typed. A
    // new entry drops what was left of the previous answer.
    typing_ = e < answers_.size() && answers_[e] ? std::string_view(*answers_[e]) : std::string_view();
}

console::key_event scripted_keys::next_key()
{
    if (!typing_.empty()) {
        const auto byte = static_cast<std::uint8_t>(typing_.front());
        typing_.remove_prefix(1);
        return {console::key_event::kind::character, byte};
    }
    return inner_.next_key();
}

console::key_wait scripted_keys::wait_key(int timeout_ms, console::key_event& e)
{
    if (!typing_.empty()) {
        e = next_key();
        return console::key_wait::key;
    }
    return inner_.wait_key(timeout_ms, e);
}

}  // namespace decorators
