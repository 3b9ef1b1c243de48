// The selection trace: sorts D[1..n] in place and prints every pass, every
// comparison and every swap.
#pragma once

#include "tracer/run.h"

namespace tracer {

// The chosen variant (run.variant) gives the comparison and the sorted
// side; the dialogue calls the one its loop direction names.
// Outer index from n down to 2; each pass fills D from the right end.
void trace_backward(run& run);
// Outer index from 1 up to n-1; each pass fills D from the left end.
void trace_forward(run& run);

}  // namespace tracer
