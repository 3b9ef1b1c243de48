// What the viewer shows for a state in a window of a given size, as rows of
// cells, in the parts its layout gives (see viewer/layout.h): the trace with
// its marker, the pane, the status line (the step's number out of the
// total, the comparisons and swaps so far and, with no pane, the current
// step's line of the pseudo-code) and the key line.
#pragma once

#include <string>
#include <string_view>

#include "viewer/layout.h"
#include "viewer/model.h"

namespace viewer {

// The whole window; the rows under the step are left blank beside the bar.
canvas paint(const model& m, const layout& at);

frame view(const model& m, int cols, int rows);

// The status line's first words: the step's number out of the total.
std::string step_count(const model& m);
// The current step's line of the pseudo-code, for the status line when no
// pane shows it; empty otherwise.
std::string status_code(const model& m, const layout& at);

// The status line or the key line, in the status colours: the column after
// its text.
int status_line(canvas& c, const layout& at, std::string_view text);
void key_line(canvas& c, const layout& at, std::string_view keys);

}  // namespace viewer
