// Practice kept as a record: the learner's run, questions and score as the
// record that one line of the --record file holds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "classroom/record.h"
#include "quiz/quiz.h"
#include "tracer/run.h"

namespace documents {

// What the record says of the learner and of the run beyond the run
// itself: the name given, the language's code, and the seed the run can be
// had again from (a word, a number, or none for data that are not random).
struct record_facts {
    std::string name;
    std::string language;
    std::variant<std::monostate, std::string, std::int64_t> seed;
};

// The record of a practice that ended, timed now.
classroom::practice_record record_of(const record_facts& facts, const tracer::run& run, const quiz::attempt& done,
                                     std::int64_t seconds);

}  // namespace documents
