// The step viewer of seltrace.exe on the console: its own screen buffer,
// shown instead of the window's while it runs, stepped through with key
// records and left; the window's buffer afterwards holds, cell by cell,
// what a run without the viewer leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/expected_screen.h"
#include "tests/support/fixtures.h"
#include "tests/windows/console_driver.h"

namespace {

constexpr int cols = 80;
constexpr int rows = 100;
constexpr int window_rows = 25;

// The status line of the viewer, the row above the last of its window,
// begins with the step out of ten.
bool shows_step(const std::vector<std::string>& shown, const std::string& step)
{
    return static_cast<int>(shown.size()) == window_rows &&
           shown[window_rows - 2].rfind(" langkah " + step + "/10 ", 0) == 0;
}

// The current step's rows, marked in the first column (byte 16).
std::vector<std::string> marked_rows(const std::vector<std::string>& shown)
{
    std::vector<std::string> marked;
    for (const std::string& row : shown) {
        if (!row.empty() && row[0] == '\x10') {
            marked.push_back(row.substr(1));
        }
    }
    return marked;
}

void expect_same_cells(const driver::screen_buffer& got, const driver::screen_buffer& want)
{
    for (int row = 1; row <= rows; ++row) {
        const auto a = got.row_cells(row);
        const auto b = want.row_cells(row);
        for (int col = 0; col < cols; ++col) {
            const auto k = static_cast<std::size_t>(col);
            if (a[k].Char.UnicodeChar != b[k].Char.UnicodeChar || a[k].Attributes != b[k].Attributes) {
                ADD_FAILURE() << "row " << row << " column " << col + 1 << " differs from the run without the viewer:\n"
                              << "  with it:    \"" << got.row_text(row) << "\"\n"
                              << "  without it: \"" << want.row_text(row) << "\"";
                break;
            }
        }
    }
}

TEST(viewer, steps_on_a_buffer_of_its_own_and_leaves_the_window_as_a_plain_run)
{
    driver::screen_buffer plain(cols, rows, 0x1E);
    plain.make_active();
    plain.show_window(cols, window_rows);
    const auto plain_run = driver::run_program({plain.handle()}, driver::keys().type("3\r1\r\r"));
    ASSERT_TRUE(plain_run.in_time);

    driver::screen_buffer b(cols, rows, 0x1E);
    b.make_active();
    b.show_window(cols, window_rows);
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::vector<std::string> last;
    bool left = false;
    driver::launch how{b.handle()};
    how.arguments = "--step";
    const auto run = driver::run_program(how, driver::keys().type("3\r1\r"), [&] {
        if (!driver::wait_for_shown([&](const auto& s) { return shows_step(s, "1"); })) {
            return;
        }
        first = driver::shown_rows();
        driver::send(driver::keys().tap(VK_RIGHT, 0x4D, ENHANCED_KEY));
        if (!driver::wait_for_shown([&](const auto& s) { return shows_step(s, "2"); })) {
            return;
        }
        second = driver::shown_rows();
        driver::send(driver::keys().tap(VK_END, 0x4F, ENHANCED_KEY));
        if (!driver::wait_for_shown([&](const auto& s) { return shows_step(s, "10"); })) {
            return;
        }
        last = driver::shown_rows();
        driver::send(driver::keys().type("q"));
        left = driver::wait_for_shown(
            [&](const auto& s) { return static_cast<int>(s.size()) == rows && s[3] == fixtures::count_row("3"); });
        driver::send(driver::keys().enter());
    });
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 0u);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(marked_rows(first), (std::vector<std::string>{
                                      " == Perulangan ke i = 3", "", " :: imax = i ==> imax = 3 { inisialisasi imax }",
                                      "", " :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = 2 turun sampai i = 1",
                                      " :: Periksa : Untuk k=2 turun sampai k=1 --> D[k] > D[imax] ?",
                                      "    ==> { Bila True : imax = k }"}));
    EXPECT_EQ(marked_rows(second), (std::vector<std::string>{"    ==> k=2  ==> TRUE  ==> imax = 2"}));
    ASSERT_FALSE(second.empty());
    // Above the counters: the step's code and words, then 70 50 6 with the
    // compared D[k] (cell 2) and the D[imax] imax has just left (cell 3)
    // marked on a row of their own, k and imax under cell 2 and i a row
    // lower under cell 3.
    EXPECT_EQ(second[window_rows - 2], " langkah 2/10  perbandingan 1  tukar 0");
    EXPECT_EQ(second[window_rows - 7], "  jika D[k] > D[imax] maka imax = k   D[2] = 50 > D[3] = 6 ?  TRUE");
    EXPECT_EQ(second[window_rows - 6], " D = | 70 | 50 |  6 |");
    EXPECT_EQ(second[window_rows - 5], "           ^^^^ ----");
    EXPECT_EQ(second[window_rows - 4], "          k,imax");
    EXPECT_EQ(second[window_rows - 3], "                 i");
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last[window_rows - 2], " langkah 10/10  perbandingan 3  tukar 1");
    EXPECT_EQ(marked_rows(last).front(), " Hasil Pengurutan dengan MAXIMUM-SELECTION (Ascending):");
    EXPECT_TRUE(left) << "the window's own buffer is shown again";
    expect_same_cells(b, plain);
    EXPECT_EQ(b.cursor().X, plain.cursor().X);
    EXPECT_EQ(b.cursor().Y, plain.cursor().Y);
    EXPECT_EQ(b.attr(), 0x1E) << "the console's own attribute is unchanged";
}

// The model's window as the console holds it: code page 437 bytes, each
// row without its trailing blanks.
std::vector<std::string> cp437_rows(const std::vector<e2e::expected_line>& lines)
{
    std::vector<std::string> texts;
    for (const auto& line : lines) {
        std::string text;
        for (const auto& c : line) {
            text += driver::cp437_byte_of(c.ch);
        }
        text.erase(text.find_last_not_of(' ') + 1);
        texts.push_back(text);
    }
    return texts;
}

struct page_key {
    const char* name;
    WORD vk;
    WORD scan;
    std::size_t step;  // from 0, after the key
    int pages_back;
};

// Page Up and Page Down scroll the trace's rows by more than half their
// height: every row the scroll brings in is drawn, none keeps old text.
TEST(viewer, pages_up_and_down_show_the_models_frames)
{
    const e2e::run_entries entries{"12", 12, "1", 1};
    // clang-format off
    const page_key presses[] = {
        {"Right", VK_RIGHT, 0x4D, 1, 0}, {"Right", VK_RIGHT, 0x4D, 2, 0}, {"Page Up", VK_PRIOR, 0x49, 2, 1},
        {"Page Down", VK_NEXT, 0x51, 2, 0}, {"End", VK_END, 0x4F, 99, 0}, {"Page Up", VK_PRIOR, 0x49, 99, 1},
        {"Page Up", VK_PRIOR, 0x49, 99, 2}, {"Page Up", VK_PRIOR, 0x49, 99, 3}, {"Page Down", VK_NEXT, 0x51, 99, 2},
        {"Page Down", VK_NEXT, 0x51, 99, 1}, {"Page Down", VK_NEXT, 0x51, 99, 0},
    };
    // clang-format on
    driver::screen_buffer b(cols, rows, 0x1E);
    b.make_active();
    b.show_window(cols, window_rows);
    std::vector<std::string> failures;
    std::vector<std::wstring> wide;
    driver::launch how{b.handle()};
    how.arguments = "--step -n 12 -c 1";
    const auto shows = [](const std::vector<std::string>& want) {
        return driver::wait_for_shown([&](const auto& s) { return s == want; });
    };
    const auto run = driver::run_program(how, driver::keys(), [&] {
        if (!shows(cp437_rows(e2e::expected_viewer(entries, 0, cols, window_rows)))) {
            failures.push_back("the first step");
            return;
        }
        wide = driver::shown_wide_rows();
        for (const page_key& p : presses) {
            driver::send(driver::keys().tap(p.vk, p.scan, ENHANCED_KEY));
            const auto want = cp437_rows(e2e::expected_viewer(entries, p.step, cols, window_rows,
                                                              e2e::viewer_keys::stepping, 0, 0, p.pages_back));
            if (!shows(want)) {
                std::string why = std::string(p.name) + " to step " + std::to_string(p.step + 1) + ", " +
                                  std::to_string(p.pages_back) + " pages back:";
                const auto got = driver::shown_rows();
                for (std::size_t r = 0; r < want.size() && r < got.size(); ++r) {
                    if (got[r] != want[r]) {
                        why += "\n  row " + std::to_string(r + 1) + " \"" + got[r] + "\", expected \"" + want[r] + "\"";
                    }
                }
                failures.push_back(why);
                break;
            }
        }
        driver::send(driver::keys().type("q"));
        driver::wait_for_shown([&](const auto& s) { return static_cast<int>(s.size()) == rows; });
        driver::send(driver::keys().enter());
    });
    ASSERT_TRUE(run.in_time);
    EXPECT_EQ(run.status, 0u);
    for (const std::string& f : failures) {
        ADD_FAILURE() << f;
    }
    // The marker and the arrow of the key line are those characters, not
    // the control bytes of their code page 437 places.
    ASSERT_EQ(wide.size(), static_cast<std::size_t>(window_rows));
    EXPECT_EQ(wide[12][0], L'\u25BA') << "the marker of the first step's rows";
    EXPECT_NE(wide[window_rows - 1].find(L"\u2190/p"), std::wstring::npos) << "the key line's left arrow";
}

}  // namespace
