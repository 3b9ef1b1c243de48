// The console text layer's state, all of it in one object: the window, its
// cursor and the output buffer; the keyboard's line, position and status;
// the value generator's words; and what the process does at its exit. The
// free functions of console.h and layer.h work on this object, so a back
// end chosen at start-up binds to it with start() as any other does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/binding.h"
#include "console/line_editor.h"
#include "console/run_events.h"

namespace console {

inline constexpr int output_buffer_capacity = 256;

// Hears of nothing: the run's events on a console no one follows.
extern run_observer no_one;

struct output_state {
    backend* console = nullptr;
    run_observer* events = &no_one;
    std::uint8_t attr = 0x07;
    int width = 80;
    int height = 25;
    int col = 1;
    int row = 1;
    std::array<std::uint8_t, output_buffer_capacity> buffer{};
    int waiting = 0;
};

struct input_state {
    // The line handed over, CR LF included, and the read position in it.
    std::string line;
    int position = 0;
    // The keys have run out: from now on no new line comes.
    bool ended = false;
    std::uint16_t status = 0;
    key_state keys;
    // A special key's code, after read_key() has given its 0.
    std::optional<std::uint8_t> pending_code;
    std::optional<failed_entry> failure;
};

struct generator_state {
    std::uint32_t rand_seed = 0;
    std::uint32_t second_seed = 0;
    std::uint32_t third_seed = 0;
    std::uint32_t seed_copy = 0;
    bool first_draw = true;
};

// What the process does at its exit: first the console's hand-back (its
// last bytes, its own settings), then the lines standard error gets. Each
// is registered with the runtime when it is first set, so that it runs
// before whatever existed before it is taken down.
struct exit_duties {
    std::function<void()> hand_back;
    std::function<void()> notes;
    bool hand_back_registered = false;
    bool notes_registered = false;
};

struct layer_state {
    output_state output;
    input_state input;
    generator_state generator;
    exit_duties at_exit;
};

// The one object the layer's operations work on.
layer_state& state();

// Sets what the console does at exit, or what standard error gets then;
// the latest one set is the one done.
void hand_back_at_exit(std::function<void()> duty);
void notes_at_exit(std::function<void()> duty);
// The notes set so far, to change them in place.
std::function<void()>& notes_at_exit();

}  // namespace console
