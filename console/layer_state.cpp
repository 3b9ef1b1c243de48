#include "console/layer_state.h"

#include <cstdlib>
#include <utility>

namespace console {

run_observer no_one;

namespace {

layer_state process_layer;

// Each runs the duty set last, once.
void run_hand_back()
{
    if (auto duty = std::exchange(process_layer.at_exit.hand_back, nullptr)) {
        duty();
    }
}

void run_notes()
{
    if (auto duty = std::exchange(process_layer.at_exit.notes, nullptr)) {
        duty();
    }
}

}  // namespace

layer_state& state() { return process_layer; }

void hand_back_at_exit(std::function<void()> duty)
{
    exit_duties& d = process_layer.at_exit;
    d.hand_back = std::move(duty);
    if (!d.hand_back_registered) {
        d.hand_back_registered = true;
        std::atexit(run_hand_back);
    }
}

void notes_at_exit(std::function<void()> duty)
{
    exit_duties& d = process_layer.at_exit;
    d.notes = std::move(duty);
    if (!d.notes_registered) {
        d.notes_registered = true;
        std::atexit(run_notes);
    }
}

std::function<void()>& notes_at_exit() { return process_layer.at_exit.notes; }

}  // namespace console
