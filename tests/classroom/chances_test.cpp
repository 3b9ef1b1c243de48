// A question's chances: the slips a wrong answer to it could be, worked
// out from the record's variant and values. Checked against practice
// mode's own naming of every wrong answer on every question of whole runs,
// ties and passes where nothing moves among them.
#include "classroom/chances.h"

#include <gtest/gtest.h>

#include "quiz/feedback.h"
#include "quiz/questions.h"
#include "tests/support/recorded_run.h"
#include "viewer/array_state.h"

namespace {

TEST(chances, each_slip_a_wrong_answer_could_be_and_no_other)
{
    const std::vector<std::vector<std::int32_t>> data = {
        {70, 50, 6}, {5, 9, 3, 9, 1}, {4, 4, 4}, {1, 2, 3, 4}, {9, 1, 9, 1, 5, 5}, {3, 8, 8, 2, 8, 1, 7},
    };
    for (const auto& values : data) {
        for (int choice = 1; choice <= 4; ++choice) {
            const std::string keys =
                std::to_string(values.size()) + "{Enter}" + std::to_string(choice) + "{Enter}{Enter}";
            const auto run = test::record_run(keys, texts::english, 0, 80, 25, {tracer::data_kind::given, values, 0});
            const quiz::paper p = quiz::paper_of(run.session);
            const std::vector<classroom::question_chance> chances = classroom::chances_of(choice, values);
            ASSERT_EQ(chances.size(), p.questions.size()) << choice;
            for (std::size_t q = 0; q < chances.size(); ++q) {
                const quiz::question& asked = p.questions[q];
                const classroom::question_chance& c = chances[q];
                EXPECT_EQ(c.step, static_cast<int>(asked.step) + 1);
                EXPECT_EQ(c.comparison, asked.kind == quiz::ask::outcome);
                EXPECT_EQ(c.expected, asked.answer);
                // Every wrong answer a learner can give: the other outcome, or
                // any cell but the right one.
                std::vector<std::int32_t> wrong;
                if (asked.kind == quiz::ask::outcome) {
                    wrong.push_back(1 - asked.answer);
                } else {
                    for (std::int32_t e = 1; e <= static_cast<std::int32_t>(values.size()); ++e) {
                        if (e != asked.answer) {
                            wrong.push_back(e);
                        }
                    }
                }
                unsigned named = 0;
                for (const std::int32_t given : wrong) {
                    const quiz::feedback f = quiz::feedback_of(run.session, viewer::state_at(run.session, asked.step),
                                                               asked, given, texts::english.practice.reasons);
                    if (f.kind != quiz::slip::none) {
                        named |= 1U << classroom::slip_index(quiz::slip_id(f.kind));
                    }
                }
                EXPECT_EQ(c.slips, named)
                    << "choice " << choice << ", question " << q << ", data " << ::testing::PrintToString(values);
            }
        }
    }
}

TEST(chances, the_slips_in_the_order_practice_mode_checks_them)
{
    ASSERT_EQ(std::size(quiz::all_slips), classroom::known_slip_count);
    for (std::size_t n = 0; n < classroom::known_slip_count; ++n) {
        EXPECT_EQ(classroom::known_slips[n], quiz::slip_id(quiz::all_slips[n]));
        EXPECT_EQ(classroom::slip_index(quiz::slip_id(quiz::all_slips[n])), n);
    }
    EXPECT_EQ(classroom::slip_index("swapped_twice"), classroom::known_slip_count);
}

// A tie slip only where a tie was met: 5 9 3 9 1 with '>' from the right
// meets D[2] = 9 against the selected D[4] = 9 once, in the first pass; 70
// 50 6 has no two values equal.
TEST(chances, a_tie_slip_only_where_a_tie_was_met)
{
    const auto ties = [](const std::vector<std::int32_t>& values) {
        std::vector<int> steps;
        for (const classroom::question_chance& c : classroom::chances_of(1, values)) {
            if ((c.slips & 1U) != 0) {
                steps.push_back(c.step);
            }
        }
        return steps;
    };
    EXPECT_EQ(ties({5, 9, 3, 9, 1}), std::vector<int>{4});
    EXPECT_EQ(ties({70, 50, 6}), std::vector<int>{});
}

}  // namespace
