// The selection trace: sorts D[1..n] in place and prints every pass, every
// comparison and every swap.
#pragma once

namespace tracer {

// Outer index from n down to 2; each pass fills D from the right end.
void trace_backward();
// Outer index from 1 up to n-1; each pass fills D from the left end.
void trace_forward();

// The choice runs the pass from the right end: choices 1 and 4.
bool runs_backward();

}  // namespace tracer
