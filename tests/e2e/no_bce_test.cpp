// The real program inside GNU screen, which keeps no background-colour erase
// unless told to: every cell of the window and of the scrollback stands in
// the window's colours all the same, and the selected and sorted cells as
// everywhere. Screen runs with Debian's settings, and draws on the emulator's
// own screen so that the rows it scrolls out reach the scrollback.
#include "screen_checks.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace e2e {
namespace {

class inside_screen : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_ = find_on_path("screen");
        if (screen_.empty()) GTEST_SKIP() << "GNU screen is not installed";
        const char* tmp = std::getenv("TMPDIR");
        folder_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/seltrace-screen-XXXXXX";
        ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
        // Screen wants its socket folder private.
        ASSERT_EQ(::mkdir((folder_ + "/sockets").c_str(), 0700), 0);
        std::ofstream(folder_ + "/screenrc") << "startup_message off\ntermcapinfo xterm* ti@:te@\n";
        session_ = "seltrace-test-" + std::to_string(::getpid());
    }

    void TearDown() override
    {
        if (folder_.empty()) return;
        // A session left by a failed test goes, with the program in it.
        std::string quit = "SCREENDIR='" + folder_ + "/sockets' '" + screen_ + "' -S " + session_ +
                           " -X quit >/dev/null 2>&1; rm -rf '" + folder_ + "'";
        (void)!std::system(quit.c_str());
    }

    // Runs a count-12 dialogue with the choice inside screen up to the final
    // wait; the rows of the scrollback and the window.
    std::vector<cell_row> run_to_final_wait(pty_terminal& term, int choice, std::vector<std::string> environment)
    {
        environment.push_back("SCREENDIR=" + folder_ + "/sockets");
        launch_options o;
        o.environment = environment;
        term.start({screen_, "-c", folder_ + "/screenrc", "-S", session_, "-q", SELTRACE_PATH}, o);
        const run_entries entries{"12", 12, std::to_string(choice), choice};
        EXPECT_TRUE(type_entries(term, "12\r", entries.choice_echo + "\r"));
        EXPECT_TRUE(wait_for_final_wait(term, expected_run(entries))) << term.dump();
        return scrollback_and_window(term);
    }

    std::string screen_;
    std::string folder_;
    std::string session_;
};

TEST_F(inside_screen, whole_run_in_the_window_colours_scrollback_included)
{
    pty_terminal term(30, 80);
    const auto rows = run_to_final_wait(term, 1, {});
    // The rows of the run, then blanks down to the window's bottom.
    auto expected = expected_run({"12", 12, "1", 1});
    ASSERT_LE(expected.size(), rows.size()) << term.dump();
    expected.resize(rows.size());
    EXPECT_TRUE(rows_match(rows, expected));
    term.type("\r");
    EXPECT_TRUE(term.wait_for_exit()) << term.dump();
}

// Told that the terminal erases in the background, the program leaves the
// filling to screen, which fills in its own default colours.
TEST_F(inside_screen, forced_background_erase_leaves_cells_to_screen)
{
    pty_terminal term(30, 80);
    const auto rows = run_to_final_wait(term, 1, {"SELTRACE_BCE=1"});
    std::size_t in_default_colours = 0;
    for (const auto& row : rows)
        for (const auto& c : row)
            if (c.bg == colour::default_colour()) ++in_default_colours;
    EXPECT_GT(in_default_colours, rows.size() * 80 / 4);
    term.type("\r");
    EXPECT_TRUE(term.wait_for_exit()) << term.dump();
}

}  // namespace
}  // namespace e2e
