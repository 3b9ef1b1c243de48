/*
 * Checks two ways of reworking a recorded run: taking the dialogue's rows out, and blanking what a
 * learner is to fill in. Each test plays the dialogue with scripted answers into a recording
 * backend, hands the rows and step marks to the function under test and compares the result with
 * the untouched recording. Steps point at rows by number, so the checks follow those numbers to
 * see that marks and rows still fit together. The same checks run for three pairs of answers, in
 * Indonesian and English.
 */
#include "documents/sheet.h"
#include "selection/variant.h"

#include <gtest/gtest.h>

#include <string>

#include "decorators/record_backend.h"
#include "decorators/scripted_keys.h"
#include "tests/support/recorded_run.h"
#include "tracer/dialogue.h"
#include "tracer/run.h"

namespace {

constexpr std::uint8_t normal = 0x70;

// A whole run recorded as a batch run records it.
console::recorded_run recorded(const std::string& count, const std::string& choice, const texts::language& words)
{
    tracer::run run;
    run.settings.words = &words;
    decorators::record_backend record(80);
    // The carriage return stands for Enter, which ends each answer.
    decorators::scripted_keys answers(record, record, {count + '\r', choice + '\r'});
    console::start(answers, answers);
    try {
        tracer::run_dialogue(run);
    } catch (const console::process_ended&) {
        ADD_FAILURE() << "the run ended early";
    }
    return {record.rows(), record.steps()};
}

std::string text_at(const console::recorded_run& s, int row)
{
    // Step rows count from 1 and the vector from 0, so a row of 0 would wrap to a huge index.
    return test::text_of(s.rows[static_cast<std::size_t>(row - 1)]);
}

struct run_case {
    const char* count;
    const char* choice;
    const texts::language* words;
};

class sheet_of : public ::testing::TestWithParam<run_case> {};

TEST_P(sheet_of, without_the_dialogue_each_step_still_begins_at_its_own_row)
{
    const auto& c = GetParam();
    const console::recorded_run run = recorded(c.count, c.choice, *c.words);
    const console::recorded_run kept = documents::without_dialogue(run, *c.words);
    ASSERT_EQ(kept.steps.size(), run.steps.size());
    for (std::size_t s = 0; s < run.steps.size(); ++s) {
        // Row numbers shift once rows are taken out, so the texts are compared: a mark left
        // unshifted would land on another row.
        EXPECT_EQ(text_at(kept, kept.steps[s].row), text_at(run, run.steps[s].row)) << "step " << s;
    }
    // The count prompt, the menu's title and one row a variant, the choice
    // prompt, and the blank row under each prompt.
    EXPECT_EQ(run.rows.size() - kept.rows.size(), 5 + selection::variants.size());
    for (const auto& row : kept.rows) {
        const std::string text = test::text_of(row);
        // rfind from position 0 can match at the very start and nowhere else, so a result other
        // than 0 means the row does not begin with the prompt.
        EXPECT_NE(text.rfind(std::string(c.words->count_prompt), 0), 0U) << text;
        EXPECT_NE(text.rfind(std::string(c.words->choice_prompt), 0), 0U) << text;
        EXPECT_NE(text.rfind(std::string(c.words->menu_title), 0), 0U) << text;
    }
}

TEST_P(sheet_of, the_learners_part_changes_only_the_rows_of_comparisons_swaps_and_the_result)
{
    const auto& c = GetParam();
    const console::recorded_run run = recorded(c.count, c.choice, *c.words);
    const console::recorded_run learner = documents::learner_part(run, normal, *c.words);
    ASSERT_EQ(learner.rows.size(), run.rows.size());
    EXPECT_EQ(learner.steps.size(), run.steps.size());
    // Rows before the first step (the dialogue) and the rows of each pass's
    // start and end stay as they were.
    std::vector<bool> may_change(run.rows.size(), false);
    for (std::size_t s = 0; s < run.steps.size(); ++s) {
        const auto kind = run.steps[s].mark.kind;
        if (kind == console::step_kind::pass_start || kind == console::step_kind::pass_end) {
            continue;
        }
        // The step's rows run up to the nearest later step, or to the end of the run when there is
        // none. With steps at rows 4 and 6, the first gets end 5, and indices 3 and 4 may change.
        auto end = run.rows.size();
        for (const auto& other : run.steps) {
            // Strictly greater leaves out the step itself and steps that share its row.
            if (other.row > run.steps[s].row) {
                end = std::min(end, static_cast<std::size_t>(other.row - 1));
            }
        }
        for (auto y = static_cast<std::size_t>(run.steps[s].row - 1); y < end; ++y) {
            may_change[y] = true;
        }
    }
    for (std::size_t y = 0; y < run.rows.size(); ++y) {
        if (!may_change[y]) {
            EXPECT_EQ(learner.rows[y], run.rows[y]) << "row " << y + 1 << ": " << test::text_of(run.rows[y]);
        }
        for (const auto& cell : learner.rows[y]) {
            // Blanks are passed over, so their colours are not held to anything here.
            if (cell.byte != ' ') {
                EXPECT_EQ(cell.attr, normal) << "row " << y + 1 << ": no cell marked";
            }
        }
    }
    for (const auto& s : run.steps) {
        if (s.mark.kind == console::step_kind::comparison) {
            EXPECT_NE(text_at(learner, s.row).find("==> _____ ==> imax = ___"), std::string::npos)
                << text_at(learner, s.row);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(runs, sheet_of, ::testing::Values(
    run_case{"12", "1", &texts::indonesian},
    run_case{"5", "3", &texts::english},
    run_case{"2", "4", &texts::indonesian}));
// clang-format on

}  // namespace
