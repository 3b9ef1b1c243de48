/*
 * Takes a model by value, applies one key, timer tick or resize, and returns the changed copy.
 * Moves between steps go through go_to(), which clamps the index, drops the scroll and lets
 * settle() stop playback at the end. The session is held by pointer and must outlive the model.
 */
#include "viewer/model.h"

#include <algorithm>

#include "viewer/layout.h"

namespace viewer {
namespace {

namespace key_code = console::key_code;

namespace key_byte = console::key_byte;

// The run must hold at least one step: with none this is -1, and the clamp in go_to() would get
// its bounds reversed.
int last_step(const model& m) { return static_cast<int>(m.run->steps.size()) - 1; }

// Playing ends where there is no step left to play.
model settle(model m)
{
    if (m.current >= last_step(m)) {
        m.playing = false;
    }
    return m;
}

model go_to(model m, int step)
{
    m.current = std::clamp(step, 0, last_step(m));
    m.scroll = 0;
    return settle(m);
}

// The trace's rows in the window, less the rows kept for the step's own.
int shown_rows(const model& m)
{
    return std::max(1, trace_rows(m.window.rows) - own_rows_for(*m.run, m.window).total());
}

// The same limit the layout puts on scrolling when no rows stand under the step: last_row 30 with
// 20 rows shown gives 10.
int most_scroll(const model& m)
{
    const int last_row = m.run->steps[static_cast<std::size_t>(m.current)].last_row;
    return std::max(0, last_row - shown_rows(m));
}

model pan_by(model m, int cols)
{
    m.pan = std::clamp(m.pan + cols, 0, most_pan(*m.run, m.window.cols));
    return m;
}

int pan_step(const model& m) { return std::max(1, (m.window.cols - marker_cols) / 2); }

model speed(model m, bool faster)
{
    // Tests the session's delay, since a run without one has to stay at 0 and the clamp would lift
    // it to 100. Otherwise 150 made faster is 75, held at 100.
    if (m.run->delay_ms > 0) {
        m.delay_ms = std::clamp(faster ? m.delay_ms / 2 : m.delay_ms * 2, fastest_ms, slowest_ms);
    }
    return m;
}

model scroll_by(model m, int rows)
{
    m.scroll = std::clamp(m.scroll + rows, 0, most_scroll(m));
    return m;
}

// Space while paused at the last step plays the whole run again.
model play_or_pause(model m)
{
    if (m.playing) {
        m.playing = false;
        return m;
    }
    if (m.current >= last_step(m)) {
        m = go_to(m, 0);
    }
    m.playing = true;
    // Settling again matters for a run of one step, where going back to 0 is still the last step
    // and playing must not stay on.
    return settle(m);
}

model special_key(model m, std::uint8_t code)
{
    switch (code) {
    case key_code::right:
    case key_code::down: return go_to(m, m.current + 1);
    case key_code::left:
    case key_code::up: return go_to(m, m.current - 1);
    case key_code::home: return go_to(m, 0);
    case key_code::end: return go_to(m, last_step(m));
    case key_code::page_up: return scroll_by(m, shown_rows(m));
    case key_code::page_down: return scroll_by(m, -shown_rows(m));
    default: return m;
    }
}

model character_key(model m, std::uint8_t code)
{
    switch (code) {
    case ' ': return m.run->delay_ms > 0 ? play_or_pause(m) : go_to(m, m.current + 1);
    case key_byte::enter:
    case 'n':
    case 'N': return go_to(m, m.current + 1);
    case key_byte::backspace:
    case 'p':
    case 'P': return go_to(m, m.current - 1);
    case '<': return pan_by(m, -pan_step(m));
    case '>': return pan_by(m, pan_step(m));
    case '?': m.help = true; return m;
    case '+': return speed(m, true);
    case '-': return speed(m, false);
    case 'q':
    case 'Q':
    case key_byte::escape: m.leaving = true; return m;
    default: return m;
    }
}

}  // namespace

int trace_rows(int window_rows) { return std::max(1, window_rows - 2); }

model first_model(const session& s, window_size window)
{
    model m;
    m.run = &s;
    m.window = window;
    m.delay_ms = s.delay_ms;
    m.playing = s.delay_ms > 0;
    return settle(m);
}

model update(model m, const console::key_event& k)
{
    // The key that closes the help is used up, so q here does not leave; the end of input still
    // does.
    if (m.help && k.what != console::key_event::kind::end_of_input) {
        m.help = false;
        return m;
    }
    switch (k.what) {
    case console::key_event::kind::special: return special_key(m, k.code);
    case console::key_event::kind::character: return character_key(m, k.code);
    case console::key_event::kind::end_of_input: m.leaving = true; return m;
    default: return m;
    }
}

model tick(model m) { return m.playing && !m.help ? go_to(m, m.current + 1) : m; }

model resize(model m, window_size window)
{
    // The window is set before the two calls below, because their limits are read from it. Moving
    // by 0 changes nothing by itself but pulls a scroll or pan that is now too large back into
    // range.
    m.window.rows = window.rows;
    if (window.cols > 0) {
        m.window.cols = window.cols;
    }
    return pan_by(scroll_by(m, 0), 0);
}

}  // namespace viewer
