/*
 * Fills D[1..n] in two stages: a switch writes the raw values, then the sorted, reversed and equal
 * kinds rework what the console's generator gave. The drawn copy and the cell width are taken
 * last, so they match the final cells.
 */
#include "tracer/data.h"

#include <algorithm>
#include <functional>
#include <span>

#include "console/console.h"
#include "tracer/run.h"

namespace tracer {
namespace {

// D counts from 1, so D[0] is skipped. The check keeps a negative n from becoming a huge size.
std::span<std::int32_t> cells(run& run) { return {run.D.data() + 1, static_cast<std::size_t>(run.n > 0 ? run.n : 0)}; }

// splitmix64: a small generator whose sequence is the same everywhere.
std::uint64_t next_random(std::uint64_t& s)
{
    s += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

void fill_data(run& run)
{
    const data_plan& plan = run.settings.data;
    auto d = cells(run);
    switch (plan.kind) {
    case data_kind::given:
        for (std::size_t e = 0; e < d.size(); ++e) {
            // With n = 5 and three values given, the last two cells become 0; values beyond n are
            // ignored.
            d[e] = e < plan.values.size() ? plan.values[e] : 0;
        }
        break;
    case data_kind::random: {
        std::uint64_t s = plan.seed;
        for (auto& v : d) {
            v = static_cast<std::int32_t>(next_random(s) % 99);
        }
        break;
    }
    default:
        for (auto& v : d) {
            v = console::random_below(99);
        }
        break;
    }
    if (plan.kind == data_kind::sorted) {
        std::sort(d.begin(), d.end());
    } else if (plan.kind == data_kind::reversed) {
        std::sort(d.begin(), d.end(), std::greater<>());
    } else if (plan.kind == data_kind::equal) {
        std::fill(d.begin(), d.end(), d.empty() ? 0 : d.front());
    }
    run.drawn.assign(d.begin(), d.end());
    run.width = selection::value_width(d);
}

}  // namespace tracer
