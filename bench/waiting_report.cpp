/*
 * Runs the program in a pseudo-terminal and prints how it behaves while it waits: how often it
 * wakes, how fast it echoes a key and how many bytes the viewer draws. Wake-ups are the difference
 * between two readings of the kernel's context switch counters in /proc, taken around a timed
 * stretch. report_waiting takes one run through its prompts in order, since each wait is reached
 * only by answering the one before; report_viewer_waiting uses two runs, one paused and one
 * playing. A prompt that does not appear goes to could_not, while a missed goal is only marked in
 * the printed line.
 */
#include "waiting_report.h"

#include <sys/types.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "report_harness.h"

namespace report {
namespace {

using std::chrono::milliseconds;

// Empty when no line of the process's status file starts with the field's name and a colon, so
// callers must check before they subtract two readings.
std::optional<long> status_field(pid_t pid, const std::string& field)
{
    std::istringstream in(read_file("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
    return std::nullopt;
}

// The kernel function the process sleeps in, as /proc names it, or "?" when nothing could be read.
std::string wait_channel(pid_t pid)
{
    std::string w = read_file("/proc/" + std::to_string(pid) + "/wchan");
    return w.empty() ? "?" : w;
}

// Voluntary context switches over idle_seconds while the program waits.
void report_idle(pid_t pid, const std::string& where)
{
    // The program reaches its wait right after its last write; a moment
    // lets it get there.
    std::this_thread::sleep_for(milliseconds(100));
    const auto v0 = status_field(pid, "voluntary_ctxt_switches");
    const auto n0 = status_field(pid, "nonvoluntary_ctxt_switches");
    // The counters are read outside the two clock readings, and the rate divides by the time
    // really elapsed, since a sleep may last longer than asked.
    const auto t0 = clock_type::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
    const auto v1 = status_field(pid, "voluntary_ctxt_switches");
    const auto n1 = status_field(pid, "nonvoluntary_ctxt_switches");
    const double seconds = ms_between(t0, clock_type::now()) / 1000;
    if (!v0 || !v1 || !n0 || !n1) {
        could_not("wake-ups at " + where);
        return;
    }
    // A program that sleeps undisturbed gives up the processor no further time, so the goal is a
    // difference of exactly 0; 3 switches in 2.0 s would print 1.50/s and MISSED.
    const long woke = *v1 - *v0;
    std::printf("wake-ups at %s: %ld in %.1f s = %.2f/s (goal 0/s)%s\n", where.c_str(), woke, seconds,
                static_cast<double>(woke) / seconds, woke == 0 ? "" : "  MISSED");
    std::printf("  waiting in %s, involuntary switches %ld\n", wait_channel(pid).c_str(), *n1 - *n0);
    std::fflush(stdout);
}

// Keys typed at the count prompt, a digit and Backspace in turn, each when
// the program is back in its wait: the time until the echo's first byte.
void report_key_to_echo(e2e::pty_terminal& term)
{
    // Expects the count prompt with nothing typed yet. Each Backspace removes the digit before it,
    // so an even key_samples leaves the prompt empty for the caller's own answer; the averages
    // below, which divide by key_samples / 2, need it even too.
    std::vector<double> samples;
    std::size_t digit_echo = 0;
    std::size_t backspace_echo = 0;
    term.wait_for_quiet(milliseconds(5));
    for (int k = 0; k < key_samples; ++k) {
        const bool digit = k % 2 == 0;
        // Taken before the key is sent, so that output growing past this size can only come after
        // it.
        const std::size_t before = term.raw_output().size();
        const auto t0 = clock_type::now();
        term.type(digit ? "1" : "\x7f");
        if (!term.wait_until([&] { return term.raw_output().size() > before; }, milliseconds(2000))) {
            could_not("key to echo: no echo");
            return;
        }
        // The sample is taken before the wait for quiet below, whose own length would otherwise
        // count as echo time.
        samples.push_back(ms_between(t0, clock_type::now()));
        // The rest of the echo, and time for the program to wait again.
        term.wait_for_quiet(milliseconds(5));
        (digit ? digit_echo : backspace_echo) += term.raw_output().size() - before;
    }
    const double m = median(samples);
    std::printf("key to echo: median %.3f ms / limit 1 ms = %.3f (goal <= 1.00), %d keys, slowest %.3f ms%s\n", m, m,
                key_samples, *std::max_element(samples.begin(), samples.end()), m <= 1.0 ? "" : "  MISSED");
    std::printf("  echo bytes: a digit %.1f, Backspace %.1f (BS, blank, BS would be 3)\n",
                static_cast<double>(digit_echo) / (key_samples / 2),
                static_cast<double>(backspace_echo) / (key_samples / 2));
    std::fflush(stdout);
}

}  // namespace

void report_waiting()
{
    // The expected run must be built from the same count and choice as are typed below, because
    // at_final_wait checks the terminal against it.
    const auto model = e2e::expected_run({"12", 12, "1", 1});
    e2e::pty_terminal term(window_rows, window_cols);
    term.start({program});
    if (!term.wait_for_text(" Jumlah data :")) {
        could_not("wake-ups: no count prompt");
        return;
    }
    const pid_t pid = term.pid();
    report_idle(pid, "the count prompt");
    // Comes after the idle measurement, since the keys typed here would wake the program and spoil
    // the count.
    report_key_to_echo(term);
    term.type("12\r");
    if (!term.wait_for_text(" Pilih :")) {
        could_not("wake-ups: no choice prompt");
        return;
    }
    report_idle(pid, "the choice prompt");
    term.type("1\r");
    if (!term.wait_until([&] { return at_final_wait(term, model); })) {
        could_not("wake-ups: no final wait");
        return;
    }
    report_idle(pid, "the final wait");
    term.type("\r");
    if (!term.wait_for_exit()) could_not("wake-ups: the program did not end");
}

namespace {

// The step number in the viewer's status line, 0 when it shows none.
int viewer_step(const e2e::pty_terminal& term)
{
    // The status is looked for in the last row but one only, as rows count from 0.
    const std::string status = term.row_text(term.rows() - 2);
    const auto at = status.find("langkah ");
    // 8 is the length of "langkah ", and atoi stops at the first character that is no digit, so
    // "langkah 12/100" gives 12.
    return at == std::string::npos ? 0 : std::atoi(status.c_str() + at + 8);
}

// Paused at a step it waits with no timer; playing, one timer a step.

}  // namespace

void report_viewer_waiting()
{
    {
        // The inner block ends this terminal's life before the playing run starts its own.
        e2e::pty_terminal term(window_rows, window_cols);
        term.start({program, "--step", "-n", "12", "-c", "1"});
        if (!term.wait_until([&] { return viewer_step(term) == 1; })) {
            could_not("wake-ups: no viewer");
            return;
        }
        report_idle(term.pid(), "a step of the viewer, paused");
        // Only the cells that change are drawn again.
        term.wait_for_quiet(milliseconds(50));
        // Read once the output is quiet, so that bytes still arriving from earlier drawing are not
        // charged to the step.
        const std::size_t before = term.raw_output().size();
        term.type("\x1b[C");
        if (term.wait_until([&] { return viewer_step(term) == 2; })) {
            term.wait_for_quiet(milliseconds(50));
            std::printf("  the viewer's bytes: %zu for one step forward, at most %d cells on the window\n",
                        term.raw_output().size() - before, window_rows * window_cols);
        }
        // Keys that arrive together are applied together and drawn once.
        term.wait_for_quiet(milliseconds(50));
        const std::size_t burst_from = term.raw_output().size();
        // The ten keys are joined into one string and sent by a single call, so that the program
        // can find them all in one read.
        std::string burst;
        for (int k = 0; k < 10; ++k) burst += "\x1b[C";
        term.type(burst);
        // 12 is step 2, where the single Right left the viewer, plus the ten of the burst.
        if (term.wait_until([&] { return viewer_step(term) == 12; })) {
            term.wait_for_quiet(milliseconds(50));
            std::printf("  the viewer's bytes: %zu for a burst of 10 steps forward in one read\n",
                        term.raw_output().size() - burst_from);
        }
        term.type("q\r");
        if (!term.wait_for_exit()) could_not("wake-ups: the program did not end after the viewer");
    }
    e2e::pty_terminal term(window_rows, window_cols);
    term.start({program, "--step", "--delay=500", "-n", "12", "-c", "1"});
    // No key has been sent, so reaching step 2 shows that the viewer advances by its own timer.
    if (!term.wait_until([&] { return viewer_step(term) == 2; })) {
        could_not("wake-ups: the viewer does not play");
        return;
    }
    const pid_t pid = term.pid();
    const auto v0 = status_field(pid, "voluntary_ctxt_switches");
    const int first = viewer_step(term);
    const auto t0 = clock_type::now();
    // The harness reads the program's output meanwhile, as a terminal does.
    term.wait_until([&] { return ms_between(t0, clock_type::now()) >= idle_seconds * 1000; });
    const auto v1 = status_field(pid, "voluntary_ctxt_switches");
    const int steps = viewer_step(term) - first;
    const double seconds = ms_between(t0, clock_type::now()) / 1000;
    // Without a step forward there is nothing to divide the wake-ups by.
    if (!v0 || !v1 || steps <= 0) {
        could_not("wake-ups of the viewer while playing");
        return;
    }
    const long woke = *v1 - *v0;
    // With 4 steps, 4 wake-ups give 1.00 and meet the goal, while 5 give 1.25 and miss it.
    const double each = static_cast<double>(woke) / steps;
    std::printf("wake-ups of the viewer playing a step each 500 ms: %ld in %.1f s for %d steps = %.2f a step "
                "(goal 1)%s\n",
                woke, seconds, steps, each, each <= 1.0 ? "" : "  MISSED");
    std::fflush(stdout);
    term.type("q\r");
    if (!term.wait_for_exit()) could_not("wake-ups: the program did not end after the viewer");
}

}  // namespace report
