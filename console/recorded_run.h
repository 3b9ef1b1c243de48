// A run as a record keeps it: its rows, and each step of the trace with the
// row it begins at. The recording consoles fill one; the viewer, practice
// mode and the documents read it.
#pragma once

#include <vector>

#include "console/cell.h"
#include "console/console.h"

namespace console {

struct recorded_step {
    step_mark mark;
    int row;  // 1-based row of the record where the step's rows begin
};

struct recorded_run {
    grid rows;
    std::vector<recorded_step> steps;
};

}  // namespace console
