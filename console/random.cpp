// The value generator: three state words stepped by small multiplicative
// rules, combined into a fraction in [0, 1). Never seeded, so every run
// draws the same values.
#include "console/layer.h"
#include "console/layer_state.h"

namespace console {
namespace {

generator_state& gen() { return state().generator; }

void reseed();

// A draw reseeds first when rand_seed was assigned from outside, or at the
// very first draw.
void reseed_check()
{
    if (gen().first_draw || gen().rand_seed != gen().seed_copy) {
        gen().first_draw = false;
        gen().seed_copy = gen().rand_seed;
        reseed();
    }
}

void reseed()
{
    gen().rand_seed %= 1000003u;
    const std::uint32_t r1 = random_int(65000);
    const std::uint32_t r2 = random_int(65000);
    gen().second_seed = (r1 * r2) % 600011u;
    const std::uint32_t r3 = random_int(65000);
    const std::uint32_t r4 = random_int(65000);
    gen().third_seed = (r3 * r4) % 765241u;
}

}  // namespace

void reset_generator() { gen() = generator_state{}; }

std::uint32_t random_int(std::uint32_t l)
{
    reseed_check();
    gen().rand_seed = ((gen().rand_seed + 1) * 998u) % 1000003u;
    gen().seed_copy = gen().rand_seed;
    return l == 0 ? 0 : gen().rand_seed % l;
}

// Worked in the 80-bit extended format; every state word and divisor is
// exact in it.
long double random_fraction()
{
    reseed_check();
    gen().rand_seed = ((gen().rand_seed + 1) * 706u) % 500009u;
    gen().seed_copy = gen().rand_seed;
    gen().second_seed = ((gen().second_seed + 1) * 774u) % 600011u;
    gen().third_seed = ((gen().third_seed + 1) * 871u) % 765241u;
    const long double q1 = static_cast<long double>(gen().rand_seed) / 500009.0L;
    const long double q2 = static_cast<long double>(gen().second_seed) / 600011.0L;
    const long double q3 = static_cast<long double>(gen().third_seed) / 765241.0L;
    const long double s = (q1 + q2) + q3;
    return s - static_cast<long double>(static_cast<int>(s));
}

std::int32_t random_below(std::int32_t l)
{
    const long double f = random_fraction();
    const long double y = f * static_cast<long double>(l);
    return static_cast<std::int32_t>(y);
}

}  // namespace console
