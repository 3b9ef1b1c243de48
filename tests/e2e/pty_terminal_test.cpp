// The harness itself, on small programs whose output is known: bytes in,
// cells out, as the emulator's own tests do it.
#include "pty_terminal.h"

#include <gtest/gtest.h>

#include <csignal>

namespace e2e {
namespace {

TEST(pty_terminal, colours_and_box_glyphs_reach_the_cells)
{
    pty_terminal term(3, 10);
    // printf itself turns each octal escape into a byte, so the emulator receives real ESC
    // sequences. Codes 30-37 set foreground index 0-7 and 40-47 the background: 30;47 gives 0 on
    // 7, 37;41 gives 7 on 1. The last three bytes are one character, U+2502, hence cursor column
    // 4.
    term.start({"/bin/printf", "\\033[30;47mAB\\033[0mC\\033[37;41m\\342\\224\\202"});
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0);
    EXPECT_EQ(term.row_text(0), "ABC\u2502");
    for (int col : {0, 1}) {
        EXPECT_EQ(term.cell_at(0, col).fg, colour::indexed(0));
        EXPECT_EQ(term.cell_at(0, col).bg, colour::indexed(7));
    }
    // The reset must bring back the default colour, which is a different kind from any index, even
    // one that would look the same.
    EXPECT_EQ(term.cell_at(0, 2).fg, colour::default_colour());
    EXPECT_EQ(term.cell_at(0, 2).bg, colour::default_colour());
    EXPECT_EQ(term.cell_at(0, 3).fg, colour::indexed(7));
    EXPECT_EQ(term.cell_at(0, 3).bg, colour::indexed(1));
    EXPECT_EQ(term.cursor(), (cursor_position{0, 4}));
}

// A character cut between two reads of the master must still take one cell.
TEST(pty_terminal, character_cut_between_reads_stays_whole)
{
    // U+2500 takes three bytes, at offsets 1 to 3. A cut at 1 falls just before it; cuts at 2 and
    // 3 leave one or two of its bytes for the second feed.
    for (std::size_t cut = 1; cut <= 3; ++cut) {
        pty_terminal term(2, 10);
        const std::string bytes = "a\u2500b\u2502";
        term.feed(bytes.substr(0, cut));
        term.feed(bytes.substr(cut));
        EXPECT_EQ(term.row_text(0), "a\u2500b\u2502") << "cut after byte " << cut;
        EXPECT_EQ(term.raw_output(), bytes);
    }
}

TEST(pty_terminal, rows_leaving_the_top_go_to_the_scrollback)
{
    pty_terminal term(3, 10);
    // The pty's own output processing turns each LF into CR LF.
    term.start({"/bin/printf", "1\\n2\\n3\\n4\\n5\\n"});
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    // The fifth newline moves the cursor to a sixth line, so a window of three rows has pushed out
    // 6 - 3 = 3.
    ASSERT_EQ(term.scrollback().size(), 3u) << term.dump();
    EXPECT_EQ(pty_terminal::row_text_of(term.scrollback()[0]), "1");
    EXPECT_EQ(pty_terminal::row_text_of(term.scrollback()[2]), "3");
    EXPECT_EQ(term.row_text(0), "4");
    EXPECT_EQ(term.row_text(1), "5");
    EXPECT_EQ(term.row_text(2), "");
    EXPECT_EQ(term.cursor(), (cursor_position{2, 0}));
}

TEST(pty_terminal, output_written_just_before_exit_is_not_lost)
{
    pty_terminal term(5, 80);
    // More than the pty holds at once, so the child blocks until read.
    term.start({"/bin/sh", "-c", "head -c 300000 /dev/zero | tr '\\0' x; printf END"});
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.raw_output(), std::string(300000, 'x') + "END");
    // 3750 full rows; the terminal wraps only when END comes.
    EXPECT_EQ(term.row_text(3), std::string(80, 'x'));
    EXPECT_EQ(term.row_text(4), "END");
    // 300000 / 80 = 3750 rows of x plus the END row make 3751; five stay in the window and 3746
    // leave it.
    EXPECT_EQ(term.scrollback().size(), 3750u - 4u);
}

TEST(pty_terminal, typed_keys_reach_the_program)
{
    pty_terminal term(4, 20);
    term.start({"/bin/cat"});
    term.type("abc\r");
    // The tty echoes the line, then cat writes it back.
    ASSERT_TRUE(term.wait_for_row(1, "abc")) << term.dump();
    EXPECT_EQ(term.row_text(0), "abc");
    // Ctrl-D ends the input only at the start of a line, where cat's read returns zero bytes;
    // after a partial line it would merely hand that part over.
    term.type("\x04");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0);
}

TEST(pty_terminal, piped_input_and_captured_streams)
{
    pty_terminal term(4, 20);
    launch_options o;
    o.input = input_from::pipe;
    o.output = output_to::file;
    // Each stream has its own destination: stdout the file, stderr the pipe, and only /dev/tty the
    // emulator, so row 0 holds nothing but "tty".
    term.start({"/bin/sh", "-c", "read line; printf '%s!' \"$line\"; printf oops >&2; printf tty >/dev/tty"}, o);
    term.write_input("hello\n");
    term.close_input();
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 0);
    EXPECT_EQ(term.stdout_file_text(), "hello!");
    EXPECT_EQ(term.stderr_text(), "oops");
    EXPECT_EQ(term.row_text(0), "tty");
}

TEST(pty_terminal, input_from_a_file_and_from_the_null_device)
{
    pty_terminal from_file(2, 20);
    launch_options o;
    o.input = input_from::file;
    o.input_file_bytes = "from file";
    from_file.start({"/bin/cat"}, o);
    ASSERT_TRUE(from_file.wait_for_exit()) << from_file.dump();
    EXPECT_EQ(from_file.row_text(0), "from file");

    pty_terminal from_null(2, 20);
    o.input = input_from::null_device;
    // $? is cat's status, and "n=0" at column 0 also shows that cat met end of file without
    // printing anything.
    from_null.start({"/bin/sh", "-c", "cat; printf 'n=%s' $?"}, o);
    ASSERT_TRUE(from_null.wait_for_exit()) << from_null.dump();
    EXPECT_EQ(from_null.row_text(0), "n=0");
}

struct tty_case {
    const char* name;
    bool controlling_terminal;
    int exit_code;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const tty_case& c, std::ostream* os) { *os << c.name; }

class controlling_terminal_test : public ::testing::TestWithParam<tty_case> {};

TEST_P(controlling_terminal_test, dev_tty_opens_only_with_a_controlling_terminal)
{
    pty_terminal term(2, 20);
    launch_options o;
    o.controlling_terminal = GetParam().controlling_terminal;
    o.input = input_from::null_device;
    o.output = output_to::file;
    // A failed redirection on exec ends the shell that runs it, so the parentheses confine that to
    // a subshell and the outer shell still chooses 0 or 9.
    term.start({"/bin/sh", "-c", "(exec 3<>/dev/tty) 2>/dev/null && exit 0 || exit 9"}, o);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, GetParam().exit_code);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(pty_terminal, controlling_terminal_test,
                         ::testing::Values(tty_case{"with", true, 0}, tty_case{"without", false, 9}),
                         [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(pty_terminal, death_by_signal_and_changed_modes_are_seen)
{
    pty_terminal term(2, 20);
    // $$ is the shell the harness started, so the signal ends that very process and shows up as a
    // signal, not as an exit code.
    term.start({"/bin/sh", "-c", "stty -echo; kill -INT $$"});
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_TRUE(term.status().signalled);
    EXPECT_EQ(term.status().signal, SIGINT);
    EXPECT_EQ(term.termios_before().c_lflag & ECHO, tcflag_t(ECHO));
    // Modes belong to the terminal, not to the process that set them, so the cleared ECHO can
    // still be read after the shell has died.
    EXPECT_EQ(term.termios_now().c_lflag & ECHO, tcflag_t(0));
}

TEST(pty_terminal, hidden_cursor_is_seen)
{
    pty_terminal term(2, 20);
    term.start({"/bin/printf", "\\033[?25l"});
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_FALSE(term.cursor_visible());
}

TEST(pty_terminal, output_goes_quiet)
{
    pty_terminal term(2, 20);
    // The read keeps the shell alive after its output, so the silence comes from a waiting program
    // and not from one that has ended.
    term.start({"/bin/sh", "-c", "printf ready; read x"});
    ASSERT_TRUE(term.wait_for_quiet(std::chrono::milliseconds(100))) << term.dump();
    EXPECT_EQ(term.row_text(0), "ready");
    term.type("\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
}

}  // namespace
}  // namespace e2e
