// The main dialogue: count, data, table, menu, choice, trace, result, and
// the wait for Enter. Runs once, top to bottom.
#pragma once

#include <string>

namespace tracer {

void run_dialogue();

// The variant the choice runs, as the result heading names it:
// "MAXIMUM-SELECTION (Ascending)" and so on.
std::string variant_name();

}  // namespace tracer
