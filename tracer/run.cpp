/*
 * Copies the used cells of D, past slot 0, into a new vector.
 */
#include "tracer/run.h"

namespace tracer {

std::vector<std::int32_t> run::values() const
{
    const std::int32_t count = n < 0 ? 0 : n;
    return {D.begin() + 1, D.begin() + 1 + count};
}

}  // namespace tracer
