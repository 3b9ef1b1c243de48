// The value generator from its start state.
#include <cmath>

#include "tests/support/fixtures.h"
#include "tests/support/screen.h"

namespace {

TEST(generator, the_first_twelve_values_are_fixed)
{
    // Building the screen puts the generator back at its start state, so the values don't depend
    // on the tests that ran before.
    test::screen s;
    for (const int v : fixtures::generated_values) {
        EXPECT_EQ(console::random_below(99), v);
    }
}

TEST(generator, the_first_fractions)
{
    test::screen s;
    const long double expected[] = {0.7132419314185483L, 0.5111267601160251L, 0.0638171629212464L, 0.7836977851992932L};
    for (const auto f : expected) {
        // Both sides are rounded to double first, and 1e-15 leaves room for a few units in the
        // last place near 0.7.
        EXPECT_NEAR(static_cast<double>(console::random_fraction()), static_cast<double>(f), 1e-15);
    }
}

TEST(generator, every_draw_steps_the_state_whatever_its_limit)
{
    test::screen s;
    EXPECT_EQ(console::random_below(0), 0);
    EXPECT_EQ(console::random_below(1), 0);
    // The third fraction, 0.0638, times 99 is 6.32, cut to 6. Had the limits 0 and 1 skipped their
    // step, an earlier value would come out here.
    EXPECT_EQ(console::random_below(99), 6) << "the third value of the sequence";
    EXPECT_EQ(console::random_int(0), 0u);
}

TEST(generator, negative_limits_truncate_toward_zero)
{
    test::screen s;
    bool saw_zero = false;
    bool saw_negative = false;
    for (int k = 0; k < 200; ++k) {
        // A fraction below 1 times -5 stays above -5, so cutting toward zero gives -4 at the
        // lowest: 0.7132 gives -3.57 and then -3.
        const std::int32_t v = console::random_below(-5);
        ASSERT_GE(v, -4);
        ASSERT_LE(v, 0);
        saw_zero = saw_zero || v == 0;
        saw_negative = saw_negative || v < 0;
    }
    EXPECT_TRUE(saw_zero && saw_negative);
}

TEST(generator, the_first_integer_draws_after_the_reseed)
{
    // The reseed makes four integer draws of its own (998, 22002, 6009,
    // 22965); an integer draw made first sees the state after them.
    test::screen s;
    // 997966 * 998 is 995970068, which leaves 967083 after 995 times 1000003.
    EXPECT_EQ(console::random_int(4294967295u), (997965u + 1) * 998u % 1000003u);
}

TEST(generator, a_new_start_draws_the_same_values_again)
{
    test::screen first;
    const std::int32_t a = console::random_below(99);
    test::screen second;
    EXPECT_EQ(console::random_below(99), a);
}

}  // namespace
