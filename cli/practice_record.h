// Practice kept as a record: the learner's run, questions and score as one
// line appended to the --record file when practice ends.
#pragma once

#include <cstdint>

#include "cli/options.h"
#include "quiz/quiz.h"
#include "tracer/run.h"

namespace cli {

// Before the terminal opens: from here on, a record that can't go to its
// file goes to standard error at exit, after the terminal is given back.
void prepare_record(const request& r);

// The record of a practice that ended, appended to the request's file.
void keep_record(const request& r, const tracer::run& run, const quiz::sheet& done, std::int64_t seconds);

}  // namespace cli
