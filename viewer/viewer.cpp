#include "viewer/viewer.h"

#include <algorithm>
#include <chrono>

#include "viewer/model.h"
#include "viewer/paint.h"
#include "viewer/view.h"

namespace viewer {
namespace {

using clock_type = std::chrono::steady_clock;

int ms_until(clock_type::time_point due)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - clock_type::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

}  // namespace

void draw(console::backend& screen, const frame& next, frame& shown)
{
    paint(screen, next, shown);
}

void show(console::backend& screen, const session& s)
{
    int cols = 0;
    int rows = 0;
    if (s.steps.empty() || !screen.open_second_screen(cols, rows)) {
        return;
    }
    model m = first_model(s, rows);
    frame shown;
    draw(screen, view(m, cols, rows), shown);
    // One timer a step: it starts when a step shows while playing.
    const auto delay = std::chrono::milliseconds(s.delay_ms);
    clock_type::time_point due = clock_type::now() + delay;
    for (;;) {
        console::key_event e;
        model next = m;
        switch (screen.wait_key(m.playing ? ms_until(due) : -1, e)) {
        case console::key_wait::key: next = update(m, e); break;
        case console::key_wait::timeout: next = tick(m); break;
        case console::key_wait::changed:
            if (int c = 0, r = 0; screen.resized(c, r)) {
                cols = c;
                rows = r;
            }
            shown.clear();
            next = resize(m, rows);
            break;
        }
        if (next.leaving) {
            break;
        }
        if (next.playing && (next.current != m.current || !m.playing)) {
            due = clock_type::now() + delay;
        }
        m = next;
        draw(screen, view(m, cols, rows), shown);
    }
    screen.close_second_screen();
}

}  // namespace viewer
