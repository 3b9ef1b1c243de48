// The program while it waits: wake-ups at a prompt, the time from a key to
// its echo, and the step viewer paused and playing.
#pragma once

namespace report {

void report_waiting();
void report_viewer_waiting();

}  // namespace report
