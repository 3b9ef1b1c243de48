// A console that types the answers given on the command line itself: each
// at the entry it answers, as a learner would type it, echoed by the line
// editor the same way. Entries without an answer, and every key after the
// last entry, come from the console; every other operation is its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decorators/forwarding_backend.h"

namespace decorators {

class scripted_keys final : public forwarding_backend, public forwarding_observer {
public:
    // answers[e]: the keys of entry e (the first is 0), each byte one
    // character key, CR for Enter; none where the console's keys answer.
    // Entries begun are heard from the layer, and passed on to inner_events.
    scripted_keys(console::backend& inner, console::run_observer& inner_events,
                  std::vector<std::optional<std::string>> answers);

    void entry_begins() override;
    console::key_event next_key() override;
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override;

private:
    std::vector<std::optional<std::string>> answers_;
    std::size_t entry_ = 0;  // entries begun so far
    std::string_view typing_;
};

}  // namespace decorators
