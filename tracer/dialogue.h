// The main dialogue: count, data, table, menu, choice, trace, result, and
// the wait for Enter. Runs once, top to bottom, on the run it is handed.
#pragma once

#include <string>

#include "tracer/run.h"

namespace tracer {

void run_dialogue(run& run);

// The variant the choice runs, as the result heading names it:
// "MAXIMUM-SELECTION (Ascending)" and so on.
std::string variant_name(const run& run);

}  // namespace tracer
