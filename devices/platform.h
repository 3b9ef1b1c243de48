// What the program asks of the platform before it decides whether to open
// the console at all.
#pragma once

namespace devices {

// Standard output is a terminal (a console on Windows), not a file or a pipe.
bool standard_output_is_terminal();

// A terminal to open exists: standard output, or the process's own terminal
// (the console on Windows) while standard output goes elsewhere.
bool terminal_available();

}  // namespace devices
