/*
 * Defines the shared state and settings, and copies the used cells out of D.
 */
#include "tracer/state.h"

#include "tracer/settings.h"

namespace tracer {

program_state state;
run_settings settings;

// The settings keep their values.
void reset_state() { state = program_state{}; }

std::vector<std::int32_t> sorted_values()
{
    const std::int32_t n = state.n < 0 ? 0 : state.n;
    return {state.D.begin() + 1, state.D.begin() + 1 + n};
}

}  // namespace tracer
