// The class summary's page: what learners typed escaped, no script, the
// chart's bars in proportion to the share of learners who made each slip.
#include "documents/summary_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/classroom/sample_record.h"

namespace {

TEST(summary_page, escapes_what_learners_typed_and_draws_bars_in_proportion)
{
    classroom::summary_builder b;
    classroom::practice_record r = sample_record();
    r.name = "<b>Ani</b>";
    r.questions.push_back(r.questions[0]);
    r.questions.push_back({5, false, "D[2] = 50 swaps with D[?] :", 2, 1, false, "off_by_one"});
    b.add(r);
    // Budi had the chances of the other direction and made none.
    classroom::practice_record budi = sample_record();
    budi.name = "Budi";
    budi.questions[0].given = 1;
    budi.questions[0].right = true;
    budi.questions[0].slip.clear();
    b.add(budi);
    const std::string page = documents::summary_page(b.result(), texts::english);
    EXPECT_EQ(page.find("<b>Ani"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;Ani&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    const std::regex bar(R"re(<rect class="bar" [^>]*width="(\d+)")re");
    std::vector<int> widths;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), bar); it != std::sregex_iterator(); ++it) {
        widths.push_back(std::stoi((*it)[1]));
    }
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_EQ(widths[0], 2 * widths[1]) << "off_by_one by its one learner with a chance, other_direction by 1 of 2";
}

// Runs over several days, the first of them the first day of 1970: the chart
// of the days names each by its month and day, and that one as it can.
TEST(summary_page, the_days_chart_takes_a_run_on_the_first_day_of_1970)
{
    classroom::summary_builder b;
    for (const char* time : {"1970-01-01T00:00:00Z", "2026-12-01T09:00:00Z"}) {
        classroom::practice_record r = sample_record();
        r.time = time;
        b.add(r);
    }
    const std::string page = documents::summary_page(b.result(), texts::english);
    EXPECT_NE(page.find(">12-01</text>"), std::string::npos) << page;
}

}  // namespace
