// Which back end the layer stands on. init_console() binds the terminal;
// the command line puts consoles in front of it and binds the front one.
#pragma once

#include <optional>
#include <string>

#include "console/backend.h"

namespace console {

// Sets the whole layer up afresh on a back end: the window and cursor from
// the console's report, empty buffers, a clear status, a generator in its
// start state. init_console() ends with this; tests call it directly.
void start(backend& b);
backend& current_backend();
// The value generator back in its start state, so that the same draws
// come again.
void reset_generator();

// The entry that ended a run with status 106: the word that is no number,
// or none when the keys ran out before a number came. Nothing while no
// entry has failed.
struct failed_entry {
    std::optional<std::string> word;
};
std::optional<failed_entry> entry_failure();

}  // namespace console
