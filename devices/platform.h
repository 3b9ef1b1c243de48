// What the program asks of the platform before it decides whether to open
// the console at all.
#pragma once

#include "stream/charset.h"

namespace devices {

// Standard output is a terminal (a console on Windows), not a file or a pipe.
bool standard_output_is_terminal();

// A terminal to open exists: standard output, or the process's own terminal
// (the console on Windows) while standard output goes elsewhere.
bool terminal_available();

// The set the terminal shows the program's messages in, which decides what
// of an argument they spell out.
stream::charset messages_charset();

// A signal that came while the second screen showed and was only noted (a
// hang-up, SIGTERM: the run left that screen its own way and kept practice's
// record) ends the process now, as it would have at once. Registered with
// atexit before anything else, so that it runs after every other note.
void end_by_noted_signal();

}  // namespace devices
