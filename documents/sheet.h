// The rows of a recorded run made into what a page hands out: without the
// dialogue's prompts and menu, or with the learner's part left blank.
#pragma once

#include <cstdint>
#include <vector>

#include "console/recorded_run.h"
#include "texts/names.h"

namespace documents {

// Without the count prompt, the menu and the choice prompt, each with the
// blank row under it; the data table and the trace stay.
console::recorded_run without_dialogue(const console::recorded_run& run, const texts::language& words);

// The run with what a learner works out left blank to fill in by hand:
// each comparison's outcome and imax as a line to write on, the values of
// every table the swaps made (the first pass's table before its swap keeps
// the data) and every connector, all in the window's colours, so that no
// mark gives the selected cell away.
console::recorded_run learner_part(const console::recorded_run& run, std::uint8_t fill_attr,
                                   const texts::language& words);

}  // namespace documents
