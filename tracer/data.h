// Where the data come from: the generator's fixed sequence, the learner's
// own values, or one of the cases people study.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tracer {

enum class data_kind : std::uint8_t {
    generated,  // the generator's fixed sequence, as it comes
    given,      // the learner's own values, in their order
    sorted,     // the fixed sequence in ascending order: the best case
    reversed,   // the fixed sequence in descending order: the worst case
    equal,      // n copies of the sequence's first value: ties throughout
    random,     // 0 to 98 from a generator seeded with `seed`
};

struct data_plan {
    data_kind kind = data_kind::generated;
    std::vector<std::int32_t> values;  // given
    std::uint64_t seed = 0;            // random
};

struct run;

// D[1..n] for the run's count n (nothing for 0 or below) from its plan, kept
// as drawn too, and the cell width that the widest of them needs.
void fill_data(run& run);

}  // namespace tracer
