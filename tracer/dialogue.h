// The main dialogue: count, data, table, menu, choice, trace, result, and
// the wait for Enter. Runs once, top to bottom.
#pragma once

namespace tracer {

void run_dialogue();

}  // namespace tracer
