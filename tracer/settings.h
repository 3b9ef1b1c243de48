// What a run is given from outside the dialogue: the language of its texts
// and where its data come from. Set before the dialogue starts.
#pragma once

#include "tracer/data.h"
#include "tracer/language.h"

namespace tracer {

struct run_settings {
    const language* words = &indonesian;
    data_plan data;
};

extern run_settings settings;

}  // namespace tracer
