// Every way a run can end, and every way it can be stopped: the terminal is
// left as it was found each time: the same modes, field by field, the
// cursor visible, and text written after the program in the terminal's own
// colours.
#include "fault_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <termios.h>

#include <csignal>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace faults {
namespace {

using e2e::expected_run;
using e2e::launch_options;
using e2e::run_entries;

struct way_out {
    const char* name;
    int rows;
    int cols;
    launch_options options;
    // Under the job shell, so that the program can be stopped.
    bool as_job;
    // Drives the program up to the point where it must end.
    std::function<::testing::AssertionResult(fault_terminal&)> drive;
    expected_end end;
    std::vector<std::string> args = {};
};

void PrintTo(const way_out& c, std::ostream* os) { *os << c.name; }

launch_options no_terminal_at_all()
{
    launch_options o;
    o.controlling_terminal = false;
    o.input = e2e::input_from::null_device;
    o.output = e2e::output_to::file;
    return o;
}

launch_options output_to_a_file()
{
    launch_options o;
    o.output = e2e::output_to::file;
    return o;
}

// The pipe stays open and empty: the program waits at the count prompt.
launch_options keys_from_a_pipe()
{
    launch_options o;
    o.input = e2e::input_from::pipe;
    return o;
}

::testing::AssertionResult whole_run(fault_terminal& term)
{
    const run_entries entries{"3", 3, "1", 1};
    auto ok = e2e::type_entries(term, "3\r", "1\r");
    if (!ok) return ok;
    const auto rows = expected_run(entries);
    if (!e2e::wait_for_final_wait(term, rows)) return ::testing::AssertionFailure() << "no final wait\n" << term.dump();
    term.type("\r");
    if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "no end after the final Enter\n" << term.dump();
    return e2e::window_matches(term, e2e::rows_after_final_enter(rows));
}

::testing::AssertionResult invalid_count(fault_terminal& term)
{
    if (!term.wait_for_text(fixtures::count_row())) return ::testing::AssertionFailure() << term.dump();
    term.type("12abc\r");
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult startup_message_only(fault_terminal& term)
{
    if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "no end";
    if (term.stderr_text() != "No way to get the console handle\r\n")
        return ::testing::AssertionFailure() << "standard error holds \"" << term.stderr_text() << "\"";
    if (!term.raw_output().empty())
        return ::testing::AssertionFailure() << "the terminal got \"" << term.raw_output() << "\"";
    return ::testing::AssertionSuccess();
}

// Ctrl+C and other keys: typed with a line half entered.
std::function<::testing::AssertionResult(fault_terminal&)> key_at_choice_prompt(std::string key)
{
    return [key](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, "3\r", "2");
        if (!ok) return ok;
        if (!term.wait_for_row(fixtures::choice_prompt_row, fixtures::choice_row("2")))
            return ::testing::AssertionFailure() << term.dump();
        term.type(key);
        return ::testing::AssertionSuccess();
    };
}

std::function<::testing::AssertionResult(fault_terminal&)> key_at_count_prompt(std::string key)
{
    return [key](fault_terminal& term) -> ::testing::AssertionResult {
        if (!term.wait_for_text(fixtures::count_row())) return ::testing::AssertionFailure() << term.dump();
        term.type(key);
        return ::testing::AssertionSuccess();
    };
}

std::function<::testing::AssertionResult(fault_terminal&)> signal_at_count_prompt(int sig)
{
    return [sig](fault_terminal& term) -> ::testing::AssertionResult {
        if (!term.wait_for_text(fixtures::count_row())) return ::testing::AssertionFailure() << term.dump();
        term.send_signal(sig);
        return ::testing::AssertionSuccess();
    };
}

std::function<::testing::AssertionResult(fault_terminal&)> signal_at_choice_prompt(int sig)
{
    return [sig](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, "3\r", "");
        if (!ok) return ok;
        term.send_signal(sig);
        return ::testing::AssertionSuccess();
    };
}

// The program is blocked in write() in the middle of the trace when the key
// comes or the signal is sent; the output is read again afterwards.
std::function<::testing::AssertionResult(fault_terminal&)> key_while_blocked(std::string key)
{
    return [key](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = block_in_the_trace(term, "4\r");
        if (!ok) return ok;
        term.type(key);
        return ::testing::AssertionSuccess();
    };
}

std::function<::testing::AssertionResult(fault_terminal&)> signal_while_blocked(int sig)
{
    return [sig](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = block_in_the_trace(term, "4\r");
        if (!ok) return ok;
        term.send_signal(sig);
        return ::testing::AssertionSuccess();
    };
}

// While stopped, the terminal belongs to the shell: its modes as they were
// before the start, the cursor visible, and what the shell writes stands in
// its own colours. The shell writes `lead` and a '#'.
::testing::AssertionResult stopped_terminal_is_the_shells(fault_terminal& term, const std::string& lead)
{
    if (!term.wait_for_state('T')) return ::testing::AssertionFailure() << "the program never stopped";
    auto modes = same_modes(term.termios_before(), term.termios_now());
    if (!modes) return ::testing::AssertionFailure() << "while stopped: " << modes.message();
    auto colours = later_text_in_default_colours(term, lead);
    if (!colours) return ::testing::AssertionFailure() << "while stopped: " << colours.message() << "\n" << term.dump();
    if (!term.cursor_visible()) return ::testing::AssertionFailure() << "while stopped, the cursor is hidden";
    return ::testing::AssertionSuccess();
}

// Continued at the count prompt, the run goes on to its normal end with
// the screen as the rules give it: the shell's '#' stood where the count's
// echo now stands.
::testing::AssertionResult run_goes_on_at_prompt(fault_terminal& term)
{
    term.type("3\r1\r");
    const auto rows = expected_run({"3", 3, "1", 1});
    if (!e2e::wait_for_final_wait(term, rows)) return ::testing::AssertionFailure() << "no final wait\n" << term.dump();
    term.type("\r");
    if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "no end after the final Enter\n" << term.dump();
    return e2e::window_matches(term, e2e::rows_after_final_enter(rows));
}

// Stopped at the count prompt by a stop signal it catches (from outside:
// Ctrl+Z is a plain key there), continued.
std::function<::testing::AssertionResult(fault_terminal&)> stop_and_continue_at_prompt(int sig)
{
    return [sig](fault_terminal& term) -> ::testing::AssertionResult {
        if (!term.wait_for_text(fixtures::count_row()) || !term.wait_for_raw_mode())
            return ::testing::AssertionFailure() << term.dump();
        term.send_signal(sig);
        auto stopped = stopped_terminal_is_the_shells(term, "");
        if (!stopped) return stopped;
        term.send_signal(SIGCONT);
        if (!term.wait_for_raw_mode()) return ::testing::AssertionFailure() << "raw mode did not come back";
        return run_goes_on_at_prompt(term);
    };
}

// SIGSTOP, which no program sees coming: the shell takes the terminal back
// with its own modes and writes `shell_text` there, the window may take
// another size meanwhile, and on SIGCONT the program's own modes must come
// back, exactly as they were.
::testing::AssertionResult stopped_from_outside(fault_terminal& term, const std::string& shell_text, int cols = 0,
                                                int rows = 0)
{
    const termios own = term.termios_now();
    term.send_signal(SIGSTOP);
    if (!term.wait_for_state('T')) return ::testing::AssertionFailure() << "the program never stopped";
    if (::tcsetattr(term.slave_fd(), TCSANOW, &term.termios_before()) != 0)
        return ::testing::AssertionFailure() << "the shell's modes could not be set";
    if (!term.write_from_slave(shell_text)) return ::testing::AssertionFailure() << "the shell's text never arrived";
    if (cols > 0) term.resize(rows, cols);
    term.send_signal(SIGCONT);
    if (!term.wait_until([&] { return static_cast<bool>(same_modes(own, term.termios_now())); }))
        return ::testing::AssertionFailure() << "continued: " << same_modes(own, term.termios_now()).message();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult sigstop_and_continue_at_prompt(fault_terminal& term)
{
    if (!term.wait_for_text(fixtures::count_row()) || !term.wait_for_raw_mode())
        return ::testing::AssertionFailure() << term.dump();
    auto ok = stopped_from_outside(term, "#");
    if (!ok) return ok;
    return run_goes_on_at_prompt(term);
}

// Stopped while blocked in the middle of the trace; continued, it finishes
// the trace and ends at the final Enter typed ahead.
::testing::AssertionResult stop_and_continue_while_blocked(fault_terminal& term)
{
    auto ok = block_in_the_trace(term, "4\r\r");
    if (!ok) return ok;
    term.send_signal(SIGTSTP);
    auto stopped = stopped_terminal_is_the_shells(term, "\r\n");
    if (!stopped) return stopped;
    term.send_signal(SIGCONT);
    return ::testing::AssertionSuccess();
}

// ---- the step viewer: a count-3 run in an 80x25 window, --step ----------

const run_entries viewed{"3", 3, "1", 1};
const std::string right = "\x1b[C";

// The viewer shows the step that `keys` lead to.
::testing::AssertionResult viewer_at(fault_terminal& term, const std::string& keys, std::size_t step)
{
    term.type(keys);
    const auto want = e2e::expected_viewer(viewed, step, term.cols(), term.rows());
    if (term.wait_until([&] { return static_cast<bool>(e2e::window_matches(term, want)); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the viewer does not show step " << step + 1 << ": "
                                         << e2e::window_matches(term, want).message();
}

// The normal screen is back as the final wait left it.
::testing::AssertionResult normal_screen_at_final_wait(fault_terminal& term)
{
    if (term.alternate_screen()) return ::testing::AssertionFailure() << "the alternate screen is still shown";
    auto rows = rows_in_window(expected_run(viewed), term.cols(), term.rows());
    rows.emplace_back();
    return history_matches(term, rows);
}

// The viewer left by a key; then the final Enter, and the scrollback and
// window hold what a run without the viewer leaves.
::testing::AssertionResult leave_and_end(fault_terminal& term, const std::string& leave)
{
    term.type(leave);
    if (!e2e::wait_for_final_wait(term, expected_run(viewed)))
        return ::testing::AssertionFailure() << "no final wait after the viewer\n" << term.dump();
    auto ok = normal_screen_at_final_wait(term);
    if (!ok) return ok;
    term.type("\r");
    if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "no end after the final Enter";
    return history_matches(term, rows_of_whole_run(viewed, term.cols(), term.rows()));
}

std::function<::testing::AssertionResult(fault_terminal&)> leave_viewer(std::string keys, std::size_t step,
                                                                        std::string leave)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, "3\r", "1\r");
        if (ok) ok = viewer_at(term, keys, step);
        if (!ok) return ok;
        return leave_and_end(term, leave);
    };
}

// Ended by a key or a signal while the viewer shows a middle step.
std::function<::testing::AssertionResult(fault_terminal&)> end_in_viewer(std::function<void(fault_terminal&)> end)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, "3\r", "1\r");
        if (ok) ok = viewer_at(term, right + right + right, 3);
        if (!ok) return ok;
        end(term);
        if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "the program did not end";
        return normal_screen_at_final_wait(term);
    };
}

std::function<void(fault_terminal&)> typing(std::string key)
{
    return [key](fault_terminal& term) { term.type(key); };
}

std::function<void(fault_terminal&)> signalling(int sig)
{
    return [sig](fault_terminal& term) { term.send_signal(sig); };
}

// Stopped in the viewer, the shell has the normal screen and the modes it
// had; continued, the viewer is drawn again and the run goes on to its end.
::testing::AssertionResult stop_and_continue_in_viewer(fault_terminal& term)
{
    auto ok = e2e::type_entries(term, "3\r", "1\r");
    if (ok) ok = viewer_at(term, right, 1);
    if (!ok) return ok;
    term.send_signal(SIGTSTP);
    if (!term.wait_for_state('T')) return ::testing::AssertionFailure() << "the program never stopped";
    if (!term.wait_until([&] { return !term.alternate_screen(); }))
        return ::testing::AssertionFailure() << "while stopped, the alternate screen is shown";
    auto modes = same_modes(term.termios_before(), term.termios_now());
    if (!modes) return ::testing::AssertionFailure() << "while stopped: " << modes.message();
    if (!term.cursor_visible()) return ::testing::AssertionFailure() << "while stopped, the cursor is hidden";
    ok = normal_screen_at_final_wait(term);
    if (!ok) return ::testing::AssertionFailure() << "while stopped: " << ok.message();
    term.send_signal(SIGCONT);
    if (!term.wait_for_raw_mode()) return ::testing::AssertionFailure() << "raw mode did not come back";
    ok = viewer_at(term, "", 1);
    if (!ok) return ::testing::AssertionFailure() << "continued: " << ok.message();
    ok = viewer_at(term, right, 2);
    if (!ok) return ok;
    return leave_and_end(term, "q");
}

// Stopped by SIGSTOP in the viewer while the shell writes over its screen
// and shows the cursor, perhaps resized meanwhile: continued, the viewer is
// drawn again whole, at the window's size then, with the cursor hidden.
std::function<::testing::AssertionResult(fault_terminal&)> sigstop_in_viewer(int cols, int rows)
{
    return [=](fault_terminal& term) -> ::testing::AssertionResult {
        auto ok = e2e::type_entries(term, "3\r", "1\r");
        if (ok) ok = viewer_at(term, right, 1);
        if (!ok) return ok;
        const bool resized = cols != term.cols() || rows != term.rows();
        ok = stopped_from_outside(term, "\x1b[?25h\x1b[H\x1b[2J[1]+  Stopped\r\n$ ", resized ? cols : 0, rows);
        if (!ok) return ok;
        ok = viewer_at(term, "", 1);
        if (!ok) return ::testing::AssertionFailure() << "continued: " << ok.message();
        if (term.cursor_visible()) return ::testing::AssertionFailure() << "continued, the cursor is shown";
        ok = viewer_at(term, right, 2);
        if (!ok || !resized) return ok ? leave_and_end(term, "q") : ok;
        // The normal screen took the new size too: only the end is checked.
        term.type("q\r");
        if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "no end after the viewer\n" << term.dump();
        return ::testing::AssertionSuccess();
    };
}

// Every key and signal that ends a run while the viewer is shown.
way_out in_viewer(const char* name, std::function<::testing::AssertionResult(fault_terminal&)> drive, expected_end end,
                  bool as_job = false)
{
    return way_out{name, 25, 80, {}, as_job, std::move(drive), end, {"--step"}};
}

class ways_out : public ::testing::TestWithParam<way_out> {};

TEST_P(ways_out, terminal_is_left_as_it_was_found)
{
    const auto& c = GetParam();
    fault_terminal term(c.rows, c.cols);
    auto argv = c.as_job ? seltrace_as_job() : e2e::seltrace_argv();
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    term.start(argv, c.options);
    if (c.as_job) {
        ASSERT_TRUE(term.follow_job());
    }
    try {
        ASSERT_TRUE(c.drive(term));
    } catch (const cannot_arrange& e) {
        GTEST_SKIP() << e.why;
    }
    ASSERT_TRUE(term.wait_for_exit()) << "the program did not end\n" << term.dump();
    EXPECT_TRUE(ended_as(term.status(), c.end));
    EXPECT_TRUE(terminal_left_as_found(term)) << term.dump();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, ways_out,
    ::testing::Values(
        way_out{"normal_end", 100, 80, {}, false, whole_run, expected_end::exit_with(0)},
        way_out{"invalid_entry", 40, 80, {}, false, invalid_count, expected_end::exit_with(106)},
        way_out{"no_terminal", 24, 80, no_terminal_at_all(), false, startup_message_only, expected_end::exit_with(1)},
        way_out{"ctrl_c_at_the_choice_prompt", 40, 80, {}, false, key_at_choice_prompt("\x03"),
                expected_end::killed_by(SIGINT)},
        // The dialogue goes to the terminal itself, which is put back too.
        way_out{"ctrl_c_with_standard_output_redirected", 40, 80, output_to_a_file(), false,
                key_at_choice_prompt("\x03"), expected_end::killed_by(SIGINT)},
        // The keyboard is not the program's, yet Ctrl+C still ends it.
        way_out{"ctrl_c_with_keys_from_a_pipe", 40, 80, keys_from_a_pipe(), false, key_at_count_prompt("\x03"),
                expected_end::killed_by(SIGINT)},
        way_out{"ctrl_c_while_the_trace_is_blocked_in_write", 2, 2, {}, false, key_while_blocked("\x03"),
                expected_end::killed_by(SIGINT)},
        way_out{"sigterm_at_the_count_prompt", 40, 80, {}, false, signal_at_count_prompt(SIGTERM),
                expected_end::killed_by(SIGTERM)},
        way_out{"sigterm_while_the_trace_is_blocked_in_write", 2, 2, {}, false, signal_while_blocked(SIGTERM),
                expected_end::killed_by(SIGTERM)},
        way_out{"sighup_at_the_choice_prompt", 40, 80, {}, false, signal_at_choice_prompt(SIGHUP),
                expected_end::killed_by(SIGHUP)},
        // Ctrl+\ is a typed byte: "2" and it make no number.
        way_out{"ctrl_backslash_and_enter_at_the_choice_prompt", 40, 80, {}, false, key_at_choice_prompt("\x1c\r"),
                expected_end::exit_with(106)},
        way_out{"sigquit_at_the_count_prompt", 40, 80, {}, false, signal_at_count_prompt(SIGQUIT),
                expected_end::killed_by(SIGQUIT)},
        way_out{"stop_and_continue_at_the_count_prompt", 100, 80, {}, true, stop_and_continue_at_prompt(SIGTSTP),
                expected_end::exit_with(0)},
        way_out{"sigttin_and_continue_at_the_count_prompt", 100, 80, {}, true, stop_and_continue_at_prompt(SIGTTIN),
                expected_end::exit_with(0)},
        way_out{"sigttou_and_continue_at_the_count_prompt", 100, 80, {}, true, stop_and_continue_at_prompt(SIGTTOU),
                expected_end::exit_with(0)},
        way_out{"sigstop_and_continue_at_the_count_prompt", 100, 80, {}, true, sigstop_and_continue_at_prompt,
                expected_end::exit_with(0)},
        way_out{"stop_and_continue_while_the_trace_is_blocked_in_write", 2, 2, {}, true,
                stop_and_continue_while_blocked, expected_end::exit_with(0)},
        in_viewer("viewer_q_at_the_first_step", leave_viewer("", 0, "q"), expected_end::exit_with(0)),
        in_viewer("viewer_esc_at_a_middle_step", leave_viewer(right + right + right + right, 4, "\x1b"),
                  expected_end::exit_with(0)),
        in_viewer("viewer_q_at_the_last_step", leave_viewer("\x1b[F", 9, "q"), expected_end::exit_with(0)),
        in_viewer("viewer_ctrl_c", end_in_viewer(typing("\x03")), expected_end::killed_by(SIGINT)),
        in_viewer("viewer_sigquit", end_in_viewer(signalling(SIGQUIT)), expected_end::killed_by(SIGQUIT)),
        in_viewer("viewer_sigterm", end_in_viewer(signalling(SIGTERM)), expected_end::killed_by(SIGTERM)),
        in_viewer("viewer_sighup", end_in_viewer(signalling(SIGHUP)), expected_end::killed_by(SIGHUP)),
        in_viewer("viewer_stop_and_continue", stop_and_continue_in_viewer, expected_end::exit_with(0), true),
        in_viewer("viewer_sigstop_and_continue", sigstop_in_viewer(80, 25), expected_end::exit_with(0), true),
        in_viewer("viewer_sigstop_resized_and_continue", sigstop_in_viewer(100, 30), expected_end::exit_with(0),
                  true)),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

// Every signal whose default action ends the process and that a program may
// catch, sent from outside at a prompt and while the viewer shows.
std::vector<way_out> each_ending_signal()
{
    static std::deque<std::string> names;
    std::vector<way_out> cases;
    // Linux's own (POLL, PWR, STKFLT), the two that dump core, and the
    // real-time signals at both ends of their range.
    const std::vector<std::pair<int, const char*>> signals{
        {SIGHUP, nullptr},  {SIGINT, nullptr},  {SIGQUIT, nullptr},   {SIGTERM, nullptr}, {SIGUSR1, nullptr},
        {SIGUSR2, nullptr}, {SIGALRM, nullptr}, {SIGVTALRM, nullptr}, {SIGPROF, nullptr}, {SIGXCPU, nullptr},
        {SIGXFSZ, nullptr}, {SIGPIPE, nullptr}, {SIGPOLL, nullptr},   {SIGPWR, nullptr},  {SIGSTKFLT, nullptr},
        {SIGSYS, nullptr},  {SIGTRAP, nullptr}, {SIGRTMIN, "RTMIN"},  {SIGRTMAX, "RTMAX"}};
    for (const auto& [sig, abbreviation] : signals) {
        const std::string name = std::string("sig") + (abbreviation != nullptr ? abbreviation : ::sigabbrev_np(sig));
        names.push_back(name + "_at_the_choice_prompt");
        cases.push_back(way_out{
            names.back().c_str(), 40, 80, {}, false, signal_at_choice_prompt(sig), expected_end::killed_by(sig)});
        names.push_back(name + "_in_the_viewer");
        cases.push_back(in_viewer(names.back().c_str(), end_in_viewer(signalling(sig)), expected_end::killed_by(sig)));
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ending_signals, ways_out, ::testing::ValuesIn(each_ending_signal()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace faults
