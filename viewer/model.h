// The viewer's state and how keys and the play timer change it. Pure: the
// same keys from the same state give the same state.
#pragma once

#include "console/backend.h"
#include "viewer/session.h"
#include "viewer/window_size.h"

namespace viewer {

struct model {
    const session* run = nullptr;
    int current = 0;  // index into run->steps
    // Rows the view is scrolled back from where the current step shows it.
    int scroll = 0;
    // Its rows for scrolling by a window, its columns for panning.
    window_size window;
    // Columns the trace is panned sideways by, in a window too narrow for it.
    int pan = 0;
    // Milliseconds between steps while playing: the session's, halved and
    // doubled by the learner within 100 to 10000.
    int delay_ms = 0;
    bool playing = false;
    bool leaving = false;
    // The help screen shows over the step; the next key puts it away.
    bool help = false;
};

inline constexpr int fastest_ms = 100;
inline constexpr int slowest_ms = 10000;

// Rows of a window the trace takes at most: all but the status line and
// the key line.
int trace_rows(int window_rows);

// At the first step; playing when the session has a delay.
model first_model(const session& s, window_size window);

// Right, Down, Space, Enter, n: the next step; Left, Up, Backspace, p: the
// one before; Home, End: the first, the last; Page Up, Page Down: scroll by
// a window; < and >: pan sideways by half a window; q, Esc, the end of the
// keys: leave. With a delay, Space pauses and plays instead, + plays
// faster and - slower. ? shows the help, and then any key goes back to the
// step as it was. Any other key changes nothing.
model update(model m, const console::key_event& k);

// The play timer ran out: the next step. Playing stops at the last step;
// it waits while the help shows.
model tick(model m);

// A window of another size; columns of 0 keep the columns.
model resize(model m, window_size window);

}  // namespace viewer
