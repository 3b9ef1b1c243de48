// Practice kept as a record: the learner's run, questions and score as one
// line appended to the --record file when practice ends; a file that does
// not take it gets it said on standard error at exit.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "quiz/quiz.h"
#include "tracer/run.h"

namespace cli {

// The record of a practice that ended, appended to the request's file.
void keep_record(const request& r, const tracer::run& run, const quiz::sheet& done, std::int64_t seconds);

}  // namespace cli
