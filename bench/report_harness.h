// What the terminal report's measures share: the window and the limits it
// runs with, the program measured, the kinds of terminal, and the runs of
// the real program in a pseudo-terminal through the end-to-end harness.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expected_screen.h"
#include "pty_terminal.h"
#include "stream/charset.h"
#include "stream/terminal_encoder.h"

namespace report {

using clock_type = std::chrono::steady_clock;

inline constexpr int window_rows = 25;
inline constexpr int window_cols = 80;
inline constexpr int timed_runs = 11;
inline constexpr int key_samples = 24;
inline constexpr double idle_seconds = 3.0;
inline constexpr std::string_view first_prompt = " Jumlah data : ";
// What the program sends last on a UTF-8 terminal that hides its cursor.
inline const std::string_view reset_sequence = stream::reset_sequence(stream::charset::utf8);
inline constexpr std::size_t fixed_cost = 17 + 10;

// The program measured, and how many figures could not be had.
extern std::string program;
extern int unmeasured;

void could_not(const std::string& what);
double ms_between(clock_type::time_point a, clock_type::time_point b);
double median(std::vector<double> v);
std::optional<std::string> find_in_path(const std::string& name);
std::string temp_path();
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
std::string choice_keys(int choice);

// The kinds of terminal the program draws for, and how the report starts the
// program and its emulator for each.
struct terminal_kind {
    const char* name;
    bool erases_in_background;
    bool utf8;
    std::vector<std::string> environment;
};

extern const terminal_kind usual_terminal;
// Without background-colour erase, not UTF-8, and both.
extern const terminal_kind other_terminals[3];

// The rows a learner can scroll through: the scrollback, then the window
// down to the cursor's row.
std::vector<e2e::cell_row> rows_of_run(const e2e::pty_terminal& term);

// The first row where the screen differs from the expected-screen model in
// text or colours; nothing when they agree.
std::optional<std::size_t> first_difference(const std::vector<e2e::cell_row>& rows,
                                            const std::vector<e2e::expected_line>& model);

std::vector<e2e::expected_line> model_after_final_enter(int choice);

// The rows above the cursor are the sorted table and the cursor stands at
// column 1: the program waits for the final Enter.
bool at_final_wait(const e2e::pty_terminal& term, const std::vector<e2e::expected_line>& model);

struct stepwise_run {
    bool ok = false;
    std::string why;
    std::string raw;
    std::vector<e2e::cell_row> rows;
    int reads_with_data = 0;
};

// Types each entry when its prompt shows, the final Enter when the program
// waits for it, and reads everything until the end.
stepwise_run run_stepwise(const std::vector<std::string>& argv, int choice, const terminal_kind& kind = usual_terminal);

// cat does not take the terminal into raw mode as the program does; left
// alone the pty's output processing would turn each LF into CR LF, so the
// slave that the harness holds gets the program's output mode first.
bool output_unprocessed(int slave);

struct timed {
    bool ok = false;
    double to_prompt_ms = 0;
    double whole_ms = 0;
};

// From the start until the stream's last bytes (the terminal given back)
// have come out of the pty; all the keys are typed at the first prompt.
timed time_program(int choice);

// cat of a file into the same kind of pseudo-terminal, until `done` holds
// on what came out.
std::optional<double> time_cat(const std::string& cat, const std::string& file,
                               const std::function<bool(const std::string&)>& done);

}  // namespace report
