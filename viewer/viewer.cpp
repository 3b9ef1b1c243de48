/*
 * Turns key presses, timer expiries and size changes into calls on a mode, then redraws and
 * announces from the state the mode reports. Each pass of the loop copies the old state, waits,
 * lets the mode change itself, and compares the two to decide whether to restart the timer or
 * speak. The last frame, the last words and the last wanted answer are kept between passes so that
 * only differences go out.
 */
#include "viewer/viewer.h"

#include <algorithm>
#include <chrono>

#include "viewer/model.h"
#include "viewer/paint.h"
#include "viewer/view.h"

namespace viewer {
namespace {

using clock_type = std::chrono::steady_clock;

// Rounds up, so that 0.4 ms left waits 1 ms instead of ending early. A time already past gives 0,
// a poll, because a negative wait means no time limit here.
int ms_until(clock_type::time_point due)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - clock_type::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

void draw(console::backend& screen, const frame& next, frame& shown) { paint(screen, next, shown); }

bool run(console::backend& screen, console::run_observer& events, const session& s, mode& m)
{
    window_size window{0, 0};
    // The empty run is tested first, so the second screen is not opened for it.
    if (s.steps.empty() || !screen.open_second_screen(window.cols, window.rows)) {
        return false;
    }
    m.start(s, window);
    frame shown;
    draw(screen, m.view(window), shown);
    std::string said = m.spoken();
    events.announce(said);
    console::answer_kind wanted = m.wanted();
    events.answer_wanted(wanted);
    const auto delay = [&] { return std::chrono::milliseconds(m.steps().delay_ms); };
    // One timer a step: it starts when a step shows while playing.
    clock_type::time_point due = clock_type::now() + delay();
    const auto take_size = [&] {
        if (window_size now{0, 0}; screen.resized(now.cols, now.rows)) {
            window = now;
        }
        // An emptied frame matches no cell, so the next draw repaints the whole window even when
        // the size is unchanged.
        shown.clear();
        m.resize(window);
    };
    for (;;) {
        console::key_event e;
        // A copy, since steps() returns a reference to state that the calls below change.
        const model before = m.steps();
        switch (screen.wait_key(before.playing ? ms_until(due) : -1, e)) {
        case console::key_wait::key:
            m.key(e);
            // The rest of a burst, without waiting.
            for (bool more = true; more && !m.steps().leaving;) {
                switch (screen.wait_key(0, e)) {
                case console::key_wait::key: m.key(e); break;
                case console::key_wait::changed: take_size(); break;
                case console::key_wait::timeout: more = false; break;
                }
            }
            break;
        case console::key_wait::timeout: m.tick(); break;
        case console::key_wait::changed: take_size(); break;
        }
        const model& now = m.steps();
        if (now.leaving) {
            break;
        }
        // Other keys leave the timer alone: with a 500 ms delay, one pressed at 200 ms still
        // leaves 300.
        if (now.playing && (now.current != before.current || !before.playing)) {
            due = clock_type::now() + delay();
        }
        draw(screen, m.view(window), shown);
        if (std::string words = m.spoken(); now.current != before.current || words != said) {
            said = std::move(words);
            events.announce(said);
        }
        if (m.wanted() != wanted) {
            wanted = m.wanted();
            events.answer_wanted(wanted);
        }
    }
    // Withdraws a question still open on leaving.
    if (wanted != console::answer_kind::none) {
        events.answer_wanted(console::answer_kind::none);
    }
    screen.close_second_screen();
    return true;
}

void show(console::backend& screen, console::run_observer& events, const session& s)
{
    struct stepping final : mode {
        model state;
        void start(const session& run, window_size window) override { state = first_model(run, window); }
        const model& steps() const override { return state; }
        void key(const console::key_event& e) override { state = update(state, e); }
        // The qualifier is needed because the member's name hides the free function.
        void tick() override { state = viewer::tick(state); }
        void resize(window_size window) override { state = viewer::resize(state, window); }
        frame view(window_size window) const override { return viewer::view(state, window); }
    } own;
    run(screen, events, s, own);
}

}  // namespace viewer
