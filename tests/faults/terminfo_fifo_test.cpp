// A FIFO where the terminal's terminfo entry should be: start-up does not
// wait for a writer, and the dialogue begins.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace faults {
namespace {

TEST(terminfo, a_fifo_as_the_entry_does_not_hold_start_up)
{
    std::string folder = (std::filesystem::temp_directory_path() / "seltrace-terminfo-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    std::filesystem::create_directories(folder + "/x");
    ASSERT_EQ(::mkfifo((folder + "/x/xterm").c_str(), 0600), 0);
    fault_terminal term(25, 80);
    e2e::launch_options o;
    o.environment = {"TERMINFO=" + folder};
    term.start(e2e::seltrace_argv(), o);
    EXPECT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type("\x03");
    EXPECT_TRUE(term.wait_for_exit());
    EXPECT_TRUE(terminal_left_as_found(term)) << term.dump();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace faults
