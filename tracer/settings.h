// What a run is given from outside the dialogue: the language of its texts
// and where its data come from. Set before the dialogue starts.
#pragma once

#include "texts/language.h"
#include "tracer/data.h"

namespace tracer {

struct run_settings {
    const texts::language* words = &texts::indonesian;
    data_plan data;
};

extern run_settings settings;

}  // namespace tracer
