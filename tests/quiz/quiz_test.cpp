// Practice mode on the in-memory console: the questions of small runs
// written out by hand, whole runs answered right, wrong and mixed with the
// score line they leave after the plain run, the layer's line editor and
// key state at a swap's question, and going back, which asks nothing again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "decorators/record_tee.h"
#include "quiz/quiz.h"
#include "quiz/review.h"
#include "quiz/view.h"
#include "tests/support/fixtures.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_sort.h"
#include "tracer/run.h"
#include "tracer/trace.h"
#include "viewer/viewer.h"

namespace {

using console::key_event;
using quiz::ask;

// The keys of a script (see test::screen::keys), as events.
std::vector<key_event> events_of(const std::string& script)
{
    test::screen s;
    s.keys(script);
    std::vector<key_event> out;
    while (s.console.keys_left() > 0) {
        out.push_back(s.console.next_key());
    }
    return out;
}

TEST(quiz_paper, small_runs_written_out_by_hand)
{
    struct case_t {
        const char* name;
        const char* keys;
        std::vector<quiz::question> questions;
    };
    // 70, 50 and 6. Steps: 0 the pass start, 1 and 2 the comparisons, 3 the
    // swap, 4 the pass's end, 5 the second pass's start, 6 its comparison,
    // 7 its swap, 8 its end, 9 the result.
    const case_t cases[] = {
        {"backward, maximum",
         "3{Enter}1{Enter}{Enter}",
         // From i = 3 (6): 50 > 6 TRUE, 70 > 50 TRUE, swap with 1; then D
         // is 6 50 70, from i = 2: 6 > 50 FALSE, D[2] with itself.
         {{1, ask::outcome, 1},
          {2, ask::outcome, 1},
          {3, ask::partner, 1},
          {6, ask::outcome, 0},
          {7, ask::partner, 2}}},
        {"forward, minimum",
         "3{Enter}3{Enter}{Enter}",
         // From i = 1 (70): 50 < 70 TRUE, 6 < 50 TRUE, swap with 3; then
         // D is 6 50 70: 70 < 50 FALSE, D[2] with itself.
         {{1, ask::outcome, 1},
          {2, ask::outcome, 1},
          {3, ask::partner, 3},
          {6, ask::outcome, 0},
          {7, ask::partner, 2}}},
    };
    for (const case_t& c : cases) {
        const auto run = test::record_run(c.keys);
        const quiz::paper p = quiz::paper_of(run.session);
        EXPECT_EQ(p.questions, c.questions) << c.name;
        ASSERT_EQ(p.at_step.size(), 10u) << c.name;
        const std::vector<int> at_step{-1, 0, 1, 2, -1, -1, 3, 4, -1, -1};
        EXPECT_EQ(p.at_step, at_step) << c.name;
    }
}

// The questions and their answers from the tests' own selection sort:
// each comparison's outcome and each pass's selected index, in the
// trace's order.
struct truth {
    ask kind;
    int answer;
    std::vector<int> d = {};  // the array as the question finds it
    int k = 0;                // a comparison's k and the imax it compares with
    int compared = 0;
};
std::vector<truth> sort_of(const std::vector<int>& d, int choice)
{
    std::vector<truth> out;
    // A pass's array before its swap: as its last comparison found it.
    std::vector<int> before;
    for (const reference::sort_step& s : reference::selection_sort(d, reference::variant_of(choice))) {
        if (s.kind == reference::step_kind::comparison) {
            out.push_back({ask::outcome, s.outcome ? 1 : 0, s.values, s.k, s.compared});
            before = s.values;
        } else if (s.kind == reference::step_kind::swap) {
            out.push_back({ask::partner, s.imax, before});
        }
    }
    return out;
}

// A wrong index the swap of pass i may still be answered with, among the
// cells still to place: 1 to i going down (choices 1 and 4), i to n up.
int wrong_partner(const truth& t, int pass, int n, int choice)
{
    const bool down = reference::variant_of(choice).from_right;
    const int i = down ? n - pass : pass + 1;
    return t.answer != i ? i : down ? i - 1 : i + 1;
}

// The answer given to each question: the right one, or a wrong one.
std::vector<int> given_answers(const std::vector<truth>& answers, bool right, int n, int choice)
{
    std::vector<int> given;
    int pass = 0;
    for (const truth& t : answers) {
        if (t.kind == ask::outcome) {
            given.push_back(right ? t.answer : 1 - t.answer);
        } else {
            given.push_back(right ? t.answer : wrong_partner(t, pass, n, choice));
            ++pass;
        }
    }
    return given;
}

// The keys that answer every question in turn, from the first step to the
// result, with the answers given. Letters in both cases.
std::string answering(const std::vector<truth>& answers, const std::vector<int>& given)
{
    std::string keys;
    for (std::size_t j = 0; j < answers.size(); ++j) {
        keys += "{Right}";
        if (answers[j].kind == ask::outcome) {
            const bool said = given[j] == 1;
            keys += j % 2 == 0 ? (said ? "t" : "f") : (said ? "T" : "F");
        } else {
            keys += std::to_string(given[j]) + "{Enter}{Right}{Right}";
        }
    }
    return keys;
}

struct practised {
    test::screen screen;
    int status = -1;
    practised(int cols, int rows) : screen(cols, rows) {}
};

// The dialogue with practice mode at its final wait, wired as the program
// wires it: the score line and the review written through the layer
// afterwards. `heard` hears the run's events before the console does.
void run_quiz(practised& p, const std::string& entries, const std::string& quiz_keys, const std::string& lang = "id",
              console::run_observer* heard = nullptr)
{
    std::optional<quiz::attempt> done;
    const texts::language& words = *texts::find_language(lang);
    p.screen.run.settings.words = &words;
    decorators::record_tee tee(
        p.screen.console, heard != nullptr ? *heard : p.screen.console,
        [&](console::backend& screen, console::run_observer& events, const decorators::record_backend& record) {
            const tracer::run& run = p.screen.run;
            done = quiz::practise(screen, events,
                                  viewer::make_session(record.recorded(), *run.variant, words.viewer, 0, run.values()),
                                  words.practice);
        },
        [&] {
            if (done) {
                quiz::write_review(done->sc, done->review, words.practice);
            }
        });
    console::start(tee, tee);
    p.screen.keys(entries + quiz_keys);
    p.status = p.screen.run_dialogue();
}

std::vector<std::string> plain_lines(const std::string& entries, int cols, int rows)
{
    test::screen plain(cols, rows);
    plain.keys(entries + "{Enter}");
    EXPECT_EQ(plain.run_dialogue(), 0);
    return plain.lines();
}

std::string row_text(const viewer::frame& f, std::size_t row)
{
    std::string s = test::bytes_of(f[row]);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The row under an answered step: it starts with the triangle in column 2.
int note_row(const viewer::frame& f)
{
    for (std::size_t r = 0; r < f.size(); ++r) {
        if (f[r][1].byte == quiz::glyph::up) {
            return static_cast<int>(r);
        }
    }
    return -1;
}

std::string cell(const truth& t, int e)
{
    return "D[" + std::to_string(e) + "] = " + std::to_string(t.d[static_cast<std::size_t>(e - 1)]);
}

// The right answer as the note gives it: the outcome, or the cell with its value.
std::string said(const truth& t) { return t.kind == ask::outcome ? (t.answer ? "TRUE" : "FALSE") : cell(t, t.answer); }

// The note's reason: the comparison with its values and its outcome, or the
// extreme still to place, and the cell the learner gave instead.
std::string reason(const truth& t, int choice, int given)
{
    const reference::variant v = reference::variant_of(choice);
    if (t.kind == ask::outcome) {
        return cell(t, t.k) + " " + std::string(v.tanda) + " " + cell(t, t.compared) + " bernilai " + said(t);
    }
    const auto value = [&](int e) { return t.d[static_cast<std::size_t>(e - 1)]; };
    if (given != t.answer && value(given) == value(t.answer)) {
        // A tie: where imax stays.
        return "imax tetap di " + said(t) + ": " + cell(t, given) +
               (v.largest ? " tidak lebih besar" : " tidak lebih kecil");
    }
    const std::string r = std::string(v.largest ? "terbesar" : "terkecil") + " yang belum terurut adalah " + said(t);
    return given == t.answer ? r : r + ", bukan " + cell(t, given);
}

// Count 12, each choice, answered all right and all wrong: the score line
// after the plain run's rows, and under each answered step the note, with
// every right answer marked when the answer was wrong.
TEST(quiz, whole_runs_answered_right_and_wrong)
{
    const std::vector<int> data = fixtures::generated(12);
    for (const int choice : fixtures::choices()) {
        const std::vector<truth> answers = sort_of(data, choice);
        ASSERT_EQ(answers.size(), 77u) << "66 comparisons and 11 swaps";
        for (const bool right : {true, false}) {
            const auto where = "choice " + std::to_string(choice) + (right ? ", all right" : ", all wrong");
            const std::string entries = "12{Enter}" + std::to_string(choice) + "{Enter}";
            practised p(80, 25);
            const std::vector<int> given_all = given_answers(answers, right, 12, choice);
            run_quiz(p, entries, answering(answers, given_all) + "q{Enter}");
            ASSERT_EQ(p.status, 0) << where;
            EXPECT_EQ(p.screen.console.keys_left(), 0u) << where;

            // The run, the score, and the review: a row for each wrong
            // answer, its slip's words indented under it (a long one
            // wrapped at the window's edge).
            std::vector<std::string> want = plain_lines(entries, 80, 25);
            want.push_back(right ? " Skor latihan : 77 benar dari 77 pertanyaan"
                                 : " Skor latihan : 0 benar dari 77 pertanyaan");
            std::vector<std::string> lines = p.screen.lines();
            ASSERT_GE(lines.size(), want.size()) << where;
            const auto reviewed = std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(want.size()), lines.end(),
                                                [](const std::string& l) { return l.starts_with("  langkah "); });
            EXPECT_EQ(reviewed, right ? 0 : 77) << where;
            EXPECT_EQ(lines.size() == want.size(), right) << where;
            lines.resize(want.size());
            EXPECT_EQ(lines, want) << where;

            // A frame at each wait: the one after each answer, before the
            // next question is asked, has the note.
            std::vector<std::string> notes;
            int marked = 0;
            const std::string stepping_keys =
                " " + viewer::fitted_keys(texts::indonesian.practice.keys, texts::indonesian.viewer.legend_help, 80);
            for (const auto& f : p.screen.console.second_screen_frames()) {
                const int r = note_row(f);
                if (r < 0 || row_text(f, f.size() - 1) != stepping_keys) {
                    continue;
                }
                notes.push_back(row_text(f, static_cast<std::size_t>(r)));
                for (const auto& c : f[static_cast<std::size_t>(r)]) {
                    marked += c.attr == quiz::colour::answer ? 1 : 0;
                }
            }
            ASSERT_EQ(notes.size(), answers.size()) << where;
            int answer_cells = 0;
            for (std::size_t j = 0; j < answers.size(); ++j) {
                const truth& t = answers[j];
                const int given = given_all[j];
                const std::string expected =
                    std::string(right ? " \x1e benar: " : " \x1e salah: ") + reason(t, choice, given);
                EXPECT_EQ(notes[j], expected) << where << ", question " << j + 1;
                answer_cells += static_cast<int>(said(t).size());
            }
            EXPECT_EQ(marked, right ? 0 : answer_cells) << where << ": the right answers' cells marked";
        }
    }
}

// Count 3, choice 1: TRUE, TRUE, D[1], FALSE, D[2].
TEST(quiz, scripts_give_their_scores)
{
    struct case_t {
        const char* name;
        const char* keys;  // from the first step
        const char* score;
    };
    const case_t cases[] = {
        {"right, wrong, wrong, right, right", "{Right}t{Right}f{Right}2{Enter}{Right}{Right}{Right}f{Right}2{Enter}q",
         "3 benar dari 5 pertanyaan"},
        {"left after two", "{Right}T{Right}Fq", "1 benar dari 5 pertanyaan, 2 dijawab"},
        {"q before any question", "q", "0 benar dari 5 pertanyaan, 0 dijawab"},
        {"a non-number, a blank line and a lone sign ask again",
         "{Right}t{Right}t{Right}x{Enter}{Enter}  {Enter}-{Enter}$1{Enter}q", "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"only the first word counts", "{Right}t{Right}t{Right} 1 9{Enter}q", "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"Backspace erases only at the end", "{Right}t{Right}t{Right}12{Left}{BS}{End}{BS}{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"a digit goes over the one at the cursor", "{Right}t{Right}t{Right}3{Left}1{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"Ctrl+Y clears, Ctrl+S erases", "{Right}t{Right}t{Right}9{^Y}5{^Y}12{^S}{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"a letter is never typed into a number", "{Right}t{Right}t{Right}x1k{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"hexadecimal digits after $", "{Right}t{Right}t{Right}$a{^Y}$1{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"an index outside the cells still to place is asked again", "{Right}t{Right}t{Right}9{Enter}0{Enter}1{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
        {"q leaves from a swap's question", "{Right}t{Right}t{Right}q", "2 benar dari 5 pertanyaan, 2 dijawab"},
        {"Esc leaves from a swap's question, a number typed", "{Right}t{Right}t{Right}4{Esc}",
         "2 benar dari 5 pertanyaan, 2 dijawab"},
        {"q and Esc leave from a comparison's question", "{Right}q", "0 benar dari 5 pertanyaan, 0 dijawab"},
        {"Esc leaves from a comparison's question", "{Right}t{Right}{Esc}", "1 benar dari 5 pertanyaan, 1 dijawab"},
        {"a key that is no answer keeps the comparison's question", "{Right}x5{Enter}{Right} t q",
         "1 benar dari 5 pertanyaan, 1 dijawab"},
        {"End is refused while questions remain", "{End}{Right}t{End}q", "1 benar dari 5 pertanyaan, 1 dijawab"},
        {"End once all are answered", "{Right}t{Right}t{Right}1{Enter}{Right}{Right}{Right}f{Right}2{Enter}{End}q",
         "5 benar dari 5 pertanyaan"},
        {"the keys run out while asked", "{Right}t{Right}", "1 benar dari 5 pertanyaan, 1 dijawab"},
        {"a typed NUL is dropped, as at the program's entries", "{Right}t{Right}t{Right}{NUL}1{Enter}q",
         "3 benar dari 5 pertanyaan, 3 dijawab"},
    };
    for (const case_t& c : cases) {
        practised p(80, 25);
        run_quiz(p, "3{Enter}1{Enter}", std::string(c.keys) + "{Enter}");
        EXPECT_EQ(p.status, 0) << c.name;
        const auto lines = p.screen.lines();
        const auto score = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.starts_with(" Skor latihan : "); });
        ASSERT_NE(score, lines.end()) << c.name;
        EXPECT_EQ(*score, " Skor latihan : " + std::string(c.score)) << c.name;
    }
}

// The status line while asked, after a refusal and after a non-number.
TEST(quiz, the_status_line_asks)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}", texts::english);
    const quiz::paper p = quiz::paper_of(run.session);
    struct case_t {
        const char* keys;
        const char* status;
        const char* key_line;
    };
    const case_t cases[] = {
        // "left" counts the questions not yet answered, of 5; a question
        // shows the values it is about: 70 50 6 from i = 3.
        {"", " step 1/10  score 0/0  left 5",
         " \x1a/n next  \x1b/p back  Home first  PgUp/PgDn scroll  q/Esc leave  ? help"},
        {"{Right}", " step 1/10  score 0/0  left 5  k = 2: D[2] = 50 > D[3] = 6 ?  t/f",
         " t TRUE  f FALSE  \x1b/p back  PgUp/PgDn scroll  q leave  ? help"},
        {"{Right}x", " step 1/10  score 0/0  left 5  k = 2: D[2] = 50 > D[3] = 6 ?  t/f  t or f", nullptr},
        {"{End}", " step 1/10  score 0/0  left 5  End not yet: questions remain", nullptr},
        {"{Right}t{Right}t", " step 3/10  score 2/2  left 3", nullptr},
        {"{Right}t{Right}t{Right}7x", " step 3/10  score 2/2  left 3  D[3] = 6 swaps with D[?] : 7  not a number",
         " a number, then Enter  \x18 back  PgUp/PgDn scroll  q/Esc leave  ? help"},
        {"{Right}t{Right}t{Right}$x{Enter}", " step 3/10  score 2/2  left 3  D[3] = 6 swaps with D[?] :   not a number",
         nullptr},
        // Too long with the counters: the question and the refusal alone.
        {"{Right}t{Right}t{Right}7{Enter}", " D[3] = 6 swaps with D[?] :   7 is not an index here (1 to 3)", nullptr},
    };
    for (const case_t& c : cases) {
        quiz::model m = quiz::first_model(run.session, p, texts::english.practice, {.rows = 25});
        for (const key_event& k : events_of(c.keys)) {
            m = quiz::update(m, k);
        }
        const viewer::frame f = quiz::view(m, {80, 25});
        EXPECT_EQ(row_text(f, 23), c.status) << c.keys;
        if (c.key_line != nullptr) {
            EXPECT_EQ(row_text(f, 24), c.key_line) << c.keys;
        }
    }
}

// Every key line ends with the help's key, at every width; a line too wide
// for the window would be cut inside a key's name, so whole keys give way
// from the right, the way out last of all; at the last step the line says
// it is the last. In the viewer and in practice mode, asked too.
TEST(quiz, every_key_line_ends_with_the_help_at_every_width)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}", texts::english);
    const quiz::paper p = quiz::paper_of(run.session);
    struct case_t {
        int cols;
        const char* keys;  // the quiz's keys after them
        const char* viewer;
        const char* practice;
    };
    const case_t cases[] = {
        {80, "", " \x1a/n next  \x1b/p back  Home/End first/last  PgUp/PgDn scroll  q/Esc leave  ? help",
         " \x1a/n next  \x1b/p back  Home first  PgUp/PgDn scroll  q/Esc leave  ? help"},
        // Narrower, the trace pans: its keys too, before the way out.
        {50, "", " \x1a/n next  \x1b/p back  Home/End  q leave  ? help",
         " \x1a/n next  \x1b/p back  q/Esc leave  ? help"},
        {40, "", " \x1a/n next  \x1b/p back  q leave  ? help", " \x1a/n next  \x1b/p back  q/Esc leave  ? help"},
        {120, "{End}", " \x1b/p back  Home first  PgUp/PgDn scroll  last step: q/Esc leave  ? help", nullptr},
        {80, "{Right}", nullptr, " t TRUE  f FALSE  \x1b/p back  PgUp/PgDn scroll  q leave  ? help"},
        {50, "{Right}t{Right}t{Right}", nullptr, " a number, then Enter  \x18 back  q/Esc leave  ? help"},
        {80, "{Right}t{Right}t{Right}1{Enter}{Right}{Right}{Right}f{Right}2{Enter}{End}", nullptr,
         " \x1b/p back  Home first  PgUp/PgDn scroll  last step: q/Esc leave  ? help"},
    };
    for (const case_t& c : cases) {
        const viewer::window_size window{c.cols, 25};
        if (c.viewer != nullptr) {
            viewer::model m = viewer::first_model(run.session, window);
            for (const key_event& k : events_of(c.keys)) m = viewer::update(m, k);
            EXPECT_EQ(row_text(viewer::view(m, window), 24), c.viewer) << c.cols << c.keys;
        }
        if (c.practice != nullptr) {
            quiz::model q = quiz::first_model(run.session, p, texts::english.practice, window);
            for (const key_event& k : events_of(c.keys)) q = quiz::update(q, k);
            EXPECT_EQ(row_text(quiz::view(q, window), 24), c.practice) << c.cols << c.keys;
        }
    }
}

// Too narrow for the counters and the question together, the status line
// gives the question alone, values and all.
TEST(quiz, a_narrow_window_asks_with_the_question_alone)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}", texts::english);
    const quiz::paper p = quiz::paper_of(run.session);
    quiz::model m = quiz::first_model(run.session, p, texts::english.practice, {.cols = 50, .rows = 25});
    m = quiz::update(m, events_of("{Right}").front());
    EXPECT_EQ(row_text(quiz::view(m, {50, 25}), 23), " k = 2: D[2] = 50 > D[3] = 6 ?  t/f");
    // End refused, in a window as narrow as a phone's: the refusal whole.
    quiz::model refused = quiz::first_model(run.session, p, texts::english.practice, {.cols = 50, .rows = 25});
    refused = quiz::update(refused, events_of("{End}").front());
    EXPECT_EQ(row_text(quiz::view(refused, {50, 25}), 23), " End not yet: questions remain");
    EXPECT_EQ(row_text(quiz::view(m, {80, 25}), 23),
              " step 1/10  score 0/0  left 5  k = 2: D[2] = 50 > D[3] = 6 ?  t/f");
}

// Alt and keypad digits type a byte, as at the program's entries: 116 is
// t, which answers TRUE; 49 is the digit 1 of a swap's answer.
TEST(quiz, alt_codes_type_a_byte)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}");
    const quiz::paper p = quiz::paper_of(run.session);
    quiz::model m = quiz::first_model(run.session, p, texts::indonesian.practice, {.rows = 25});
    const auto alt_code = [&](std::vector<std::uint8_t> digits) {
        for (const std::uint8_t d : digits) {
            m = quiz::update(m, {key_event::kind::alt_digit, d});
        }
        m = quiz::update(m, {key_event::kind::alt_release, 0});
    };
    for (const key_event& k : events_of("{Right}")) {
        m = quiz::update(m, k);
    }
    alt_code({1, 1, 6});
    for (const key_event& k : events_of("{Right}t{Right}")) {
        m = quiz::update(m, k);
    }
    alt_code({4, 9});
    EXPECT_EQ(m.typed, (console::line{"1", 1}));
    m = quiz::update(m, events_of("{Enter}").front());
    EXPECT_EQ(quiz::score_of(m), (quiz::score{3, 3, 5}));
}

// Answered in a mixed way, then gone through again from Home and back from
// End: every step shows as it did the first time, with its note, and
// nothing is asked. Only the score in the status line has grown since.
viewer::frame without_status(viewer::frame f)
{
    f.erase(f.end() - 2);
    return f;
}

TEST(quiz, going_back_shows_the_answers_as_given)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}");
    const quiz::paper p = quiz::paper_of(run.session);
    quiz::model m = quiz::first_model(run.session, p, texts::indonesian.practice, {.rows = 25});
    std::vector<viewer::frame> first(10);
    first[0] = without_status(quiz::view(m, {80, 25}));
    for (const key_event& k :
         events_of("{Right}t{Right}f{Right}3{Enter}{Right}{Right}{Right}f{Right}2{Enter}{Right}{Right}")) {
        m = quiz::update(m, k);
        if (!m.asking) {
            first[static_cast<std::size_t>(m.view.current)] = without_status(quiz::view(m, {80, 25}));
        }
    }
    ASSERT_EQ(m.view.current, 9);
    const quiz::score done = quiz::score_of(m);
    EXPECT_EQ(done, (quiz::score{3, 5, 5}));
    // The note and its slip right under the step, at the bottom of the
    // trace, above the five rows of the step's code, words and array.
    EXPECT_EQ(note_row(first[2]), 25 - 2 - 5 - 2) << "the note right under the step, at the bottom of the trace";
    EXPECT_EQ(row_text(first[2], 16), " \x1e salah: D[1] = 70 > D[2] = 50 bernilai TRUE");
    EXPECT_EQ(row_text(first[2], 17), "   arah terbalik: D[k] < D[imax] alih-alih D[k] > D[imax]");
    // 3 for 1: the smallest instead of the largest.
    EXPECT_EQ(row_text(first[3], 16), " \x1e salah: terbesar yang belum terurut adalah D[1] = 70, bukan D[3] = 6");
    EXPECT_EQ(row_text(first[3], 17), "   arah terbalik: yang terkecil alih-alih yang terbesar");

    const auto walk = [&](const char* start, const char* step, int from, int by) {
        m = quiz::update(m, events_of(start).front());
        for (int s = from;; s += by) {
            EXPECT_FALSE(m.asking) << "step " << s + 1;
            EXPECT_EQ(m.view.current, s);
            EXPECT_TRUE(without_status(quiz::view(m, {80, 25})) == first[static_cast<std::size_t>(s)])
                << "step " << s + 1;
            if (s + by < 0 || s + by > 9) {
                break;
            }
            m = quiz::update(m, events_of(step).front());
        }
    };
    walk("{Home}", "{Right}", 0, 1);
    walk("{End}", "{Left}", 9, -1);
    EXPECT_EQ(quiz::score_of(m), done);
}

// What a screen reader hears: each question, each verdict with its reason
// and slip, a refusal, and once practice ends the score and the review;
// and what the page is told each question waits for.
TEST(quiz, a_screen_reader_hears_the_questions_the_verdicts_and_the_review)
{
    practised p(80, 25);
    run_quiz(p, "3{Enter}1{Enter}", "{Right}t{Right}f{Right}9{Enter}1{Enter}q{Enter}", "en");
    ASSERT_EQ(p.status, 0);
    const std::vector<std::string> want = {
        "Pass i = 3 begins: imax = i = 3",
        "k = 2: D[2] = 50 > D[3] = 6 ?  t/f",
        "right: D[2] = 50 > D[3] = 6 is TRUE. Comparison: D[2] = 50 > D[3] = 6, TRUE; imax becomes 2",
        "k = 1: D[1] = 70 > D[2] = 50 ?  t/f",
        "wrong: D[1] = 70 > D[2] = 50 is TRUE; the other direction: D[k] < D[imax] instead of D[k] > D[imax]. "
        "Comparison: D[1] = 70 > D[2] = 50, TRUE; imax becomes 1",
        "D[3] = 6 swaps with D[?] :",
        "9 is not an index here (1 to 3)",
        "D[3] = 6 swaps with D[?] :",  // asked again as the next digit is typed
        "right: the largest still to place is D[1] = 70. Swap: D[3] = 6 and D[1] = 70",
        "Practice score : 2 right of 5 questions, 3 answered. step 3: D[1] = 70 > D[2] = 50 ?  answered FALSE, right "
        "TRUE; the other direction: D[k] < D[imax] instead of D[k] > D[imax]",
    };
    EXPECT_EQ(p.screen.console.announced(), want);
    using console::answer_kind;
    const std::vector<answer_kind> asked = {answer_kind::none,          answer_kind::true_or_false, answer_kind::none,
                                            answer_kind::true_or_false, answer_kind::none,          answer_kind::number,
                                            answer_kind::none};
    EXPECT_EQ(p.screen.console.answers_wanted(), asked);
}

// The review's rows broken at blanks short of the window's last column,
// the rest two further in; a word longer than the room cut where it must.
TEST(quiz, review_rows_break_at_blanks_to_the_window)
{
    using lines = std::vector<std::string>;
    EXPECT_EQ(quiz::broken_at_blanks("  step 2: D[4] = 90 > D[5] = 20 ?  answered FALSE, right TRUE", 40),
              (lines{"  step 2: D[4] = 90 > D[5] = 20 ?", "    answered FALSE, right TRUE"}));
    EXPECT_EQ(quiz::broken_at_blanks("    an index off by one", 40), (lines{"    an index off by one"}));
    EXPECT_EQ(quiz::broken_at_blanks("  " + std::string(45, 'x'), 40),
              (lines{"  " + std::string(37, 'x'), "    " + std::string(8, 'x')}));
    // A row of exactly the window's width would take a row more: broken.
    EXPECT_EQ(quiz::broken_at_blanks(std::string(36, 'a') + " bcd", 40), (lines{std::string(36, 'a'), "  bcd"}));
}

TEST(quiz, the_score_line_in_english_scrolls_the_window)
{
    practised p(80, 25);
    run_quiz(p, "3{Enter}2{Enter}", "{Right}f{Right}q{Enter}", "en");
    test::screen plain(80, 25);
    plain.run.settings.words = &texts::english;
    plain.keys("3{Enter}2{Enter}{Enter}");
    const int plain_status = plain.run_dialogue();
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(plain_status, 0);
    auto want = plain.lines();
    want.push_back(" Practice score : 1 right of 5 questions, 1 answered");
    EXPECT_EQ(p.screen.lines(), want);
    // The run is longer than the window: the final wait stands on the
    // bottom row, and the score line scrolls the window once more.
    EXPECT_EQ(p.screen.console.scroll_count(), plain.console.scroll_count() + 1);
    EXPECT_EQ(p.screen.console.cursor_row(), 25);
}

// Each answer reaches the run's observer once, as it is given, as its
// record with the slip's words; stepping back over answered steps tells
// nothing again. 70 50 6, choice 1: TRUE at step 2, TRUE at 3, D[1] at 4.
TEST(quiz, each_answer_is_told_as_it_is_given)
{
    struct told final : decorators::forwarding_observer {
        using forwarding_observer::forwarding_observer;
        std::vector<nlohmann::json> answers;
        void question_answered(std::string_view record_json) override
        {
            answers.push_back(nlohmann::json::parse(record_json));
        }
    };
    practised p(80, 25);
    told events(p.screen.console);
    run_quiz(p, "3{Enter}1{Enter}", "{Right}t{Right}f{Right}3{Enter}{Left}{Left}{Right}{Right}q{Enter}", "id", &events);
    ASSERT_EQ(p.status, 0);
    ASSERT_EQ(events.answers.size(), 3u);
    const struct {
        int step;
        const char* kind;
        nlohmann::json expected, given;
        bool right;
    } want[] = {{2, "comparison", true, true, true}, {3, "comparison", true, false, false}, {4, "swap", 1, 3, false}};
    for (std::size_t j = 0; j < 3; ++j) {
        const nlohmann::json& a = events.answers[j];
        EXPECT_EQ(a["step"], want[j].step) << j;
        EXPECT_EQ(a["kind"], want[j].kind) << j;
        EXPECT_EQ(a["expected"], want[j].expected) << j;
        EXPECT_EQ(a["given"], want[j].given) << j;
        EXPECT_EQ(a["right"], want[j].right) << j;
        EXPECT_EQ(a["slip"].is_null(), a["slip_words"] == "") << j;
    }
    EXPECT_EQ(events.answers[0]["asked"], "k = 2: D[2] = 50 > D[3] = 6 ?  t/f");
    EXPECT_EQ(events.answers[1]["slip"], "other_direction");
    EXPECT_NE(events.answers[1]["slip_words"].get<std::string>().find("D[k] < D[imax]"), std::string::npos);
    EXPECT_NE(events.answers[2]["slip_words"], "");
}

// The window grows while the viewer or practice mode shows the record, and
// shrinks again just as the normal screen comes back: what is written then
// (the score line, the final Enter's echo) stays inside the window as it
// is, never at a size the window had before.
TEST(record_tee, a_window_that_shrinks_as_the_screen_comes_back_takes_every_write)
{
    for (const bool practice : {false, true}) {
        test::screen s(80, 25);
        const texts::language& words = texts::english;
        s.run.settings.words = &words;
        std::optional<quiz::score> score;
        decorators::record_tee tee(
            s.console, s.console,
            [&](console::backend& screen, console::run_observer& events, const decorators::record_backend& record) {
                const auto session =
                    viewer::make_session(record.recorded(), *s.run.variant, words.viewer, 0, s.run.values());
                if (practice) {
                    score = quiz::show(screen, events, session, words.practice);
                } else {
                    viewer::show(screen, events, session);
                }
                s.console.resize(20, 5);
            },
            [&] {
                if (score) {
                    quiz::write_score(*score, words.practice);
                }
            });
        console::start(tee, tee);
        s.keys("3{Enter}1{Enter}");
        s.console.push_resize(200, 60);
        s.keys("{Right}q");
        s.keys("abcdefghijklmnopqrstuvwxyz{Enter}");
        const std::string mode = practice ? "practice" : "step viewer";
        ASSERT_EQ(s.run_dialogue(), 0) << mode;
        EXPECT_FALSE(s.console.out_of_window()) << mode;
        EXPECT_EQ(s.console.cols(), 20) << mode;
        const auto lines = s.lines();
        const auto score_row = std::find_if(lines.begin(), lines.end(),
                                            [](const std::string& l) { return l.starts_with(" Practice score"); });
        EXPECT_EQ(score_row != lines.end(), practice) << mode;
        // The echo wraps at the window's edge, as the layer's rule does.
        EXPECT_EQ(s.console.row_text(3), "abcdefghijklmnopqrst") << mode;
        EXPECT_EQ(s.console.row_text(4), "uvwxyz") << mode;
    }
}

}  // namespace
