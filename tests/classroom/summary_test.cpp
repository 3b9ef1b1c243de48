// The class summary's rules: the last run by time, the best by share of
// the run's questions, slips counted with their learners, CSV's quoting.
#include "classroom/summary.h"
#include "classroom/record_stream.h"

#include <gtest/gtest.h>

#include "quiz/feedback.h"
#include "sample_record.h"
#include "stream/cp437.h"
#include "tests/support/terminal_bytes.h"
#include "texts/language.h"

namespace {

classroom::practice_record run_of(const std::string& name, const std::string& time, int right, int asked)
{
    classroom::practice_record r = sample_record();
    r.name = name;
    r.time = time;
    r.right = right;
    r.asked = asked;
    return r;
}

TEST(summary, the_last_run_by_its_time_and_the_best_by_its_share)
{
    classroom::summary_builder b;
    b.add(run_of("Ani", "2026-12-02T09:00:00Z", 3, 5));
    b.add(run_of("Ani", "2026-12-01T09:00:00Z", 9, 10));  // earlier, though read later
    b.add(run_of("Ani", "2026-12-02T09:00:00Z", 4, 8));   // the same second: the later line
    const auto s = b.result();
    ASSERT_EQ(s.learners.size(), 1u);
    const auto& ani = s.learners[0];
    EXPECT_EQ(ani.runs, 3);
    EXPECT_EQ(ani.last.right, 4);
    EXPECT_EQ(ani.last.asked, 8);
    EXPECT_EQ(ani.best.right, 9);
    EXPECT_EQ(ani.best.asked, 10);
    EXPECT_EQ(ani.seconds, 3 * 42);
}

TEST(summary, percents_round_half_up)
{
    struct share {
        int right;
        int asked;
        int percent;
    };
    const share cases[] = {{0, 0, 0}, {1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {5, 7, 71}, {7, 7, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ((classroom::score_of_run{c.right, c.asked}.percent()), c.percent) << c.right << "/" << c.asked;
    }
}

// Ranked by the share of the learners with a chance who made the slip,
// then by its rate: with D[i] by the one learner who had a chance comes
// before the other direction by both, though made less often.
TEST(summary, slips_ranked_by_the_share_of_learners_then_by_rate)
{
    classroom::summary_builder b;
    for (const char* name : {"Ani", "Ani", "Budi"}) {
        b.add(run_of(name, "2026-12-01T09:00:00Z", 1, 5));
    }
    classroom::practice_record third = run_of("Budi", "2026-12-01T09:00:00Z", 0, 5);
    third.questions = {{3, true, "k = 1: D[1] = 70 > D[2] = 50 ?  t/f", 1, 0, false, "d_i_for_d_imax"},
                       {4, false, "D[3] = 6 swaps with D[?] :", 1, 2, false, ""}};
    b.add(third);
    const auto s = b.result();
    ASSERT_EQ(s.slips.size(), 2u);
    EXPECT_EQ(s.slips[0].slip, "d_i_for_d_imax");
    EXPECT_EQ(s.slips[0].times, 1);
    EXPECT_EQ(s.slips[0].learners, 1);
    EXPECT_EQ(s.slips[0].chance_learners, 1);
    EXPECT_EQ(s.slips[0].chances, 1);
    EXPECT_EQ(s.slips[1].slip, "other_direction");
    EXPECT_EQ(s.slips[1].times, 3);
    EXPECT_EQ(s.slips[1].learners, 2);
    EXPECT_EQ(s.slips[1].chance_learners, 2);
    // Every run's step 2 and step 4 (D[3] itself, the smallest), and Budi's
    // step 3, where a wrong FALSE reads 70 < 50.
    EXPECT_EQ(s.slips[1].chances, 8);
    EXPECT_EQ(s.slips[1].example_name, "Ani");
    ASSERT_EQ(s.slips[1].made_by.size(), 2u);
    EXPECT_EQ(s.slips[1].made_by[0].name, "Ani");
    EXPECT_EQ(s.slips[1].made_by[0].times, 2);
    EXPECT_EQ(s.slips[1].made_by[1].name, "Budi");
    EXPECT_EQ(s.slips[1].made_by[1].times, 1);
    EXPECT_TRUE(s.slips[1].never.empty());
    // A wrong answer that matches no known slip counts against its kind only.
    EXPECT_EQ(s.kinds[0].answered, 4);
    EXPECT_EQ(s.kinds[0].right, 0);
    EXPECT_EQ(s.kinds[1].answered, 4);
    EXPECT_EQ(s.kinds[1].right, 3);
}

// A large class is read in shares joined in order: the same summary as the
// records added one by one, wherever the shares meet (ties of best and of
// time, a slip first met in a later share, a learner in both).
TEST(summary, shares_joined_in_order_give_the_summary_of_the_records_one_by_one)
{
    std::vector<classroom::practice_record> runs = {
        run_of("Ani", "2026-12-02T09:00:00Z", 3, 5),  run_of("Budi", "2026-12-01T09:00:00Z", 2, 4),
        run_of("Ani", "2026-12-02T09:00:00Z", 6, 10), run_of("Ani", "2026-12-01T09:00:00Z", 9, 10),
        run_of("Cici", "2026-12-03T09:00:00Z", 0, 5), run_of("Budi", "2026-12-01T09:00:00Z", 4, 8),
    };
    runs[1].questions[0].slip = "off_by_one";
    runs[4].questions[0].slip = "first_not_last";
    runs[4].questions[0].asked = "the example from Cici";
    runs[5].questions[1] = {4, false, "D[3] = 6 swaps with D[?] :", 1, 2, false, "first_not_last"};
    classroom::summary_builder whole;
    for (const auto& r : runs) {
        whole.add(r);
    }
    const std::string expected = classroom::summary_text(whole.result(), texts::english);
    for (std::size_t cut = 0; cut <= runs.size(); ++cut) {
        for (std::size_t second = cut; second <= runs.size(); ++second) {
            classroom::summary_builder parts[3];
            for (std::size_t n = 0; n < runs.size(); ++n) {
                parts[n < cut ? 0 : n < second ? 1 : 2].add(runs[n]);
            }
            parts[0].join(parts[1]);
            parts[0].join(parts[2]);
            EXPECT_EQ(classroom::summary_text(parts[0].result(), texts::english), expected) << cut << " " << second;
        }
    }
}

TEST(summary, lines_that_are_no_record_are_named_by_their_number)
{
    const std::string good = classroom::record_line(sample_record());
    const std::string text = good + "not a record\n\n" + good + good.substr(0, 30);
    classroom::summary_builder b;
    const auto bad = classroom::read_records(text, "class.jsonl", b);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].file, "class.jsonl");
    EXPECT_EQ(bad[0].line, 2u);
    EXPECT_EQ(bad[1].line, 5u);
    EXPECT_EQ(b.result().records, 2);
}

const std::string csv_head =
    "name,runs,finished_runs,last_score,best_score,seconds,slips,seed,first_date,last_date,tie_is_not_greater,"
    "tie_is_not_smaller,tie_moves_imax,d_i_for_d_imax,other_direction,first_not_last,off_by_one\n";
// The sample's one slip, the other direction.
const std::string one_slip = ",0,0,0,0,1,0,0\n";

TEST(summary, csv_quotes_names_that_need_it)
{
    classroom::summary_builder b;
    b.add(run_of("Rahma, Ani \"A\"", "2026-12-01T09:00:00Z", 2, 3));
    b.add(run_of("Budi", "2026-12-01T09:00:00Z", 1, 8));
    EXPECT_EQ(classroom::summary_csv(b.result()),
              csv_head + "Budi,1,0,13,13,42,1,ani,2026-12-01,2026-12-01" + one_slip +
                  "\"Rahma, Ani \"\"A\"\"\",1,0,67,67,42,1,ani,2026-12-01,2026-12-01" + one_slip);
}

TEST(summary, csv_names_a_spreadsheet_would_run_as_a_formula_start_with_an_apostrophe)
{
    struct named {
        const char* name;
        const char* field;
    };
    const named cases[] = {
        {"=1+2", "'=1+2"},        {"+62 812", "'+62 812"},
        {"-Ani", "'-Ani"},        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tAni", "\\011Ani"},  // a control is spelled out, as on a terminal
        {"\rAni", "\\015Ani"},    {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},  // and for its quotes
        {"Ani-Budi", "Ani-Budi"},  // only the first character counts
        {"'Ani", "'Ani"},
    };
    for (const named& c : cases) {
        classroom::summary_builder b;
        b.add(run_of(c.name, "2026-12-01T09:00:00Z", 1, 1));
        EXPECT_EQ(classroom::summary_csv(b.result()),
                  csv_head + c.field + ",1,1,100,100,42,1,ani,2026-12-01,2026-12-01" + one_slip)
            << c.name;
    }
}

TEST(summary, slips_named_by_the_words_of_practice_mode_in_each_language)
{
    using quiz::slip;
    using texts::feedback_texts;
    struct named {
        slip kind;
        texts::text feedback_texts::*words;
    };
    const named cases[] = {
        {slip::tie_not_greater, &feedback_texts::tie_not_greater},
        {slip::tie_not_smaller, &feedback_texts::tie_not_smaller},
        {slip::tie_moves_imax, &feedback_texts::tie_moves_imax},
        {slip::with_d_i, &feedback_texts::with_d_i},
        {slip::other_direction, &feedback_texts::other_direction},
        {slip::first_not_last, &feedback_texts::first_not_last},
        {slip::off_by_one, &feedback_texts::off_by_one},
    };
    ASSERT_EQ(std::size(cases), std::size(quiz::all_slips));
    for (const texts::language* l : texts::all_languages()) {
        const feedback_texts& w = l->practice.reasons;
        for (const named& c : cases) {
            const std::string_view id = quiz::slip_id(c.kind);
            EXPECT_EQ(classroom::slip_words(id, w), stream::console_utf8(w.*c.words)) << l->code << " " << id;
            EXPECT_NE(classroom::slip_words(id, w), id) << l->code;
        }
        // A slip of a later release keeps its identifier.
        EXPECT_EQ(classroom::slip_words("swapped_twice", w), "swapped_twice");
    }
}

TEST(summary, the_text_names_slips_in_its_language)
{
    classroom::summary_builder b;
    b.add(run_of("Ani", "2026-12-01T09:00:00Z", 1, 5));
    const auto s = b.result();
    ASSERT_EQ(s.slips.size(), 1u);
    ASSERT_EQ(s.slips[0].slip, "other_direction");
    const std::string en = classroom::summary_text(s, texts::english);
    const std::string id = classroom::summary_text(s, texts::indonesian);
    EXPECT_NE(en.find("\nthe other direction: 1 of 1 learner (1 of 2 chances, 50%)\n"), std::string::npos) << en;
    EXPECT_NE(id.find("\narah terbalik: 1 dari 1 peserta (1 dari 2 kesempatan, 50%)\n"), std::string::npos) << id;
    EXPECT_EQ(en.find("other_direction"), std::string::npos) << en;
    EXPECT_EQ(id.find("other_direction"), std::string::npos) << id;
}

using fixtures::acts_on_a_terminal;

// What a learner's record can carry into a teacher's terminal: a window
// title, a clipboard write (OSC 52), a cleared screen, a bell, a C1 CSI in
// UTF-8 and as a lone byte, DEL. In every field the summary shows (the
// name, a question's text, a slip of a later release), the text and the CSV
// spell each out as the messages do, and keep the text around it.
TEST(summary, control_bytes_from_records_are_spelled_out_in_the_text_and_the_csv)
{
    struct hostile {
        const char* what;
        std::string bytes;
        std::string spelled;
    };
    const hostile cases[] = {
        {"title", "\x1b]0;PWNED\a", "\\033]0;PWNED\\007"},
        {"clipboard", "\x1b]52;c;cm0gLXJmIH4=\x1b\\", "\\033]52;c;cm0gLXJmIH4=\\033\\"},
        {"clear", "\x1b[2J", "\\033[2J"},
        {"C1 CSI in UTF-8",
         "\xc2\x9b"
         "2J",
         "\\302\\2332J"},
        {"lone C1 CSI",
         "\x9b"
         "2J",
         "\\2332J"},
        {"DEL and NUL",
         std::string("a\x7f"
                     "b\0c",
                     5),
         "a\\177b\\000c"},
    };
    enum class field { name, question, slip };
    for (const hostile& c : cases) {
        for (const field f : {field::name, field::question, field::slip}) {
            classroom::practice_record r = sample_record();
            const std::string bytes = "x" + c.bytes + "y";
            switch (f) {
            case field::name: r.name = bytes; break;
            case field::question: r.questions[0].asked = bytes; break;
            case field::slip: r.questions[0].slip = bytes; break;
            }
            classroom::summary_builder b;
            b.add(r);
            const auto s = b.result();
            const std::string where = std::string(c.what) + " in field " + std::to_string(static_cast<int>(f));
            for (const texts::language* l : texts::all_languages()) {
                const std::string text = classroom::summary_text(s, *l);
                EXPECT_FALSE(acts_on_a_terminal(text)) << where << " (" << l->code << "):\n" << text;
                EXPECT_NE(text.find("x" + c.spelled + "y"), std::string::npos) << where << ":\n" << text;
            }
            const std::string csv = classroom::summary_csv(s);
            EXPECT_FALSE(acts_on_a_terminal(csv)) << where << ":\n" << csv;
            if (f == field::name) {
                EXPECT_NE(csv.find("x" + c.spelled + "y"), std::string::npos) << where << ":\n" << csv;
            }
        }
    }
}

// Spelled out, a name takes the columns of its spelling: the table's
// columns still line up.
TEST(summary, a_spelled_out_name_keeps_the_columns_in_line)
{
    classroom::summary_builder b;
    b.add(run_of("\x1b[2J", "2026-12-01T09:00:00Z", 1, 5));
    b.add(run_of("Budi", "2026-12-01T09:00:00Z", 1, 5));
    const std::string text = classroom::summary_text(b.result(), texts::english);
    const auto first = text.find("\\033[2J");
    const auto second = text.find("\nBudi");
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(second, std::string::npos) << text;
    const auto line_of = [&](std::size_t at) {
        const auto from = text.rfind('\n', at) + 1;
        return text.substr(from, text.find('\n', at + 1) - from);
    };
    EXPECT_EQ(line_of(first).size(), line_of(second + 1).size()) << text;
}

}  // namespace
