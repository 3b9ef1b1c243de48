// A record of two answered questions, one wrong with a known slip.
#pragma once

#include "classroom/record.h"

classroom::practice_record sample_record();
