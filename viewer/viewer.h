// The step viewer: a recorded run shown step by step on the console's
// second screen until the learner leaves it.
#pragma once

#include "console/backend.h"
#include "viewer/session.h"
#include "viewer/view.h"

namespace viewer {

// Draws only the cells that changed since the last frame; the whole window
// after a change of size or when the screen lost what it showed. Waits for
// keys with no time limit, or while playing until the next step is due.
// Nothing happens on a console with no second screen.
void show(console::backend& screen, const session& s);

// Sets the cells of `next` that differ from `shown` (all of them when the
// sizes differ), puts the cursor at the bottom left, and keeps `next` as
// what is shown.
void draw(console::backend& screen, const frame& next, frame& shown);

}  // namespace viewer
