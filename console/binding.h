// Which back end the layer stands on, and who follows the run on it.
// The back end the program picked opens its console and binds it; the
// command line puts consoles in front of it and binds the front one.
#pragma once

#include <optional>
#include <string>

#include "console/backend.h"
#include "console/run_events.h"

namespace console {

// Sets the whole layer up afresh on a back end: the window and cursor from
// the console's report, empty buffers, a clear status, a generator in its
// start state. Opening a back end ends with this; tests call it directly.
// The run's steps, wrapped rows and entries go to `events`; with none given,
// to no one.
void start(backend& b);
void start(backend& b, run_observer& events);
backend& current_backend();
run_observer& current_observer();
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
