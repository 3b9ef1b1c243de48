// What the program asks of the platform before it decides whether to open
// the console at all.
#pragma once

namespace console {

// Standard output is a terminal (a console on Windows), not a file or a pipe.
bool standard_output_is_terminal();

}  // namespace console
