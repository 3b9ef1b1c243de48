#include "report_harness.h"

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

namespace report {

std::string program;
int unmeasured = 0;

void could_not(const std::string& what)
{
    std::printf("could not measure %s\n", what.c_str());
    std::fflush(stdout);
    ++unmeasured;
}

double ms_between(clock_type::time_point a, clock_type::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::optional<std::string> find_in_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string temp_path()
{
    const char* dir = std::getenv("TMPDIR");
    std::string path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/seltrace-report-XXXXXX";
    const int fd = ::mkstemp(path.data());
    if (fd >= 0) ::close(fd);
    return path;
}

void write_file(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string choice_keys(int choice) { return std::to_string(choice) + "\r"; }

const terminal_kind usual_terminal{"", true, true, {}};
const terminal_kind other_terminals[] = {
    {"without bce", false, true, {"SELTRACE_BCE=0"}},
    {"vt100 charset", true, false, {"LC_ALL=C"}},
    {"without bce, vt100 charset", false, false, {"SELTRACE_BCE=0", "LC_ALL=C"}},
};

// The rows a learner can scroll through: the scrollback, then the window
// down to the cursor's row.
std::vector<e2e::cell_row> rows_of_run(const e2e::pty_terminal& term)
{
    std::vector<e2e::cell_row> rows = term.scrollback();
    for (int r = 0; r <= term.cursor().row; ++r) rows.push_back(term.row_cells(r));
    return rows;
}

// The first row where the screen differs from the expected-screen model in
// text or colours; nothing when they agree.
std::optional<std::size_t> first_difference(const std::vector<e2e::cell_row>& rows,
                                            const std::vector<e2e::expected_line>& model)
{
    for (std::size_t r = 0; r < std::max(rows.size(), model.size()); ++r) {
        if (r >= rows.size() || r >= model.size()) return r;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const e2e::expected_cell want = c < model[r].size() ? model[r][c] : e2e::expected_cell{};
            const auto a = e2e::ansi_of(want.attr);
            const auto& got = rows[r][c];
            if (got.text != e2e::utf8_of(want.ch) || !(got.fg == e2e::colour::indexed(a.fg)) ||
                !(got.bg == e2e::colour::indexed(a.bg)))
                return r;
        }
    }
    return std::nullopt;
}

std::vector<e2e::expected_line> model_after_final_enter(int choice)
{
    auto model = e2e::expected_run({"12", 12, std::to_string(choice), choice});
    model.emplace_back();
    model.emplace_back();
    return model;
}

// ---- runs in a pseudo-terminal -------------------------------------------

// The rows above the cursor are the sorted table and the cursor stands at
// column 1: the program waits for the final Enter.
bool at_final_wait(const e2e::pty_terminal& term, const std::vector<e2e::expected_line>& model)
{
    constexpr int tail = 7;
    const auto at = term.cursor();
    if (at.col != 0 || at.row < tail || model.size() < tail) return false;
    for (int i = 1; i <= tail; ++i)
        if (term.row_text(at.row - i) != e2e::text_of(model[model.size() - static_cast<std::size_t>(i)])) return false;
    return true;
}

// Types each entry when its prompt shows, the final Enter when the program
// waits for it, and reads everything until the end.
stepwise_run run_stepwise(const std::vector<std::string>& argv, int choice, const terminal_kind& kind)
{
    stepwise_run out;
    const auto model = e2e::expected_run({"12", 12, std::to_string(choice), choice});
    e2e::pty_terminal term(window_rows, window_cols);
    e2e::launch_options o;
    o.environment = kind.environment;
    o.utf8 = kind.utf8;
    term.start(argv, o);
    std::size_t seen = 0;
    auto counting = [&](const std::function<bool()>& done) {
        return term.wait_until([&] {
            if (term.raw_output().size() != seen) {
                seen = term.raw_output().size();
                ++out.reads_with_data;
            }
            return done();
        });
    };
    auto shows = [&](std::string_view text) {
        return [&term, text] {
            for (int r = 0; r < term.rows(); ++r)
                if (term.row_text(r).find(text) != std::string::npos) return true;
            return false;
        };
    };
    if (!counting(shows(" Jumlah data :"))) {
        out.why = "no count prompt";
        return out;
    }
    term.type("12\r");
    if (!counting(shows(" Pilih :"))) {
        out.why = "no choice prompt";
        return out;
    }
    term.type(choice_keys(choice));
    if (!counting([&] { return at_final_wait(term, model); })) {
        out.why = "the run never reached its final wait";
        return out;
    }
    term.type("\r");
    if (!counting([&] { return std::string_view(term.raw_output()).ends_with(reset_sequence); }) ||
        !term.wait_for_exit()) {
        out.why = "the program did not end";
        return out;
    }
    if (!term.status().exited || term.status().code != 0) {
        out.why = "the program ended with " + term.status().describe();
        return out;
    }
    out.ok = true;
    out.raw = term.raw_output();
    out.rows = rows_of_run(term);
    return out;
}

// cat does not take the terminal into raw mode as the program does; left
// alone the pty's output processing would turn each LF into CR LF, so the
// slave that the harness holds gets the program's output mode first.
bool output_unprocessed(int slave)
{
    termios t{};
    if (::tcgetattr(slave, &t) != 0) return false;
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    return ::tcsetattr(slave, TCSANOW, &t) == 0;
}

// From the start until the stream's last bytes (the terminal given back)
// have come out of the pty; all the keys are typed at the first prompt.
timed time_program(int choice)
{
    timed t;
    e2e::pty_terminal term(window_rows, window_cols);
    const auto start = clock_type::now();
    term.start({program});
    if (!term.wait_until([&] { return term.raw_output().find(first_prompt) != std::string::npos; })) return t;
    t.to_prompt_ms = ms_between(start, clock_type::now());
    term.type("12\r" + choice_keys(choice) + "\r");
    if (!term.wait_until([&] { return std::string_view(term.raw_output()).ends_with(reset_sequence); })) return t;
    t.whole_ms = ms_between(start, clock_type::now());
    t.ok = term.wait_for_exit() && term.status().exited && term.status().code == 0;
    return t;
}

// cat of a file into the same kind of pseudo-terminal, until `done` holds
// on what came out.
std::optional<double> time_cat(const std::string& cat, const std::string& file,
                               const std::function<bool(const std::string&)>& done)
{
    e2e::pty_terminal term(window_rows, window_cols);
    if (!output_unprocessed(term.slave_fd())) return std::nullopt;
    e2e::launch_options o;
    o.distinctive_termios = false;  // it would put the output processing back
    const auto start = clock_type::now();
    term.start({cat, file}, o);
    if (!term.wait_until([&] { return done(term.raw_output()); })) return std::nullopt;
    const double ms = ms_between(start, clock_type::now());
    if (!term.wait_for_exit()) return std::nullopt;
    return ms;
}

}  // namespace report
