// The summary's numbers in 64 bits where a class's sums pass an int's
// range: the shares of right answers, the chart's bars, a run's percent.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "classroom/summary.h"
#include "documents/summary_page.h"
#include "sample_record.h"

namespace {

TEST(summary_numbers, a_run_s_percent_of_the_largest_counts)
{
    EXPECT_EQ((classroom::score_of_run{INT_MAX, INT_MAX}.percent()), 100);
    EXPECT_EQ((classroom::score_of_run{INT_MAX / 2, INT_MAX}.percent()), 50);
}

// Eleven million right comparisons: 200 times as many pass an int's range.
TEST(summary_numbers, shares_and_bars_of_a_class_of_millions_of_answers)
{
    classroom::practice_record r = sample_record();
    r.questions.assign(200, {2, true, "k = 2: D[2] = 50 > D[3] = 6 ?  t/f", 1, 1, true, ""});
    r.questions[0] = {2, true, "k = 2: D[2] = 50 > D[3] = 6 ?  t/f", 1, 0, false, "other_direction"};
    r.right = 199;
    r.answered = 200;
    r.asked = 200;
    classroom::summary_builder b;
    for (int n = 0; n < 55000; ++n) {
        b.add(r);
    }
    const classroom::class_summary s = b.result();
    ASSERT_EQ(s.kinds[0].answered, 11000000);
    const std::string text = classroom::summary_text(s, texts::english);
    EXPECT_NE(text.find("11000000  100%"), std::string::npos) << text;
    // The one slip's bar is the chart's whole width.
    const std::string page = documents::summary_page(s, texts::english);
    EXPECT_NE(page.find("class=\"bar\" x=\"0\" y=\"19\" width=\"560\""), std::string::npos) << page;
}

}  // namespace
