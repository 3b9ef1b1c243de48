#include "tracer/state.h"

namespace tracer {

program_state state;

void reset_state() { state = program_state{}; }

}  // namespace tracer
