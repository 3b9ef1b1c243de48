// The step viewer: a recorded run shown step by step on the console's
// second screen until the learner leaves it. One loop runs every mode of
// it: the viewer's own stepping, and practice mode, which the loop hands
// each key before a step so that it can ask first.
#pragma once

#include "console/backend.h"
#include "console/run_events.h"
#include "viewer/model.h"
#include "viewer/session.h"
#include "viewer/view.h"
#include "viewer/window_size.h"

namespace viewer {

// What the loop asks a mode: how keys, the play timer and a new window size
// change its state, and what the window shows for it.
class mode {
public:
    virtual ~mode() = default;
    // The state at the first step, once the window's size is known.
    virtual void start(const session& s, window_size window) = 0;
    // The viewer's own state within the mode's: playing and leaving.
    virtual const model& steps() const = 0;
    virtual void key(const console::key_event& e) = 0;
    virtual void tick() = 0;
    virtual void resize(window_size window) = 0;
    virtual frame view(window_size window) const = 0;
    // What a screen reader hears for the state: the step shown, in words.
    virtual std::string spoken() const { return viewer::spoken(steps()); }
    // The answer the state waits for: none, but at a question.
    virtual console::answer_kind wanted() const { return console::answer_kind::none; }
};

// Runs a mode: draws only the cells that changed since the last frame, the
// whole window after a change of size or when the screen lost what it
// showed; waits for keys with no time limit, or while playing until the
// next step is due. Keys that are already waiting when one comes are all
// applied before the window is drawn once. Each step shown, and each
// change of what the mode says, is announced in words to `events`, for a
// screen reader. False, with nothing done, on a console with no second
// screen or for a run with no steps.
bool run(console::backend& screen, console::run_observer& events, const session& s, mode& m);

// The viewer's own stepping.
void show(console::backend& screen, console::run_observer& events, const session& s);

// Sets the cells of `next` that differ from `shown` (all of them when the
// sizes differ), puts the cursor at the bottom left, and keeps `next` as
// what is shown.
void draw(console::backend& screen, const frame& next, frame& shown);

}  // namespace viewer
