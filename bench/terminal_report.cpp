// The real program in a pseudo-terminal, its costs set against their limits,
// one figure a line:
//   - bytes written for a whole count-12 run on 80x25, against the minimal
//     stream that draws the same screen and scrollback;
//   - wake-ups while it waits at a prompt, and the time from a key to its echo;
//   - wake-ups of the step viewer, paused at a step and playing;
//   - write calls against the layer's flushes;
//   - the time to the first prompt and of a whole run, against cat of the
//     same bytes into the same kind of pseudo-terminal.
// It exits non-zero only when something could not be measured; no figure is
// a pass or a fail here.
//
// The minimal stream, counted from the rows as the emulator holds them
// (scrollback, oldest first, then the window down to the cursor's row):
//   - each row's characters in UTF-8 up to its last non-blank cell;
//   - 2 bytes (CR LF) for each line end, one between each two rows;
//   - for each cell, along the reading order, whose foreground or background
//     differs from the cell before it, the shortest SGR that makes the change
//     (ESC [ 4 1 m, 5 bytes, for one of them; ESC [ 3 7 ; 4 0 m, 8 bytes, for
//     both); blanks count like any cell; a line end made in other colours than
//     the screen's first ones is preceded by the change back, since the rows
//     that scroll in take the colours in force;
//   - a fixed 27 bytes: ESC [ 0 ; 3 0 ; 4 7 m, ESC [ 2 J and ESC [ H to set up
//     (17), and ESC [ 0 m ESC [ ? 2 5 h to give the terminal back (10).
// The typed entries' echo is part of the rows, and so counted.
//
// The same for the other kinds of terminal, each against its own minimum:
//   - without background-colour erase (SELTRACE_BCE=0): every cell of each
//     row is drawn, its blanks too, and a colour change counts wherever it
//     falls, trailing blanks included; no change back before a line end;
//   - not UTF-8 (the C locale, read one byte a character): one byte a cell,
//     and ESC ( 0 ... ESC ( B (6 bytes) around each run of cells from the
//     VT100 line-drawing set along the reading order;
//   - both at once.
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

#include "flush_count.h"
#include "minimal_stream.h"
#include "report_harness.h"
#include "waiting_report.h"

namespace report {
namespace {

void report_bytes_and_writes(std::vector<std::string>& streams)
{
    const auto strace = find_in_path("strace");
    for (int choice = 1; choice <= 4; ++choice) {
        const auto run = run_stepwise({program}, choice);
        streams.push_back(run.raw);
        if (!run.ok) {
            could_not("bytes choice " + std::to_string(choice) + ": " + run.why);
            continue;
        }
        const minimal_stream m = minimal_of(run.rows, usual_terminal);
        const double ratio = static_cast<double>(run.raw.size()) / static_cast<double>(m.total());
        std::printf("bytes choice %d: %zu / minimal %zu = %.3f (goal <= 1.10)%s\n", choice, run.raw.size(), m.total(),
                    ratio, ratio <= 1.10 ? "" : "  MISSED");
        std::printf("  minimal: %zu rows, text %zu, line ends %zu, colours %zu in %zu changes, fixed %zu\n",
                    run.rows.size(), m.text, m.line_ends, m.colours, m.colour_changes, fixed_cost);
        const auto p = parts_of(run.raw);
        std::printf("  written: text %zu, CR %zu, LF %zu, SGR %zu in %zu, cursor moves %zu in %zu, erase %zu in "
                    "%zu, other sequences %zu in %zu, other controls %zu\n",
                    p.text, p.cr, p.lf, p.sgr_bytes, p.sgr, p.cup_bytes, p.cup, p.erase_bytes, p.erase, p.other_bytes,
                    p.other, p.other_controls);
        const auto model = model_after_final_enter(choice);
        const auto diff = first_difference(run.rows, model);
        if (diff) {
            std::printf("  the screen differs from the expected-screen model from row %zu on\n", *diff);
        } else {
            std::printf("  screen and scrollback = the expected-screen model, row for row (%zu rows)\n", model.size());
        }
        if (m.odd_blanks != 0) std::printf("  %zu trailing blanks not in the screen's colours\n", m.odd_blanks);

        const flush_count f = count_flushes(choice);
        if (strace) {
            const std::string summary_file = temp_path();
            const auto traced =
                run_stepwise({*strace, "-f", "-c", "-e", "trace=write", "-o", summary_file, program}, choice);
            const auto calls = strace_write_calls(read_file(summary_file));
            ::unlink(summary_file.c_str());
            if (!traced.ok || !calls) {
                could_not("write calls choice " + std::to_string(choice) + " under strace" +
                          (traced.ok ? "" : ": " + traced.why));
                continue;
            }
            if (choice == 1) {
                const std::string log_file = temp_path();
                const auto listed =
                    run_stepwise({*strace, "-f", "-e", "trace=write", "-s", "0", "-o", log_file, program}, choice);
                if (listed.ok) std::printf("  write sizes: %s\n", write_sizes(read_file(log_file)).c_str());
                ::unlink(log_file.c_str());
            }
            std::printf("write calls choice %d: %ld (strace -f -c -e trace=write) / flushes %d (place_cursor "
                        "calls, in-process) = %.4f; floor %d writes (one for each "
                        "wait for a key that follows new output, one at the end), %d key waits%s\n",
                        choice, *calls, f.flushes, static_cast<double>(*calls) / f.flushes, f.needed_writes,
                        f.key_waits, traced.raw == run.raw ? "" : "; the traced run wrote other bytes");
        } else {
            std::printf("write calls choice %d: strace not found, reads with data on the master instead (at "
                        "most the writes: one read may take several): %d / "
                        "flushes %d (place_cursor calls, in-process) = %.4f; floor %d writes, %d key waits\n",
                        choice, run.reads_with_data, f.flushes, static_cast<double>(run.reads_with_data) / f.flushes,
                        f.needed_writes, f.key_waits);
        }
        std::fflush(stdout);
    }
}

// The other kinds: bytes against their own minimum, the screen still the model.
void report_other_kinds()
{
    for (const terminal_kind& kind : other_terminals) {
        for (int choice = 1; choice <= 4; ++choice) {
            const auto run = run_stepwise({program}, choice, kind);
            if (!run.ok) {
                could_not(std::string("bytes ") + kind.name + " choice " + std::to_string(choice) + ": " + run.why);
                continue;
            }
            const minimal_stream m = minimal_of(run.rows, kind);
            const double ratio = static_cast<double>(run.raw.size()) / static_cast<double>(m.total());
            const bool eight_bit =
                std::any_of(run.raw.begin(), run.raw.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
            std::printf("bytes %s choice %d: %zu / minimal %zu = %.3f (goal <= 1.10)%s%s%s\n", kind.name, choice,
                        run.raw.size(), m.total(), ratio, ratio <= 1.10 ? "" : "  MISSED",
                        first_difference(run.rows, model_after_final_enter(choice))
                            ? "; the screen differs from the model"
                            : "",
                        !kind.utf8 && eight_bit ? "; bytes above 127 written" : "");
            std::fflush(stdout);
        }
    }
}

void report_times(const std::vector<std::string>& streams)
{
    const auto cat = find_in_path("cat");
    if (!cat) {
        could_not("the run times: cat not found");
        return;
    }
    std::vector<double> to_prompt, cat_prompt;
    std::string prompt_bytes;
    for (int choice = 1; choice <= 4; ++choice) {
        const std::string& stream = streams[static_cast<std::size_t>(choice - 1)];
        if (stream.empty()) continue;
        const std::string file = temp_path();
        write_file(file, stream);
        const std::size_t prompt_end = stream.find(first_prompt) + first_prompt.size();
        const std::string prompt_file = temp_path();
        prompt_bytes = stream.substr(0, prompt_end);
        write_file(prompt_file, prompt_bytes);
        std::vector<double> whole, cat_whole;
        for (int k = 0; k < timed_runs; ++k) {
            const timed t = time_program(choice);
            const auto c = time_cat(*cat, file, [&](const std::string& raw) { return raw.size() >= stream.size(); });
            const auto cp =
                time_cat(*cat, prompt_file, [&](const std::string& raw) { return raw.size() >= prompt_bytes.size(); });
            if (!t.ok || !c || !cp) {
                could_not("the run times of choice " + std::to_string(choice));
                break;
            }
            whole.push_back(t.whole_ms);
            to_prompt.push_back(t.to_prompt_ms);
            cat_whole.push_back(*c);
            cat_prompt.push_back(*cp);
        }
        ::unlink(file.c_str());
        ::unlink(prompt_file.c_str());
        if (whole.empty()) continue;
        const double a = median(whole);
        const double b = median(cat_whole);
        std::printf("full run choice %d: median %.2f ms / cat of the same %zu bytes %.2f ms = %.2f (%d runs each)\n",
                    choice, a, stream.size(), b, a / b, timed_runs);
        std::fflush(stdout);
    }
    if (!to_prompt.empty()) {
        const double a = median(to_prompt);
        const double b = median(cat_prompt);
        std::printf(
            "start to first prompt: median %.2f ms / cat of the same %zu bytes %.2f ms = %.2f (%zu runs each)\n", a,
            prompt_bytes.size(), b, a / b, to_prompt.size());
    }
}

}  // namespace
}  // namespace report

int main(int argc, char** argv)
{
    report::program = argc > 1 ? argv[1] : SELTRACE_PATH;
    if (::access(report::program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "terminal_report: no program at %s\n", report::program.c_str());
        return 2;
    }
    std::printf("seltrace in a %dx%d pseudo-terminal, count 12, libvterm behind it\n", report::window_cols,
                report::window_rows);
    std::fflush(stdout);
    try {
        std::vector<std::string> streams;
        report::report_bytes_and_writes(streams);
        report::report_other_kinds();
        report::report_waiting();
        report::report_viewer_waiting();
        report::report_times(streams);
    } catch (const std::exception& e) {
        report::could_not(std::string("the rest: ") + e.what());
    }
    return report::unmeasured == 0 ? 0 : 1;
}
