// The learner's view of each step: the array as it stands with its
// pointers, the step in words with its values, and the reasons practice
// mode gives, all checked against the tests' own selection sort
// (tests/support/reference_sort.h), not the trace's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "quiz/feedback.h"
#include "quiz/model.h"
#include "quiz/questions.h"
#include "quiz/review.h"
#include "quiz/view.h"
#include "tests/support/fixtures.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_sort.h"
#include "tracer/run.h"
#include "viewer/array_state.h"
#include "viewer/describe.h"
#include "viewer/state_rows.h"

namespace {

using console::step_kind;

// The generator's first twelve values.
const std::vector<int> fixed = fixtures::generated(12);

// Each step of the tests' own selection sort.
using ref_step = reference::sort_step;

std::vector<ref_step> reference_steps(const std::vector<int>& d, int choice)
{
    return reference::selection_sort(d, reference::variant_of(choice));
}

step_kind kind_of(const ref_step& r)
{
    switch (r.kind) {
    case reference::step_kind::pass_start: return step_kind::pass_start;
    case reference::step_kind::comparison: return step_kind::comparison;
    case reference::step_kind::swap: return step_kind::swap;
    case reference::step_kind::pass_end: return step_kind::pass_end;
    case reference::step_kind::result: break;
    }
    return step_kind::result;
}

test::recorded_run run_of(const std::vector<int>& values, int choice, const texts::language& words)
{
    return test::record_run(std::to_string(values.size()) + "{Enter}" + std::to_string(choice) + "{Enter}{Enter}",
                            words, 0, 200, 25, {tracer::data_kind::given, {values.begin(), values.end()}, 0});
}

std::string cell(const ref_step& r, int e)
{
    return "D[" + std::to_string(e) + "] = " + std::to_string(r.values[static_cast<std::size_t>(e - 1)]);
}

// The English words of a step, written out from the reference.
viewer::step_words english_words(const ref_step& r, std::string_view op)
{
    const std::string i = std::to_string(r.i);
    switch (kind_of(r)) {
    case step_kind::pass_start: return {"imax = i = " + i, "Pass i = " + i + " begins: imax = i = " + i};
    case step_kind::comparison: {
        const std::string v = cell(r, r.k) + " " + std::string(op) + " " + cell(r, r.compared);
        const std::string outcome = r.outcome ? "TRUE" : "FALSE";
        return {v + " ?  " + outcome,
                "Comparison: " + v + ", " + outcome + "; " +
                    (r.outcome ? "imax becomes " + std::to_string(r.k) : "imax stays " + std::to_string(r.compared))};
    }
    case step_kind::swap: {
        if (r.i == r.imax) return {cell(r, r.i) + " stays where it is", "Swap: " + cell(r, r.i) + " stays where it is"};
        // Named by the values before the exchange the step shows done.
        ref_step before = r;
        std::swap(before.values[static_cast<std::size_t>(r.i - 1)],
                  before.values[static_cast<std::size_t>(r.imax - 1)]);
        return {"swap " + cell(before, r.i) + " and " + cell(before, r.imax),
                "Swap: " + cell(before, r.i) + " and " + cell(before, r.imax)};
    }
    case step_kind::pass_end:
        return {cell(r, r.i) + " is in its place", "End of pass i = " + i + ": " + cell(r, r.i) + " is in its place"};
    case step_kind::result: {
        std::string all;
        for (const int v : r.values) all += (all.empty() ? "" : ", ") + std::to_string(v);
        return {"", "Result: D = " + all};
    }
    }
    return {};
}

TEST(array_state, every_step_of_a_count_12_run_of_each_variant_against_a_reference_sort)
{
    const std::vector<int> wide = {-2147483648, 2147483647, 100, -5, 0, 7, 999, 7, -40, 12345, 3, 2147483647};
    for (const auto& values : {fixed, wide}) {
        for (const int choice : fixtures::choices()) {
            SCOPED_TRACE(::testing::Message() << "choice " << choice << ", first value " << values[0]);
            const auto run = run_of(values, choice, texts::english);
            const auto expected = reference_steps(values, choice);
            const auto states = viewer::states_of(run.session);
            ASSERT_EQ(states.size(), expected.size());
            ASSERT_EQ(run.session.steps.size(), expected.size());
            const std::string_view op = reference::variant_of(choice).tanda;
            for (std::size_t j = 0; j < expected.size(); ++j) {
                const ref_step& r = expected[j];
                const viewer::array_state& a = states[j];
                SCOPED_TRACE(::testing::Message() << "step " << j);
                ASSERT_EQ(run.session.steps[j].mark.kind, kind_of(r));
                EXPECT_EQ(a.values, std::vector<std::int32_t>(r.values.begin(), r.values.end()));
                EXPECT_EQ(a.i, r.i);
                EXPECT_EQ(a.k, r.k);
                EXPECT_EQ(a.imax, r.imax);
                EXPECT_EQ(a.compared_imax, r.compared);
                EXPECT_EQ(a.selected, r.selected);
                EXPECT_EQ(a.swap_i, r.swap_i);
                EXPECT_EQ(a.swap_imax, r.swap_imax);
                EXPECT_EQ(a.swapped, r.swapped);
                EXPECT_EQ(viewer::before_swap(a).swapped, false);
                for (int e = 1; e <= 12; ++e) {
                    EXPECT_EQ(a.sorted(e), e >= r.sorted_from && e <= r.sorted_to) << "cell " << e;
                }
                const viewer::step_words said = viewer::describe(run.session, j, a, texts::english.viewer.steps);
                const viewer::step_words want = english_words(r, op);
                EXPECT_EQ(said.shown, want.shown);
                EXPECT_EQ(said.spoken, want.spoken);
            }
        }
    }
}

TEST(describe, indonesian_words_of_each_kind_of_step)
{
    // 70, 50, 6, backward by the largest: pass 3 starts, 50 > 6 holds,
    // 70 > 50 holds, D[3] and D[1] change places, then pass 2 leaves D[2].
    const auto run = run_of({70, 50, 6}, 1, texts::indonesian);
    const auto states = viewer::states_of(run.session);
    const std::vector<std::string> spoken = {
        "Perulangan ke i = 3 dimulai: imax = i = 3",
        "Perbandingan: D[2] = 50 > D[3] = 6, TRUE; imax menjadi 2",
        "Perbandingan: D[1] = 70 > D[2] = 50, TRUE; imax menjadi 1",
        "Tukar: D[3] = 6 dan D[1] = 70",
        "Akhir perulangan ke i = 3: D[3] = 70 sudah di tempatnya",
        "Perulangan ke i = 2 dimulai: imax = i = 2",
        "Perbandingan: D[1] = 6 > D[2] = 50, FALSE; imax tetap 2",
        "Tukar: D[2] = 50 tetap di tempatnya",
        "Akhir perulangan ke i = 2: D[2] = 50 sudah di tempatnya",
        "Hasil: D = 6, 50, 70",
    };
    ASSERT_EQ(states.size(), spoken.size());
    for (std::size_t j = 0; j < spoken.size(); ++j) {
        EXPECT_EQ(viewer::describe(run.session, j, states[j], texts::indonesian.viewer.steps).spoken, spoken[j]);
    }
    EXPECT_EQ(viewer::describe(run.session, 3, states[3], texts::indonesian.viewer.steps).shown,
              "tukar D[3] = 6 dan D[1] = 70");
    EXPECT_EQ(viewer::describe(run.session, 1, states[1], texts::indonesian.viewer.steps).shown,
              "D[2] = 50 > D[3] = 6 ?  TRUE");
}

// A row's text as bytes.
std::string text(const viewer::cell_row& row) { return test::bytes_of(row); }

// The value rows and the marker rows under each, read by structure: a row
// with a '|' is a row of cells; the rows right under it of marks alone hold
// each cell's marks under its body, the comparison's ('^', '=', '-') and
// then the swap's ('*'); the rows after them up to the next are its
// markers.
struct read_block {
    struct cell_at {
        int value_row;
        int left_bar;
        int right_bar;
        std::string body;
        std::uint8_t attr;
        std::string mark;       // the comparison's, under the body, blanks where none
        std::string swap_mark;  // the swap's, on the row after it
    };
    std::vector<cell_at> cells;
    struct label_at {
        int value_row;
        int from;
        std::string text;
    };
    std::vector<label_at> labels;
};

read_block read(const std::vector<viewer::cell_row>& rows)
{
    read_block b;
    int value_row = -1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string t = text(rows[r]);
        if (t.find('|') != std::string::npos) {
            value_row = static_cast<int>(r);
            std::size_t bar = t.find('|');
            for (std::size_t next = t.find('|', bar + 1); next != std::string::npos; next = t.find('|', bar + 1)) {
                b.cells.push_back({value_row,
                                   static_cast<int>(bar) + 1,
                                   static_cast<int>(next) + 1,
                                   t.substr(bar + 1, next - bar - 1),
                                   rows[r][bar + 1].attr,
                                   {},
                                   {}});
                bar = next;
            }
            continue;
        }
        const bool under_cells = value_row >= 0 && static_cast<int>(r) - value_row <= 2;
        const bool marks_alone = t.find_first_not_of(' ') != std::string::npos;
        if (under_cells && marks_alone && t.find_first_not_of(" ^=-*") == std::string::npos) {
            const bool swap = t.find('*') != std::string::npos;
            for (auto& c : b.cells) {
                if (c.value_row == value_row) {
                    (swap ? c.swap_mark : c.mark) = t.substr(static_cast<std::size_t>(c.left_bar), c.body.size());
                }
            }
            continue;
        }
        for (std::size_t at = t.find_first_not_of(' '); at != std::string::npos;) {
            const std::size_t end = std::min(t.find(' ', at), t.size());
            b.labels.push_back({value_row, static_cast<int>(at) + 1, t.substr(at, end - at)});
            at = t.find_first_not_of(' ', end);
        }
    }
    return b;
}

std::string expected_label(const ref_step& r, int e)
{
    std::vector<std::string> names;
    if (e == r.i) names.push_back("i");
    if (e == r.k) names.push_back("k");
    if (e == r.imax) names.push_back("imax");
    std::string label;
    for (const auto& name : names) label += (label.empty() ? "" : ",") + name;
    return label;
}

// Everything as the step leaves the array: at a comparison D[k] white on
// blue and the D[imax] it is compared with selected where imax stays on
// it; at a swap the two exchanged selected; else the trace's colours.
std::uint8_t expected_attr(const ref_step& r, int e)
{
    if (e >= r.sorted_from && e <= r.sorted_to) return test::sorted;
    if (kind_of(r) == step_kind::comparison)
        return e == r.k ? 0x1F : e == r.compared && r.imax == r.compared ? test::selected : test::normal;
    if (r.swapped) return e == r.swap_i || e == r.swap_imax ? test::selected : test::normal;
    return e == r.selected ? test::selected : test::normal;
}

// The same without colour: '^' D[k], '=' the D[imax] compared with where
// imax stays, '-' there where it moved to k; on a row of their own '*' the
// two cells the swap exchanges (at the swap, and at the step before it).
char expected_mark(const ref_step& r, int e)
{
    if (kind_of(r) == step_kind::comparison && e == r.k) return '^';
    if (kind_of(r) == step_kind::comparison && e == r.compared) return r.imax == r.compared ? '=' : '-';
    return ' ';
}

char expected_swap_mark(const ref_step& r, int e) { return e == r.swap_i || e == r.swap_imax ? '*' : ' '; }

TEST(state_rows, values_colours_and_each_marker_under_its_cell_at_80_and_120_columns_and_with_wide_values)
{
    // The room the viewer has: a window of 80 less its marker column, and
    // the pane's beside a trace of 80 at 120 columns.
    const std::vector<int> widest = {-2147483648, 2147483647, -2147483648, 1, 2, 3, 4, 5, 6, -70, 80, 2147483647};
    const std::vector<int> three_digits = {100, 205, 5, 317, 42, 999, -12, 640, 73, 118, 256, 7};
    for (const auto& values : {fixed, three_digits, widest}) {
        for (const int cols : {79, 37}) {
            for (const int choice : {1, 2}) {
                SCOPED_TRACE(::testing::Message()
                             << cols << " columns, first value " << values[0] << ", choice " << choice);
                const auto run = run_of(values, choice, texts::english);
                const auto states = viewer::states_of(run.session);
                const auto expected = reference_steps(values, choice);
                for (std::size_t j = 0; j < states.size(); ++j) {
                    SCOPED_TRACE(::testing::Message() << "step " << j);
                    const auto rows = viewer::state_rows(states[j], cols);
                    for (const auto& row : rows) ASSERT_EQ(static_cast<int>(row.size()), cols);
                    // The layout reserves rows by the count alone.
                    EXPECT_EQ(viewer::state_row_count(states[j], cols), static_cast<int>(rows.size()));
                    const read_block b = read(rows);
                    ASSERT_EQ(b.cells.size(), 12u);
                    const ref_step& r = expected[j];
                    for (int e = 1; e <= 12; ++e) {
                        const auto& c = b.cells[static_cast<std::size_t>(e - 1)];
                        const std::string number = std::to_string(r.values[static_cast<std::size_t>(e - 1)]);
                        EXPECT_NE(c.body.find(number), std::string::npos) << "cell " << e << ": " << c.body;
                        EXPECT_EQ(c.body.find_first_not_of(' ', c.body.find(number) + number.size()), std::string::npos)
                            << "cell " << e << " right-aligned";
                        EXPECT_EQ(c.attr, expected_attr(r, e)) << "cell " << e;
                        const char mark = expected_mark(r, e);
                        EXPECT_EQ(c.mark, mark == ' ' && c.mark.empty() ? "" : std::string(c.body.size(), mark))
                            << "cell " << e;
                        const char swap = expected_swap_mark(r, e);
                        EXPECT_EQ(c.swap_mark,
                                  swap == ' ' && c.swap_mark.empty() ? "" : std::string(c.body.size(), swap))
                            << "cell " << e << ", the swap's mark";
                        // The label, if any, centred on this cell's columns
                        // and on the marker rows of its line of cells.
                        const std::string want = expected_label(r, e);
                        const auto found = std::find_if(b.labels.begin(), b.labels.end(), [&](const auto& l) {
                            const int centre = l.from + (static_cast<int>(l.text.size()) - 1) / 2;
                            return l.value_row == c.value_row && centre >= c.left_bar && centre <= c.right_bar;
                        });
                        if (want.empty()) {
                            const bool stray = found != b.labels.end() && found->from > c.left_bar &&
                                               found->from + static_cast<int>(found->text.size()) <= c.right_bar;
                            EXPECT_FALSE(stray) << "cell " << e << " has no pointer";
                        } else {
                            ASSERT_NE(found, b.labels.end()) << "no label under cell " << e;
                            EXPECT_EQ(found->text, want) << "cell " << e;
                        }
                    }
                    std::size_t labels = 0;
                    for (int e = 1; e <= 12; ++e) labels += expected_label(r, e).empty() ? 0U : 1U;
                    EXPECT_EQ(b.labels.size(), labels);
                }
            }
        }
    }
}

}  // namespace

namespace {

struct note_case {
    const char* name;
    std::vector<int> values;
    int choice;
    std::size_t question;  // into the paper
    std::int32_t given;
    bool right;
    const char* reason;
    quiz::slip slip;
    const char* slip_line;
};

void PrintTo(const note_case& c, std::ostream* os) { *os << c.name; }

// 30 80 10 90 20, backward by the largest. Pass 5 starts at imax = 5 (20):
// 90 > 20 holds, then 10, 80 and 30 do not beat 90: imax is 4. Compared
// with D[5] = 20 instead, 80 and 30 would beat it too (the last is D[1]);
// the smallest is D[3] = 10.
const std::vector<int> slips = {30, 80, 10, 90, 20};
// 90 10 80 30 20: 30, then 80, then 90 beat imax in turn: the first is D[4].
const std::vector<int> beaten_twice = {90, 10, 80, 30, 20};
// Two equal extremes, in the largest's and in the smallest's variants: the
// first pass compares them at its third comparison (question 2) and its
// swap is question 4. Backward from D[5], D[4] is met first; forward from
// D[1], D[2]. With D[i] for D[imax], 9 > 1 would read TRUE at the tie too:
// the tie is named, not that.
const std::vector<int> ties_high = {5, 9, 3, 9, 1};
const std::vector<int> ties_low = {5, 1, 3, 1, 9};
const std::vector<int> all_nine = {9, 9, 9, 9};

class practice_note : public ::testing::TestWithParam<note_case> {};

TEST_P(practice_note, gives_the_values_and_names_the_slip)
{
    const note_case& c = GetParam();
    const auto run = run_of(c.values, c.choice, texts::english);
    const quiz::paper p = quiz::paper_of(run.session);
    const auto states = viewer::states_of(run.session);
    const quiz::question& q = p.questions.at(c.question);
    const quiz::feedback f =
        quiz::feedback_of(run.session, states[q.step], q, c.given, texts::english.practice.reasons);
    EXPECT_EQ(f.right, c.right);
    EXPECT_EQ(f.reason, c.reason);
    EXPECT_EQ(f.kind, c.slip);
    EXPECT_EQ(f.slip_line, c.slip_line);

    // The same answer typed in practice mode, the questions before it
    // answered right: the note under the step, and the slip under it.
    quiz::model m = quiz::first_model(run.session, p, texts::english.practice, {.rows = 25});
    const auto press = [&](const std::string& keys) {
        for (const char ch : keys) {
            m = quiz::update(m, {console::key_event::kind::character, static_cast<std::uint8_t>(ch)});
        }
    };
    const auto answer = [](const quiz::question& asked, std::int32_t value) {
        return asked.kind == quiz::ask::outcome ? std::string(value != 0 ? "t" : "f") : std::to_string(value) + "\r";
    };
    // An index outside the cells still to place is no answer: asked again,
    // with their range.
    const quiz::index_range range = quiz::partner_range(run.session, q);
    const bool outside = q.kind == quiz::ask::partner && (c.given < range.first || c.given > range.last);
    for (int guard = 0; guard < 200 && quiz::answered_here(m) != &q; ++guard) {
        m = quiz::update(m, {console::key_event::kind::special, console::key_code::right});
        if (const quiz::question* asked = quiz::asked_now(m)) {
            press(answer(*asked, asked == &q ? c.given : asked->answer));
            if (asked == &q && outside) {
                EXPECT_EQ(quiz::asked_now(m), &q);
                EXPECT_EQ(quiz::notice_text(m), std::to_string(c.given) + " is not an index here (" +
                                                    std::to_string(range.first) + " to " + std::to_string(range.last) +
                                                    ")");
                return;
            }
        }
    }
    ASSERT_FALSE(outside) << "an index outside the range was taken";
    ASSERT_EQ(quiz::answered_here(m), &q);
    const viewer::frame shown = quiz::view(m, {80, 25});
    std::vector<std::string> rows;
    for (const auto& row : shown) {
        std::string t = test::bytes_of(row);
        rows.push_back(t.erase(t.find_last_not_of(' ') + 1));
    }
    const auto note =
        std::find_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind(" \x1e ", 0) == 0; });
    ASSERT_NE(note, rows.end());
    EXPECT_EQ(*note, std::string(" \x1e ") + (c.right ? "right: " : "wrong: ") + c.reason);
    const auto under = static_cast<std::size_t>(note - rows.begin() + 1);
    const bool slip_row = shown[under][3].attr == quiz::colour::wrong;
    EXPECT_EQ(slip_row, *c.slip_line != 0) << rows[under];
    if (slip_row) {
        // A slip wider than the window goes on under it, broken at a blank.
        std::string slip_text = rows[under];
        for (std::size_t r = under + 1; r < rows.size() && shown[r][3].attr == quiz::colour::wrong; ++r) {
            EXPECT_EQ(rows[r].rfind("   ", 0), 0u) << rows[r];
            slip_text += " " + rows[r].substr(3);
        }
        EXPECT_EQ(slip_text, "   " + std::string(c.slip_line));
    }
}

using quiz::slip;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    notes, practice_note,
    ::testing::Values(
        note_case{"comparison_right", slips, 1, 0, 1, true, "D[4] = 90 > D[5] = 20 is TRUE", slip::none, ""},
        note_case{"comparison_other_direction", slips, 1, 0, 0, false, "D[4] = 90 > D[5] = 20 is TRUE",
                  slip::other_direction, "the other direction: D[k] < D[imax] instead of D[k] > D[imax]"},
        note_case{"comparison_with_d_i", slips, 1, 2, 1, false, "D[2] = 80 > D[4] = 90 is FALSE", slip::with_d_i,
                  "compared with D[i] instead of D[imax]"},
        note_case{"comparison_equal_values", {40, 40}, 1, 0, 1, false, "D[1] = 40 > D[2] = 40 is FALSE",
                  slip::tie_not_greater, "equal is not greater (> is strict), so imax stays"},
        note_case{"swap_right", slips, 1, 4, 4, true, "the largest still to place is D[4] = 90",
                  slip::none, ""},
        note_case{"swap_with_d_i", slips, 1, 4, 1, false,
                  "the largest still to place is D[4] = 90, not D[1] = 30", slip::with_d_i,
                  "compared with D[i] instead of D[imax]"},
        note_case{"swap_other_direction", slips, 1, 4, 3, false,
                  "the largest still to place is D[4] = 90, not D[3] = 10", slip::other_direction,
                  "the other direction: the smallest instead of the largest"},
        note_case{"swap_off_by_one", slips, 1, 4, 5, false,
                  "the largest still to place is D[4] = 90, not D[5] = 20", slip::off_by_one,
                  "an index off by one"},
        note_case{"swap_wrong_no_slip", slips, 1, 4, 2, false,
                  "the largest still to place is D[4] = 90, not D[2] = 80", slip::none, ""},
        note_case{"swap_outside_the_array", slips, 1, 4, 99, false,
                  "the largest still to place is D[4] = 90, not D[99]", slip::none, ""},
        note_case{"swap_first_not_last", beaten_twice, 1, 4, 4, false,
                  "the largest still to place is D[1] = 90, not D[4] = 30", slip::first_not_last,
                  "the first value that beat imax, not the last"},
        // Forward by the smallest over 30 80 10 90 20: pass 1 from imax = 1
        // (30): 10 beats it at k = 3, and 20 does not beat 10.
        note_case{"forward_smallest_other_direction", slips, 3, 4, 4, false,
                  "the smallest still to place is D[3] = 10, not D[4] = 90", slip::other_direction,
                  "the other direction: the largest instead of the smallest"},
        // Ties, each variant: a tie taken for a win at the comparison, and
        // the equal cell the scan met later named at the swap.
        note_case{"tie_backward_largest_compared", ties_high, 1, 2, 1, false, "D[2] = 9 > D[4] = 9 is FALSE",
                  slip::tie_not_greater, "equal is not greater (> is strict), so imax stays"},
        note_case{"tie_backward_largest_swap", ties_high, 1, 4, 2, false,
                  "imax stays at D[4] = 9: D[2] = 9 is not greater", slip::tie_moves_imax,
                  "D[2] = 9 equals D[4] = 9, but a tie never moves imax: the scan found D[4] first"},
        note_case{"tie_forward_largest_compared", ties_high, 2, 2, 1, false, "D[4] = 9 > D[2] = 9 is FALSE",
                  slip::tie_not_greater, "equal is not greater (> is strict), so imax stays"},
        note_case{"tie_forward_largest_swap", ties_high, 2, 4, 4, false,
                  "imax stays at D[2] = 9: D[4] = 9 is not greater", slip::tie_moves_imax,
                  "D[4] = 9 equals D[2] = 9, but a tie never moves imax: the scan found D[2] first"},
        note_case{"tie_forward_smallest_compared", ties_low, 3, 2, 1, false, "D[4] = 1 < D[2] = 1 is FALSE",
                  slip::tie_not_smaller, "equal is not smaller (< is strict), so imax stays"},
        note_case{"tie_forward_smallest_swap", ties_low, 3, 4, 4, false,
                  "imax stays at D[2] = 1: D[4] = 1 is not smaller", slip::tie_moves_imax,
                  "D[4] = 1 equals D[2] = 1, but a tie never moves imax: the scan found D[2] first"},
        note_case{"tie_backward_smallest_compared", ties_low, 4, 2, 1, false, "D[2] = 1 < D[4] = 1 is FALSE",
                  slip::tie_not_smaller, "equal is not smaller (< is strict), so imax stays"},
        note_case{"tie_backward_smallest_swap", ties_low, 4, 4, 2, false,
                  "imax stays at D[4] = 1: D[2] = 1 is not smaller", slip::tie_moves_imax,
                  "D[2] = 1 equals D[4] = 1, but a tie never moves imax: the scan found D[4] first"},
        // D[i] itself holds the largest: the equal D[1] never takes it.
        note_case{"tie_with_d_i_swap", {9, 3, 9}, 1, 2, 1, false,
                  "imax stays at D[3] = 9: D[1] = 9 is not greater", slip::tie_moves_imax,
                  "D[1] = 9 equals D[3] = 9, but a tie never moves imax: the scan found D[3] first"},
        note_case{"tie_right_answer", ties_high, 1, 2, 0, true, "D[2] = 9 > D[4] = 9 is FALSE", slip::none, ""},
        // Four equal values: taking ties as wins reaches D[1], so D[2] is
        // no slip that can be named, though it holds the same value.
        note_case{"tie_of_four_last", all_nine, 1, 3, 1, false,
                  "imax stays at D[4] = 9: D[1] = 9 is not greater", slip::tie_moves_imax,
                  "D[1] = 9 equals D[4] = 9, but a tie never moves imax: the scan found D[4] first"},
        note_case{"tie_of_four_between", all_nine, 1, 3, 2, false,
                  "imax stays at D[4] = 9: D[2] = 9 is not greater", slip::none, ""}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// Records keep these names: each slip one of its own, in lower case and
// underscores, the same in every language; none has none.
TEST(slip_id, one_stable_name_a_slip)
{
    EXPECT_EQ(quiz::slip_id(slip::none), "");
    std::set<std::string_view> seen;
    for (const slip kind : quiz::all_slips) {
        const std::string_view id = quiz::slip_id(kind);
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(id.find_first_not_of("abcdefghijklmnopqrstuvwxyz_"), std::string_view::npos) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    EXPECT_EQ(quiz::slip_id(slip::tie_not_greater), "tie_is_not_greater");
    EXPECT_EQ(quiz::slip_id(slip::tie_not_smaller), "tie_is_not_smaller");
    EXPECT_EQ(quiz::slip_id(slip::tie_moves_imax), "tie_moves_imax");
    EXPECT_EQ(quiz::slip_id(slip::with_d_i), "d_i_for_d_imax");
    EXPECT_EQ(quiz::slip_id(slip::other_direction), "other_direction");
    EXPECT_EQ(quiz::slip_id(slip::first_not_last), "first_not_last");
    EXPECT_EQ(quiz::slip_id(slip::off_by_one), "off_by_one");
}

}  // namespace

namespace {

std::vector<std::string> texts_of(const viewer::session& s)
{
    std::vector<std::string> out;
    for (const auto& row : s.rows) out.push_back(test::text_of(row));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

std::vector<int> first_rows(const viewer::session& s)
{
    std::vector<int> out;
    for (const auto& st : s.steps) out.push_back(st.first_row);
    return out;
}

// Rows the window wrapped are one row of the record each, so that the
// viewer never shows a table's row in pieces: the same run recorded in a
// window where its lines wrap and in one where they fit.
TEST(record_tee, a_line_wrapped_in_the_window_stays_one_row_of_the_record)
{
    struct case_t {
        const char* name;
        std::vector<int> values;
        int narrow;
    };
    const case_t cases[] = {
        {"twelve values of the usual width at 40 columns", fixed, 40},
        {"the widest values at 80 columns", {-2147483648, 2147483647, -5, 1000, 7, 12, 0}, 80},
        {"table rows exactly as wide as the window, at 71 columns", fixed, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int choice : {1, 3}) {
            const auto wide = run_of(c.values, choice, texts::indonesian);
            const auto narrow = test::record_run(
                std::to_string(c.values.size()) + "{Enter}" + std::to_string(choice) + "{Enter}{Enter}",
                texts::indonesian, 0, c.narrow, 25, {tracer::data_kind::given, {c.values.begin(), c.values.end()}, 0});
            EXPECT_EQ(texts_of(narrow.session), texts_of(wide.session));
            EXPECT_EQ(first_rows(narrow.session), first_rows(wide.session));
        }
    }
}

}  // namespace
