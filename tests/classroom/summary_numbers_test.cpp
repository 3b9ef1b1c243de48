// The summary's numbers in 64 bits where a class's sums pass an int's
// range: the shares of right answers, a run's percent.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "classroom/summary.h"
#include "sample_record.h"

namespace {

TEST(summary_numbers, a_run_s_percent_of_the_largest_counts)
{
    EXPECT_EQ((classroom::score_of_run{INT_MAX, INT_MAX}.percent()), 100);
    EXPECT_EQ((classroom::score_of_run{INT_MAX / 2, INT_MAX}.percent()), 50);
}

// Eleven million right comparisons: 200 times as many pass an int's range.
TEST(summary_numbers, the_share_of_right_answers_of_a_class_of_millions)
{
    classroom::practice_record r = sample_record();
    r.questions.assign(200, {2, true, "k = 2: D[2] = 50 > D[3] = 6 ?  t/f", 1, 1, true, ""});
    r.questions[0].given = 0;
    r.questions[0].right = false;
    r.right = 199;
    r.answered = 200;
    r.asked = 200;
    classroom::summary_builder b;
    for (int n = 0; n < 55000; ++n) {
        b.add(r);
    }
    const classroom::class_summary s = b.result();
    ASSERT_EQ(s.kinds[0].answered, 11000000);
    const classroom::summary_table kinds = classroom::tables_of(s, texts::english).kinds;
    ASSERT_FALSE(kinds.rows.empty());
    EXPECT_EQ(kinds.rows[0][1], "10945000");
    EXPECT_EQ(kinds.rows[0].back(), "100%");  // 99.5, rounded half up
}

}  // namespace
