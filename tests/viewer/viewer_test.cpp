// The step viewer on the in-memory console: its keys, its view at 80 and
// 120 columns and in a window too small, every step's view however it is
// reached, the counters at the end, the waits, a resize, and the screen
// the run leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>

#include "decorators/record_tee.h"
#include "quiz/model.h"
#include "quiz/questions.h"
#include "quiz/view.h"
#include "tests/support/fixtures.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_sort.h"
#include "tracer/run.h"
#include "tracer/trace.h"
#include "viewer/layout.h"
#include "viewer/model.h"
#include "viewer/view.h"
#include "viewer/viewer.h"

namespace {

using console::key_event;
namespace key_code = console::key_code;

key_event special(std::uint8_t code) { return {key_event::kind::special, code}; }
key_event character(char c) { return {key_event::kind::character, static_cast<std::uint8_t>(c)}; }

const key_event right = special(key_code::right);
const key_event left = special(key_code::left);
const key_event home = special(key_code::home);
const key_event end = special(key_code::end);
const key_event page_up = special(key_code::page_up);
const key_event page_down = special(key_code::page_down);

// Count 3, choice 1: ten steps, the run longer than a window of 25 rows.
// Made on a console of its own at its first use: the layer is set up afresh.
const viewer::session& small_run()
{
    static const viewer::session s = test::record_run("3{Enter}1{Enter}{Enter}").session;
    return s;
}

viewer::session with_delay(viewer::session s, int delay_ms)
{
    s.delay_ms = delay_ms;
    return s;
}

TEST(viewer_model, keys)
{
    const viewer::session& plain = small_run();
    static const viewer::session timed = with_delay(plain, 500);
    ASSERT_EQ(plain.steps.size(), 10u);
    // The trace's rows at 80 x 25: the window less the status and key
    // lines and the rows the step's code, words and array keep.
    const int area = viewer::layout(viewer::first_model(plain, {.rows = 25}), {80, 25}).trace_rows();
    ASSERT_EQ(area, 25 - 2 - viewer::own_rows_for(plain, {80, 25}).total());
    // How far back the last and the first step can be scrolled: up to the
    // record's first row.
    const int last_back = plain.steps[9].last_row - area;
    const int first_back = std::max(0, plain.steps[0].last_row - area);
    ASSERT_GT(last_back, 2 * area);

    struct state_t {
        int current;
        int scroll;
        bool playing;
    };
    struct case_t {
        const char* name;
        const viewer::session* run;
        state_t from;
        key_event key;
        state_t to;
        bool leaving;
    };
    const case_t cases[] = {
        {"Right: the next step", &plain, {4, 0, false}, right, {5, 0, false}, false},
        {"Down", &plain, {4, 0, false}, special(key_code::down), {5, 0, false}, false},
        {"Space without a delay", &plain, {4, 0, false}, character(' '), {5, 0, false}, false},
        {"Enter", &plain, {4, 0, false}, character('\r'), {5, 0, false}, false},
        {"n", &plain, {4, 0, false}, character('n'), {5, 0, false}, false},
        {"Right at the last step", &plain, {9, 0, false}, right, {9, 0, false}, false},
        {"Left: the step before", &plain, {4, 0, false}, left, {3, 0, false}, false},
        {"Up", &plain, {4, 0, false}, special(key_code::up), {3, 0, false}, false},
        {"Backspace", &plain, {4, 0, false}, character('\b'), {3, 0, false}, false},
        {"p", &plain, {4, 0, false}, character('p'), {3, 0, false}, false},
        {"Left at the first step", &plain, {0, 0, false}, left, {0, 0, false}, false},
        {"Home", &plain, {6, 0, false}, home, {0, 0, false}, false},
        {"End", &plain, {2, 0, false}, end, {9, 0, false}, false},
        {"a new step shows unscrolled", &plain, {4, 3, false}, right, {5, 0, false}, false},
        {"Page Up: back by a window", &plain, {9, 0, false}, page_up, {9, area, false}, false},
        {"Page Up again", &plain, {9, area, false}, page_up, {9, 2 * area, false}, false},
        {"Page Up stops at the first row", &plain, {9, last_back - 1, false}, page_up, {9, last_back, false}, false},
        {"Page Up on the first step", &plain, {0, 0, false}, page_up, {0, first_back, false}, false},
        {"Page Down: forward by a window", &plain, {9, 2 * area, false}, page_down, {9, area, false}, false},
        {"Page Down stops at the step", &plain, {9, 3, false}, page_down, {9, 0, false}, false},
        {"q leaves", &plain, {4, 0, false}, character('q'), {4, 0, false}, true},
        {"Esc leaves", &plain, {4, 0, false}, character(27), {4, 0, false}, true},
        {"the end of the keys leaves", &plain, {4, 0, false}, {key_event::kind::end_of_input, 0}, {4, 0, false}, true},
        {"another key does nothing", &plain, {4, 2, false}, character('x'), {4, 2, false}, false},
        {"another special key does nothing", &plain, {4, 2, false}, special(key_code::insert), {4, 2, false}, false},
        {"Space pauses while playing", &timed, {4, 0, true}, character(' '), {4, 0, false}, false},
        {"Space plays while paused", &timed, {4, 0, false}, character(' '), {4, 0, true}, false},
        {"Space at the last step plays from the first", &timed, {9, 0, false}, character(' '), {0, 0, true}, false},
        {"Right while playing goes on playing", &timed, {4, 0, true}, right, {5, 0, true}, false},
        {"End while playing stops there", &timed, {4, 0, true}, end, {9, 0, false}, false},
    };
    for (const case_t& c : cases) {
        viewer::model m = viewer::first_model(*c.run, {.rows = 25});
        m.current = c.from.current;
        m.scroll = c.from.scroll;
        m.playing = c.from.playing;
        const viewer::model got = viewer::update(m, c.key);
        EXPECT_EQ(got.current, c.to.current) << c.name;
        EXPECT_EQ(got.scroll, c.to.scroll) << c.name;
        EXPECT_EQ(got.playing, c.to.playing) << c.name;
        EXPECT_EQ(got.leaving, c.leaving) << c.name;
    }
}

// + and - halve and double the delay within 100 to 10000 ms, only where
// the steps play; < and > pan a trace wider than the window by half of it.
TEST(viewer_model, speed_and_panning_keys)
{
    const viewer::session& plain = small_run();
    struct case_t {
        const char* name;
        int session_delay;
        int delay;
        char key;
        int delay_after;
    };
    const case_t speeds[] = {
        {"+ halves", 800, 800, '+', 400},       {"- doubles", 800, 800, '-', 1600},
        {"+ stops at 100", 800, 150, '+', 100}, {"- stops at 10000", 800, 6000, '-', 10000},
        {"no delay, no speed", 0, 0, '+', 0},
    };
    for (const case_t& c : speeds) {
        const viewer::session timed = with_delay(plain, c.session_delay);
        viewer::model m = viewer::first_model(timed, {.rows = 25});
        EXPECT_EQ(m.delay_ms, c.session_delay) << c.name;
        m.delay_ms = c.delay;
        EXPECT_EQ(viewer::update(m, character(c.key)).delay_ms, c.delay_after) << c.name;
    }
    // A trace 120 columns wide in windows of 80 and of 40: 79 and 39
    // columns of it show beside the marker column.
    viewer::session wide = plain;
    wide.trace_cols = 120;
    wide.widest_row = 120;
    struct pan_case {
        int cols;
        int pan;
        char key;
        int pan_after;
    };
    const pan_case pans[] = {
        {80, 0, '>', 39}, {80, 39, '>', 41}, {80, 41, '>', 41}, {80, 41, '<', 2},
        {80, 2, '<', 0},  {40, 0, '>', 19},  {40, 76, '>', 81}, {40, 19, '<', 0},
    };
    for (const pan_case& c : pans) {
        viewer::model m = viewer::first_model(wide, {.cols = c.cols, .rows = 25});
        m.pan = c.pan;
        EXPECT_EQ(viewer::update(m, character(c.key)).pan, c.pan_after) << c.cols << " " << c.pan << c.key;
    }
    EXPECT_EQ(viewer::update(viewer::first_model(plain, {.cols = 80, .rows = 25}), character('>')).pan, 0)
        << "nothing to pan";
    viewer::model m = viewer::first_model(wide, {.cols = 40, .rows = 25});
    m.pan = 81;
    EXPECT_EQ(viewer::resize(m, {80, 25}).pan, 41) << "a wider window pans less far";
}

TEST(viewer_model, the_timer)
{
    const viewer::session timed = with_delay(small_run(), 500);
    viewer::model m = viewer::first_model(timed, {.rows = 25});
    EXPECT_TRUE(m.playing) << "a delay plays from the start";
    EXPECT_FALSE(viewer::first_model(small_run(), {.rows = 25}).playing);
    for (int step = 1; step <= 9; ++step) {
        m = viewer::tick(m);
        EXPECT_EQ(m.current, step);
        EXPECT_EQ(m.playing, step < 9) << "playing stops at the last step";
    }
    m.current = 3;
    EXPECT_EQ(viewer::tick(m).current, 3) << "paused, the timer changes nothing";
}

std::string row_bytes(const viewer::frame& f, int row, int from_col, int to_col)
{
    return test::bytes_of(f[static_cast<std::size_t>(row - 1)], static_cast<std::size_t>(from_col - 1),
                          static_cast<std::size_t>(to_col - from_col + 1));
}

std::string trimmed(std::string s)
{
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::uint8_t attr_at(const viewer::frame& f, int col, int row)
{
    return f[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)].attr;
}

// The second comparison's step of count 3, choice 1, beside the lines of a
// plain run: the trace ends with the step's row at the bottom of the
// trace's rows, a marker beside it, and the status line below.
TEST(viewer_view, a_comparison_at_80_and_at_120_columns)
{
    test::screen plain(80, 25);
    plain.keys("3{Enter}1{Enter}{Enter}");
    ASSERT_EQ(plain.run_dialogue(), 0);
    const auto lines = plain.lines();
    const auto at = std::find(lines.begin(), lines.end(), "    ==> k=2  ==> TRUE  ==> imax = 2");
    ASSERT_NE(at, lines.end());
    const int step_line = static_cast<int>(at - lines.begin());

    viewer::model m = viewer::first_model(small_run(), {.rows = 25});
    m = viewer::update(m, right);
    for (const int cols : {80, 119, 120}) {
        const int rows = cols == 80 ? 25 : 30;
        m = viewer::resize(m, {.cols = 0, .rows = rows});
        const viewer::frame f = viewer::view(m, {cols, rows});
        const bool pane = cols >= 120;
        // With no pane: the code and the step's words, the array's row, its
        // marks and two rows for its markers (the most any step needs)
        // above the status line.
        const int own = pane ? 0 : 5;
        const int area = rows - 2 - own;
        const auto where = std::to_string(cols) + " columns";
        for (int row = 1; row <= area; ++row) {
            const auto line = static_cast<std::size_t>(step_line - area + row);
            EXPECT_EQ(trimmed(row_bytes(f, row, 2, 81)), lines[line]) << where << ", row " << row;
            const bool marked = row == area;
            EXPECT_EQ(row_bytes(f, row, 1, 1), marked ? "\x10" : " ") << where << ", row " << row;
            EXPECT_EQ(attr_at(f, 1, row), marked ? viewer::colour::marker : viewer::colour::normal);
            if (cols >= 82) {
                EXPECT_EQ(row_bytes(f, row, 82, 82), pane ? "\xB3" : " ") << where << ", the pane's bar";
            }
        }
        // The counters alone; the code has a row of its own, or the pane.
        EXPECT_EQ(trimmed(row_bytes(f, rows - 1, 1, cols)), " langkah 2/10  perbandingan 1  tukar 0") << where;
        // 70 50 6 from i = 3: 50 > 6, so k and imax point at cell 2 once
        // the step is done; the two compared are marked, D[k] white on
        // blue over '^', the D[imax] it was compared with, which imax has
        // left, plain over '-'; nothing is sorted yet.
        const std::string words = "D[2] = 50 > D[3] = 6 ?  TRUE";
        const std::string array = "D = | 70 | 50 |  6 |";
        const std::string marks = "          ^^^^ ----";
        // "k,imax" centred under cell 2; "i" one blank away would touch it,
        // so it stands a row lower, under cell 3.
        const std::string markers = "         k,imax";
        const std::string lower_markers = "                i";
        if (!pane) {
            const int code_row = rows - 1 - own;
            EXPECT_EQ(trimmed(row_bytes(f, code_row, 1, cols)), "  jika D[k] > D[imax] maka imax = k   " + words);
            for (int col = 2; col <= 36; ++col) {
                EXPECT_EQ(attr_at(f, col, code_row), viewer::colour::current) << where << ", column " << col;
            }
            EXPECT_EQ(trimmed(row_bytes(f, code_row + 1, 2, cols)), array) << where;
            EXPECT_EQ(trimmed(row_bytes(f, code_row + 2, 2, cols)), marks) << where;
            EXPECT_EQ(trimmed(row_bytes(f, code_row + 3, 2, cols)), markers) << where;
            EXPECT_EQ(trimmed(row_bytes(f, code_row + 4, 2, cols)), lower_markers) << where;
            for (int col = 12; col <= 15; ++col) {
                EXPECT_EQ(attr_at(f, col, code_row + 1), 0x1F) << where << ", D[k] at column " << col;
                EXPECT_EQ(attr_at(f, col + 5, code_row + 1), 0x70)
                    << where << ", imax's old place at column " << col + 5;
            }
        }
        EXPECT_EQ(trimmed(row_bytes(f, rows, 1, cols)),
                  " \x1a/n maju  \x1b/p mundur  Home/End ujung  PgUp/PgDn gulir  q/Esc keluar  ? bantuan")
            << where;
        for (int col = 1; col <= cols; ++col) {
            EXPECT_EQ(attr_at(f, col, rows - 1), viewer::colour::status) << where << ", column " << col;
            EXPECT_EQ(attr_at(f, col, rows), viewer::colour::status) << where << ", column " << col;
        }
        if (!pane) {
            continue;
        }
        const char* code[] = {" for i:=n downto 2", "   imax = i", "   for k:=i-1 downto 1",
                              "     jika D[k] > D[imax] maka imax = k", "   tukar D[i], D[imax]"};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(trimmed(row_bytes(f, 2 + k, 83, 120)), code[k]);
            const std::uint8_t want = k == 3 ? viewer::colour::current : viewer::colour::normal;
            for (int col = 83; col <= 120; ++col) {
                EXPECT_EQ(attr_at(f, col, 2 + k), want) << "pane row " << 2 + k << ", column " << col;
            }
        }
        EXPECT_EQ(trimmed(row_bytes(f, 8, 83, 120)), " i = 3   k = 2   imax = 2");
        EXPECT_EQ(trimmed(row_bytes(f, 9, 84, 120)), words);
        EXPECT_EQ(trimmed(row_bytes(f, 12, 84, 120)), array);
        EXPECT_EQ(trimmed(row_bytes(f, 13, 84, 120)), marks);
        EXPECT_EQ(trimmed(row_bytes(f, 14, 84, 120)), markers);
        EXPECT_EQ(trimmed(row_bytes(f, 15, 84, 120)), lower_markers);
        for (int col = 94; col <= 97; ++col) {
            EXPECT_EQ(attr_at(f, col, 12), 0x1F) << "D[k] in the pane, column " << col;
            EXPECT_EQ(attr_at(f, col + 5, 12), 0x70) << "imax's old place in the pane, column " << col + 5;
        }
    }
}

// Each variant's pseudo-code in the pane, in both languages.
TEST(viewer_view, the_pseudo_code_of_each_choice)
{
    struct case_t {
        const char* choice;
        const texts::language* words;
        std::vector<std::string> code;
    };
    const case_t cases[] = {
        {"1",
         &texts::english,
         {" for i:=n downto 2", "   imax = i", "   for k:=i-1 downto 1", "     if D[k] > D[imax] then imax = k",
          "   swap D[i], D[imax]"}},
        {"2",
         &texts::indonesian,
         {" for i:=1 to n-1", "   imax = i", "   for k:=i+1 to n", "     jika D[k] > D[imax] maka imax = k",
          "   tukar D[i], D[imax]"}},
        {"3",
         &texts::english,
         {" for i:=1 to n-1", "   imax = i", "   for k:=i+1 to n", "     if D[k] < D[imax] then imax = k",
          "   swap D[i], D[imax]"}},
        {"4",
         &texts::indonesian,
         {" for i:=n downto 2", "   imax = i", "   for k:=i-1 downto 1", "     jika D[k] < D[imax] maka imax = k",
          "   tukar D[i], D[imax]"}},
        {"0",
         &texts::english,
         {" for i:=1 to n-1", "   imax = i", "   for k:=i+1 to n", "     if D[k] < D[imax] then imax = k",
          "   swap D[i], D[imax]"}},
    };
    for (const case_t& c : cases) {
        const auto run = test::record_run(std::string("4{Enter}") + c.choice + "{Enter}{Enter}", *c.words);
        const viewer::frame f = viewer::view(viewer::first_model(run.session, {.rows = 30}), {120, 30});
        std::vector<std::string> code;
        for (int row = 2; row <= 6; ++row) {
            code.push_back(trimmed(row_bytes(f, row, 83, 120)));
        }
        EXPECT_EQ(code, c.code) << "choice " << c.choice << " in " << c.words->code;
    }
}

// The message is broken at blanks to the window's width, never cut.
TEST(viewer_view, a_window_too_small_shows_its_message_wrapped_to_it)
{
    struct size_t_ {
        int cols;
        int rows;
        bool too_small;
        std::vector<std::string> message;
    };
    const std::vector<std::string> words = {"Perbesar jendela: paling sedikit 40", "kolom dan 10 baris"};
    const size_t_ sizes[] = {
        {39, 25, true, words},
        {80, 9, true, {"Perbesar jendela: paling sedikit 40 kolom dan 10 baris"}},
        {20, 3, true, {"Perbesar jendela:", "paling sedikit 40", "kolom dan 10 baris"}},
        {40, 10, false, {}},
    };
    for (const auto& size : sizes) {
        const viewer::frame f =
            viewer::view(viewer::first_model(small_run(), {.rows = size.rows}), {size.cols, size.rows});
        const auto where = std::to_string(size.cols) + "x" + std::to_string(size.rows);
        ASSERT_EQ(f.size(), static_cast<std::size_t>(size.rows)) << where;
        if (!size.too_small) {
            EXPECT_EQ(trimmed(row_bytes(f, size.rows - 1, 1, size.cols)), " langkah 1/10  perbandingan 0  tukar 0")
                << where;
            continue;
        }
        for (int row = 1; row <= size.rows; ++row) {
            const auto r = static_cast<std::size_t>(row - 1);
            EXPECT_EQ(trimmed(row_bytes(f, row, 1, size.cols)), r < size.message.size() ? size.message[r] : "")
                << where << ", row " << row;
            for (int col = 1; col <= size.cols; ++col) {
                EXPECT_EQ(attr_at(f, col, row), viewer::colour::normal) << where;
            }
        }
    }
}

using views = std::vector<viewer::frame>;

// Keys from the state, in turn, the view after each.
views press(viewer::model m, const std::vector<key_event>& keys, int cols, int rows)
{
    views out{viewer::view(m, {cols, rows})};
    for (const key_event& k : keys) {
        m = viewer::update(m, k);
        out.push_back(viewer::view(m, {cols, rows}));
    }
    return out;
}

viewer::model after(viewer::model m, const std::vector<key_event>& keys)
{
    for (const key_event& k : keys) {
        m = viewer::update(m, k);
    }
    return m;
}

TEST(viewer, every_step_shows_the_same_however_it_is_reached)
{
    const std::vector<int> data = fixtures::generated(12);
    struct size_t_ {
        int cols;
        int rows;
    };
    for (const selection::variant& row : selection::variants) {
        const int choice = row.choice;
        const auto run = test::record_run("12{Enter}" + std::to_string(choice) + "{Enter}{Enter}");
        const viewer::session& s = run.session;
        const int last = static_cast<int>(s.steps.size()) - 1;
        // 11 passes of three steps, 66 comparisons, the result.
        ASSERT_EQ(s.steps.size(), 100u) << "choice " << choice;
        EXPECT_EQ(s.steps.back().comparisons, 66) << "choice " << choice;
        EXPECT_EQ(s.steps.back().swaps, reference::selection_sort(data, reference::variant_of(row)).back().swaps)
            << "choice " << choice;

        for (const size_t_ size : {size_t_{80, 25}, size_t_{120, 40}}) {
            const viewer::model start = viewer::first_model(s, {.rows = size.rows});
            const std::vector<key_event> forward_keys{right, special(key_code::down), character(' '), character('\r'),
                                                      character('n')};
            const std::vector<key_event> back_keys{left, special(key_code::up), character('\b'), character('p')};
            std::vector<key_event> forward;
            std::vector<key_event> back;
            for (int k = 0; k < last; ++k) {
                forward.push_back(forward_keys[static_cast<std::size_t>(k) % forward_keys.size()]);
                back.push_back(back_keys[static_cast<std::size_t>(k) % back_keys.size()]);
            }
            const views by_forward = press(start, forward, size.cols, size.rows);
            views by_back = press(viewer::update(start, end), back, size.cols, size.rows);
            std::reverse(by_back.begin(), by_back.end());
            ASSERT_EQ(by_forward.size(), s.steps.size());
            ASSERT_EQ(by_back.size(), s.steps.size());

            // Jumps in a scattered order, each from where the last one left:
            // Home and Rights, or End and Lefts, with a scroll back and forth.
            viewer::model m = start;
            for (int j = 0; j <= last; ++j) {
                const int k = (j * 37) % (last + 1);
                std::vector<key_event> keys{page_up, page_up, page_down, page_down};
                if (j % 2 == 0) {
                    keys.push_back(home);
                    keys.insert(keys.end(), static_cast<std::size_t>(k), right);
                } else {
                    keys.push_back(end);
                    keys.insert(keys.end(), static_cast<std::size_t>(last - k), left);
                }
                keys.insert(keys.end(), {page_up, page_down});
                m = after(m, keys);
                const auto where = "choice " + std::to_string(choice) + ", " + std::to_string(size.cols) + "x" +
                                   std::to_string(size.rows) + ", step " + std::to_string(k + 1);
                const viewer::frame jumped = viewer::view(m, {size.cols, size.rows});
                EXPECT_EQ(by_forward[static_cast<std::size_t>(k)], by_back[static_cast<std::size_t>(k)]) << where;
                EXPECT_EQ(by_forward[static_cast<std::size_t>(k)], jumped) << where;
            }
        }
    }
}

// The run in a dialogue with the viewer at its final wait, on a console of
// cols x rows; the viewer's keys come after the two entries.
struct viewed {
    test::screen screen;
    int status = -1;

    viewed(int cols, int rows) : screen(cols, rows) {}
};

void run_with_viewer(viewed& v, const std::string& entries, const std::function<void()>& viewer_keys, int delay_ms = 0)
{
    decorators::record_tee tee(
        v.screen.console, v.screen.console,
        [&](console::backend& screen, console::run_observer& events, const decorators::record_backend& record) {
            const tracer::run& run = v.screen.run;
            viewer::show(screen, events,
                         viewer::make_session(record.recorded(), *run.variant, texts::indonesian.viewer, delay_ms,
                                              run.values()));
        });
    console::start(tee, tee);
    v.screen.keys(entries);
    viewer_keys();
    v.status = v.screen.run_dialogue();
}

// What the viewer drew at each of its waits is the view of the state the
// keys so far give.
TEST(viewer, draws_the_view_of_each_state)
{
    const std::vector<key_event> keys{right,   right, right, right, left,      page_up, page_up, end,
                                      page_up, home,  left,  right, page_down, end,     left};
    viewed v(80, 25);
    run_with_viewer(v, "3{Enter}1{Enter}", [&] {
        for (const key_event& k : keys) {
            v.screen.console.push(k);
        }
        v.screen.keys("q{Enter}");
    });
    ASSERT_EQ(v.status, 0);
    const views wanted = press(viewer::first_model(small_run(), {.rows = 25}), keys, 80, 25);
    const auto& drawn = v.screen.console.second_screen_frames();
    ASSERT_EQ(drawn.size(), wanted.size()) << "a wait before each key, the last one gets q";
    for (std::size_t j = 0; j < wanted.size(); ++j) {
        EXPECT_EQ(drawn[j], wanted[j]) << "after " << j << " keys";
    }
}

// Keys that come in one read are applied together and the window drawn
// once, at the state they reach; each step shown is announced once, in
// words with its values.
TEST(viewer, a_burst_of_keys_draws_once_and_each_step_shown_is_announced)
{
    viewed v(80, 25);
    run_with_viewer(v, "3{Enter}1{Enter}", [&] {
        v.screen.console.push(right);
        v.screen.console.push_burst({right, right, right, left});
        v.screen.console.push_burst({right, character('x')});
        v.screen.keys("q{Enter}");
    });
    ASSERT_EQ(v.status, 0);
    const viewer::model first = viewer::first_model(small_run(), {.rows = 25});
    const views wanted{viewer::view(first, {80, 25}), viewer::view(after(first, {right}), {80, 25}),
                       viewer::view(after(first, {right, right, right, right, left}), {80, 25}),
                       viewer::view(after(first, {right, right, right, right, left, right}), {80, 25})};
    const auto& drawn = v.screen.console.second_screen_frames();
    ASSERT_EQ(drawn.size(), wanted.size()) << "a wait and a frame for each read, not each key";
    for (std::size_t j = 0; j < wanted.size(); ++j) {
        EXPECT_EQ(drawn[j], wanted[j]) << "after read " << j;
    }
    const std::vector<std::string> announced = {
        "Perulangan ke i = 3 dimulai: imax = i = 3",
        "Perbandingan: D[2] = 50 > D[3] = 6, TRUE; imax menjadi 2",
        "Tukar: D[3] = 6 dan D[1] = 70",
        "Akhir perulangan ke i = 3: D[3] = 70 sudah di tempatnya",
    };
    EXPECT_EQ(v.screen.console.announced(), announced);
}

// The status line says the delay while steps play, as + and - change it,
// and the seed random data were drawn with when none was given.
TEST(viewer_view, the_status_line_gives_the_delay_and_a_chosen_seed)
{
    viewer::session timed = with_delay(small_run(), 800);
    viewer::model m = viewer::first_model(timed, {.rows = 25});
    m = viewer::update(m, character(' '));
    m = viewer::update(m, character('+'));
    viewer::frame f = viewer::view(m, {80, 25});
    EXPECT_EQ(trimmed(row_bytes(f, 24, 1, 80)), " langkah 1/10  perbandingan 0  tukar 0  selang 400 ms");
    // Too wide with the help's key: an entry before the last gives way.
    EXPECT_EQ(trimmed(row_bytes(f, 25, 1, 80)),
              " Spasi putar  +/- laju  \x1a/n maju  \x1b/p mundur  Home/End  q keluar  ? bantuan");
    viewer::session seeded = small_run();
    seeded.chosen_seed = 1798765432123456789u;
    f = viewer::view(viewer::first_model(seeded, {.rows = 25}), {80, 25});
    EXPECT_EQ(trimmed(row_bytes(f, 24, 1, 80)), " langkah 1/10  perbandingan 0  tukar 0  benih 1798765432123456789");
}

// A window narrower than the whole status line (a phone's) gets its short
// form, the same numbers and the seed under shorter words; one that holds
// the whole gets the whole.
TEST(viewer_view, a_narrow_window_gets_the_short_status_line)
{
    struct case_t {
        int cols;
        const texts::language* lang;
        const char* status;
    };
    const case_t cases[] = {
        {80, &texts::indonesian, " langkah 1/10  perbandingan 0  tukar 0  selang 800 ms  benih 490173"},
        {60, &texts::indonesian, " 1/10  bnd 0  tkr 0  800ms  benih 490173"},
        {40, &texts::indonesian, " 1/10  bnd 0  tkr 0  800ms  benih 490173"},
        {60, &texts::english, " 1/10  cmp 0  swp 0  800ms  seed 490173"},
    };
    for (const case_t& c : cases) {
        viewer::session timed = with_delay(small_run(), 800);
        timed.words = &c.lang->viewer;
        timed.chosen_seed = 490173;
        const viewer::frame f = viewer::view(viewer::first_model(timed, {.rows = 25}), {c.cols, 25});
        EXPECT_EQ(trimmed(row_bytes(f, 24, 1, c.cols)), c.status) << c.cols << " columns";
    }
}

// A trace wider than the window: each row is cut at the edge with a mark,
// and panned the other edge shows one too; the key line names < and >.
TEST(viewer_view, rows_wider_than_the_window_are_cut_with_a_mark_and_pan)
{
    const auto run = test::record_run("7{Enter}1{Enter}{Enter}", texts::indonesian, 0, 80, 25,
                                      {tracer::data_kind::given, {-2147483648, 2147483647, -5, 1000, 7, 12, 0}, 0});
    ASSERT_GT(run.session.widest_row, 79) << "the table's rows wrapped on the normal screen";
    viewer::model m = viewer::first_model(run.session, {.cols = 80, .rows = 25});
    m = viewer::update(m, end);
    m = viewer::update(m, left);
    m = viewer::update(m, left);  // the last pass's after-swap table
    const auto rows = [&](const viewer::frame& f) {
        std::vector<std::string> out;
        for (int row = 1; row <= 25; ++row) out.push_back(row_bytes(f, row, 1, 80));
        return out;
    };
    const auto border = [](const std::string& row) { return row.find("+---") != std::string::npos; };
    const viewer::frame f = viewer::view(m, {80, 25});
    int cut = 0;
    for (const auto& row : rows(f)) {
        if (border(row)) {
            EXPECT_EQ(row.back(), '\xAF') << row;
            EXPECT_EQ(row.substr(1, 11), "          +") << "not panned: the row's start";
            ++cut;
        }
    }
    EXPECT_GT(cut, 0);
    EXPECT_NE(trimmed(row_bytes(f, 25, 1, 80)).find("</> geser"), std::string::npos);
    const viewer::frame panned = viewer::view(viewer::update(m, character('>')), {80, 25});
    for (const auto& row : rows(panned)) {
        if (border(row)) {
            EXPECT_EQ(row[1], '\xAE') << row;
            EXPECT_NE(row.back(), '\xAF') << "half a window on, the rest of the row shows: " << row;
        }
    }
}

// Leaving at any step, by any key, leaves the window and the rows that
// scrolled away as a run without the viewer leaves them.
TEST(viewer, leaving_leaves_the_screen_of_a_plain_run)
{
    struct case_t {
        const char* name;
        const char* viewer_keys;
        const char* final_keys;
    };
    const case_t cases[] = {
        {"q at the first step", "q", "{Enter}"},
        {"Esc in the middle", "{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Right}{Esc}", "{Enter}"},
        {"q at the last step", "{End}q", "{Enter}"},
        {"scrolled back, then q", "{End}{PgUp}{PgUp}q", "{Enter}"},
        {"the keys run out", "{Right}{Right}", ""},
    };
    for (const case_t& c : cases) {
        test::screen plain(80, 25);
        plain.keys(std::string("12{Enter}2{Enter}") + c.final_keys);
        const int plain_status = plain.run_dialogue();

        viewed v(80, 25);
        run_with_viewer(v, "12{Enter}2{Enter}", [&] { v.screen.keys(std::string(c.viewer_keys) + c.final_keys); });
        EXPECT_FALSE(v.screen.console.second_screen_shown()) << c.name;
        EXPECT_FALSE(v.screen.console.second_screen_frames().empty()) << c.name << ": the viewer was shown";
        EXPECT_EQ(v.status, plain_status) << c.name;
        EXPECT_EQ(v.screen.console.transcript(), plain.console.transcript()) << c.name;
        EXPECT_EQ(v.screen.console.cursor_col(), plain.console.cursor_col()) << c.name;
        EXPECT_EQ(v.screen.console.cursor_row(), plain.console.cursor_row()) << c.name;
        EXPECT_EQ(v.screen.console.keys_left(), 0u) << c.name;
    }
}

// -1: no time limit; 't': a limit.
std::string waits_of(const std::vector<int>& waits)
{
    std::string out;
    for (const int w : waits) {
        out.push_back(w < 0 ? '-' : 't');
    }
    return out;
}

TEST(viewer, waits_with_no_limit_while_paused_and_one_timer_a_step_while_playing)
{
    struct case_t {
        const char* name;
        int delay_ms;
        const char* keys;
        const char* waits;
    };
    const case_t cases[] = {
        {"stepping by hand", 0, "{Right}{Right}{Left}q", "----"},
        {"playing to the end", 300, "", "ttttttttt-"},
        {"paused at once", 300, " ", "t-"},
        {"paused, then played to the end", 300, "  ", "t-ttttttttt-"},
        {"End while playing", 300, "{End}", "t-"},
        {"a key that changes nothing keeps the step's timer", 300, "{Left}{PgUp}", "ttttttttttt-"},
    };
    for (const case_t& c : cases) {
        viewed v(80, 25);
        run_with_viewer(
            v, "3{Enter}1{Enter}", [&] { v.screen.keys(c.keys); }, c.delay_ms);
        EXPECT_EQ(waits_of(v.screen.console.key_waits()), c.waits) << c.name;
        for (const int w : v.screen.console.key_waits()) {
            EXPECT_LE(w, c.delay_ms) << c.name << ": no wait longer than a step";
        }
    }
}

TEST(viewer, a_resize_redraws_at_once_and_reaches_the_layer)
{
    viewed v(80, 25);
    run_with_viewer(v, "3{Enter}1{Enter}", [&] {
        v.screen.keys("{Right}");
        v.screen.console.push_resize(120, 30);
        v.screen.keys("{Right}");
        v.screen.console.push_resize(30, 8);
        v.screen.keys("{Right}");
        v.screen.console.push_resize(120, 30);
        v.screen.keys("q");
    });
    ASSERT_EQ(v.status, 0);
    EXPECT_EQ(console::window_width(), 120);
    EXPECT_EQ(console::window_height(), 30);
    viewer::model m = viewer::first_model(small_run(), {.rows = 25});
    m = viewer::update(m, right);
    const views wanted{viewer::view(m, {120, 30}), viewer::view(viewer::update(m, right), {120, 30}),
                       viewer::view(viewer::update(m, right), {30, 8}), viewer::view(after(m, {right, right}), {30, 8}),
                       viewer::view(after(m, {right, right}), {120, 30})};
    const auto& drawn = v.screen.console.second_screen_frames();
    ASSERT_EQ(drawn.size(), 7u);
    for (std::size_t j = 0; j < wanted.size(); ++j) {
        EXPECT_EQ(drawn[j + 2], wanted[j]) << "frame " << j + 2;
    }
}

// What the recording console keeps: the rows as the window and its
// scrollback show them, and nothing of what the viewer draws.
TEST(viewer, the_record_holds_the_rows_that_scrolled_away)
{
    test::screen plain(80, 25);
    plain.keys("12{Enter}4{Enter}{Enter}");
    ASSERT_EQ(plain.run_dialogue(), 0);
    const auto run = test::record_run("12{Enter}4{Enter}{Enter}");
    std::vector<std::string> recorded;
    for (const auto& row : run.session.rows) {
        recorded.push_back(test::bytes_of(row));
        recorded.back().erase(recorded.back().find_last_not_of(' ') + 1);
    }
    while (!recorded.empty() && recorded.back().empty()) {
        recorded.pop_back();
    }
    EXPECT_EQ(recorded, plain.lines());
}

}  // namespace

namespace {

std::vector<std::string> rows_of(const viewer::frame& f)
{
    std::vector<std::string> rows;
    for (const auto& r : f) rows.push_back(trimmed(test::bytes_of(r)));
    return rows;
}

// ? shows the help in the run's language over the viewer and over practice
// mode (a question open too), the timer waits, and the next key goes back
// to the same step, asked the same, doing nothing else.
TEST(help_screen, opens_with_a_question_mark_and_any_key_goes_back)
{
    for (const texts::language* words : {&texts::indonesian, &texts::english}) {
        SCOPED_TRACE(std::string(words->code));
        const auto run = test::record_run("3{Enter}1{Enter}{Enter}", *words, 500);
        const texts::viewer_words& w = words->viewer;
        const auto is_help = [&](const viewer::frame& f, std::span<const texts::text> mode_keys) {
            const auto rows = rows_of(f);
            EXPECT_EQ(rows[0], " " + std::string(w.help_title));
            EXPECT_EQ(rows.back(), " " + std::string(w.help_back));
            EXPECT_EQ(f.back()[1].attr, viewer::colour::status);
            std::size_t r = 2;
            for (const auto& k : mode_keys) EXPECT_EQ(rows[r++], "  " + std::string(k));
            for (const auto& k : w.help_keys) EXPECT_EQ(rows[r++], "  " + std::string(k));
            ++r;
            for (std::size_t j = 0; j < w.help_marks.size(); ++j, ++r) {
                EXPECT_NE(rows[r].find(std::string(w.help_marks[j])), std::string::npos) << rows[r];
            }
            // The samples: D[k] white on blue over ^, D[imax] and the swap's
            // cells selected over = and *, the sorted part red, the cell
            // imax left plain over -.
            const std::size_t marks = 2 + mode_keys.size() + w.help_keys.size() + 1;
            const std::uint8_t attrs[] = {0x1F, 0x07, 0x07, 0x47, 0x70};
            const char* under[] = {"^^^^", "====", "****", "    ", "----"};
            for (std::size_t j = 0; j < 5; ++j) {
                EXPECT_EQ(f[marks + j][3].attr, attrs[j]) << "sample " << j;
                EXPECT_EQ(row_bytes(f, static_cast<int>(marks + j + 1), 8, 11), under[j]) << "sample " << j;
            }
        };

        viewer::model m = viewer::first_model(run.session, {.rows = 25});
        m = viewer::update(m, right);
        const viewer::frame before = viewer::view(m, {80, 25});
        m = viewer::update(m, character('?'));
        is_help(viewer::view(m, {80, 25}), {});
        EXPECT_EQ(viewer::tick(m).current, 1) << "the steps wait while the help shows";
        m = viewer::update(m, character('n'));
        EXPECT_EQ(m.current, 1) << "the key that puts the help away does nothing else";
        EXPECT_TRUE(viewer::view(m, {80, 25}) == before);

        const quiz::paper p = quiz::paper_of(run.session);
        quiz::model q = quiz::first_model(run.session, p, words->practice, {.rows = 25});
        q = quiz::update(q, right);
        ASSERT_NE(quiz::asked_now(q), nullptr);
        const viewer::frame asked = quiz::view(q, {80, 25});
        q = quiz::update(q, character('?'));
        is_help(quiz::view(q, {80, 25}), words->practice.help_keys);
        q = quiz::update(q, character('t'));
        ASSERT_NE(quiz::asked_now(q), nullptr) << "t put the help away and answered nothing";
        EXPECT_TRUE(quiz::view(q, {80, 25}) == asked);
        EXPECT_EQ(quiz::score_of(q).answered, 0);
    }
}

// At 120 columns the pane's last row is the legend: each mark in its
// colour, then its word.
TEST(help_screen, the_pane_carries_a_legend)
{
    const auto run = test::record_run("3{Enter}1{Enter}{Enter}", texts::english);
    viewer::model m = viewer::first_model(run.session, {.cols = 130, .rows = 30});
    const viewer::frame f = viewer::view(m, {130, 30});
    EXPECT_EQ(trimmed(row_bytes(f, 28, 84, 130)), "^ D[k]  = D[imax]  * swap    sorted  ? help");
    EXPECT_EQ(attr_at(f, 84, 28), 0x1F);
    EXPECT_EQ(attr_at(f, 92, 28), 0x07);
    EXPECT_EQ(attr_at(f, 103, 28), 0x07);
    EXPECT_EQ(attr_at(f, 111, 28), 0x47);
    // At 120 the help's word no longer fits, and is left out whole.
    m = viewer::resize(m, {120, 30});
    EXPECT_EQ(trimmed(row_bytes(viewer::view(m, {120, 30}), 28, 84, 120)), "^ D[k]  = D[imax]  * swap    sorted");
}

}  // namespace
