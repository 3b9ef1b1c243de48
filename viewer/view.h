// What the viewer shows for a state in a window of a given size, as rows of
// cells, in the parts its layout gives (see viewer/layout.h): the trace with
// its marker, the pane or the step's own rows above the status line, the
// status line (the step's number out of the total, the comparisons and
// swaps so far, the delay while it plays, a seed chosen for random data)
// and the key line.
#pragma once

#include <string>
#include <string_view>

#include "viewer/layout.h"
#include "viewer/model.h"
#include "viewer/window_size.h"

namespace viewer {

// The whole window; the rows under the step are left blank beside the bar.
canvas paint(const model& m, const layout& at);

frame view(const model& m, window_size window);

// The status line's first words: the step's number out of the total.
std::string step_count(const model& m);
// What follows the counters on the status line: the delay while steps
// play, a seed chosen for random data.
std::string status_tail(const model& m);
// Another mode's key line, with the panning keys while the trace is cut.
std::string keys_text(const model& m, const layout& at, std::string_view keys);
// The current step in words for a screen reader.
std::string spoken(const model& m);

// The status line or the key line, in the status colours: the column after
// its text.
int status_line(canvas& c, const layout& at, std::string_view text);
// The keys and, last, the help's key; where they do not fit the window,
// whole entries (parted by two blanks) left out from the right.
std::string fitted_keys(std::string_view keys, std::string_view help, int cols);
void key_line(canvas& c, const layout& at, std::string_view keys, std::string_view help);

}  // namespace viewer
