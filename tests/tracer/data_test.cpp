// Where the data come from, the cell width they need, and answers typed at
// the entry they belong to.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "decorators/scripted_keys.h"
#include "tests/support/fixtures.h"
#include "tests/support/screen.h"
#include "tracer/data.h"
#include "tracer/run.h"

namespace {

using tracer::data_kind;
using tracer::data_plan;

// The generator's first twelve values, as a learner sees them on every run.
const std::vector<std::int32_t> fixed(fixtures::generated_values.begin(), fixtures::generated_values.end());

// Sets the kind alone and leaves the plan's other members at their defaults, for kinds that need
// neither given values nor a seed.
data_plan kind(data_kind k)
{
    data_plan p;
    p.kind = k;
    return p;
}

// The run after its data were filled, on a fresh generator.
tracer::run filled_run(const data_plan& plan, std::int32_t n)
{
    // The screen's constructor starts the console anew, so the values don't depend on what earlier
    // calls drew. The run is returned by value because the screen ends with this function.
    test::screen s;
    s.run.n = n;
    s.run.settings.data = plan;
    tracer::fill_data(s.run);
    return s.run;
}

std::vector<std::int32_t> filled(const data_plan& plan, std::int32_t n)
{
    // The run is held in a local so that both iterators point into the same array. The count is
    // raised to at least 0, since a count of -4 would otherwise put the end of the range before
    // its start.
    const tracer::run run = filled_run(plan, n);
    return {run.D.begin() + 1, run.D.begin() + 1 + std::max(n, 0)};
}

TEST(data, each_kind_for_a_count_of_12)
{
    // The expected orders are derived from the generator's own sequence, so they hold the same
    // twelve values, with the duplicate 75 kept twice.
    auto ascending = fixed;
    std::sort(ascending.begin(), ascending.end());
    auto descending = ascending;
    std::reverse(descending.begin(), descending.end());

    EXPECT_EQ(filled({}, 12), fixed);
    EXPECT_EQ(filled(kind(data_kind::sorted), 12), ascending);
    EXPECT_EQ(filled(kind(data_kind::reversed), 12), descending);
    EXPECT_EQ(filled(kind(data_kind::equal), 12), std::vector<std::int32_t>(12, 70));
    EXPECT_EQ(filled({data_kind::given, {5, -3, 8}, 0}, 3), (std::vector<std::int32_t>{5, -3, 8}));
}

TEST(data, kinds_take_the_first_n_of_the_sequence)
{
    // The first n values are taken before they are ordered. The sequence starts 70, 50, 6, 77, so
    // four sorted values are 6, 50, 70, 77 and not the four smallest of all twelve, which would
    // include 12 and 37.
    EXPECT_EQ(filled(kind(data_kind::sorted), 4), (std::vector<std::int32_t>{6, 50, 70, 77}));
    EXPECT_EQ(filled(kind(data_kind::reversed), 3), (std::vector<std::int32_t>{70, 50, 6}));
    EXPECT_EQ(filled(kind(data_kind::equal), 0), std::vector<std::int32_t>{});
    EXPECT_EQ(filled(kind(data_kind::sorted), -4), std::vector<std::int32_t>{});
}

TEST(data, random_values_repeat_with_their_seed_and_stay_in_0_to_98)
{
    const auto a = filled({data_kind::random, {}, 7}, 12);
    EXPECT_EQ(filled({data_kind::random, {}, 7}, 12), a);
    EXPECT_NE(filled({data_kind::random, {}, 8}, 12), a);
    // 200 seeds with twelve values each check 2400 draws. ASSERT stops at the first value out of
    // range instead of reporting each one.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        for (const auto v : filled({data_kind::random, {}, seed}, 12)) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 98);
        }
    }
}

struct width_case {
    std::vector<std::int32_t> values;
    int width;
};

TEST(data, the_widest_value_sets_every_cells_width)
{
    // A minus sign counts as a column: -10 needs 3, and INT_MIN needs 11, one more than the
    // largest positive value with its 10 digits.
    const std::vector<width_case> cases{
        {{0, 9, 99}, 2},       {{-9, 5}, 2},    {{100}, 3},        {{-10}, 3},
        {{7, 2147483647}, 10}, {{INT_MIN}, 11}, {{-999999, 1}, 7},
    };
    for (const auto& c : cases) {
        const auto n = static_cast<std::int32_t>(c.values.size());
        EXPECT_EQ(filled_run({data_kind::given, c.values, 0}, n).width, c.width) << c.values.front();
    }
}

// A learner typing the count, the choice from the command line: blank lines
// at the count prompt must not take the choice's answer.
TEST(scripted_answers, each_answer_goes_to_its_own_entry)
{
    test::screen s(80, 400);
    // Two blank lines, one empty and one of spaces, come before the 5. The last Enter is for the
    // wait at the end of the dialogue.
    s.keys("{Enter}   {Enter}5{Enter}{Enter}");
    // The answers go by entry: the first, for the count, is empty and leaves it to the keyboard,
    // and the second answers the choice. If answers were handed out per line read, the first blank
    // line would use up the "2".
    decorators::scripted_keys answers(s.console, s.console, {std::nullopt, std::string("2\r")});
    // The screen's constructor has already started the bare console, so this second start has to
    // follow it for the dialogue to read through the scripted answers.
    console::start(answers, answers);
    ASSERT_EQ(s.run_dialogue(), 0);
    EXPECT_EQ(s.run.n, 5);
    EXPECT_EQ(s.run.pilih, 2);
    EXPECT_EQ(s.console.keys_left(), 0u);
    const auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), fixtures::choice_row("2")), lines.end());
}

TEST(scripted_answers, an_answered_count_leaves_the_choice_to_the_keyboard)
{
    test::screen s(80, 400);
    // With the count answered by the script, the 3 typed here must reach the choice, and the
    // second Enter ends the dialogue.
    s.keys("3{Enter}{Enter}");
    decorators::scripted_keys answers(s.console, s.console, {std::string("$C\r"), std::nullopt});
    console::start(answers, answers);
    ASSERT_EQ(s.run_dialogue(), 0);
    EXPECT_EQ(s.run.n, 12);
    EXPECT_EQ(s.run.pilih, 3);
    // The entry's row shows the answer as it was typed, "$C", while the run holds its value,
    // hexadecimal C = 12.
    EXPECT_EQ(s.lines()[3], fixtures::count_row("$C"));
}

}  // namespace
