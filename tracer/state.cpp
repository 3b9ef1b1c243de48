#include "tracer/state.h"

#include "tracer/settings.h"

namespace tracer {

program_state state;
run_settings settings;

void reset_state() { state = program_state{}; }

}  // namespace tracer
