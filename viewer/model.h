// The viewer's state and how keys and the play timer change it. Pure: the
// same keys from the same state give the same state.
#pragma once

#include "console/backend.h"
#include "viewer/session.h"

namespace viewer {

struct model {
    const session* run = nullptr;
    int current = 0;  // index into run->steps
    // Rows the view is scrolled back from where the current step shows it.
    int scroll = 0;
    int window_rows = 25;  // for scrolling by a window
    bool playing = false;
    bool leaving = false;
};

// Rows of a window the trace takes: all but the status line and the key line.
int trace_rows(int window_rows);

// At the first step; playing when the session has a delay.
model first_model(const session& s, int window_rows);

// Right, Down, Space, Enter, n: the next step; Left, Up, Backspace, p: the
// one before; Home, End: the first, the last; Page Up, Page Down: scroll by
// a window; q, Esc, the end of the keys: leave. With a delay, Space pauses
// and plays instead. Any other key changes nothing.
model update(model m, const console::key_event& k);

// The play timer ran out: the next step. Playing stops at the last step.
model tick(model m);

model resize(model m, int window_rows);

}  // namespace viewer
