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

#include "console/backend.h"
#include "console/layer.h"
#include "devices/memory_backend.h"
#include "expected_screen.h"
#include "pty_terminal.h"
#include "stream/charset.h"
#include "stream/terminal_encoder.h"
#include "tracer/dialogue.h"

namespace {

using clock_type = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int window_rows = 25;
constexpr int window_cols = 80;
constexpr int timed_runs = 11;
constexpr int key_samples = 24;
constexpr double idle_seconds = 3.0;
constexpr std::string_view first_prompt = " Jumlah data : ";
// What the program sends last on a UTF-8 terminal that hides its cursor.
const std::string_view reset_sequence = stream::reset_sequence(stream::charset::utf8);
constexpr std::size_t fixed_cost = 17 + 10;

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

// ---- the minimal stream -------------------------------------------------

// The kinds of terminal the program draws for, and how the report starts the
// program and its emulator for each.
struct terminal_kind {
    const char* name;
    bool erases_in_background;
    bool utf8;
    std::vector<std::string> environment;
};

const terminal_kind usual_terminal{"", true, true, {}};
const terminal_kind other_terminals[] = {
    {"without bce", false, true, {"SELTRACE_BCE=0"}},
    {"vt100 charset", true, false, {"LC_ALL=C"}},
    {"without bce, vt100 charset", false, false, {"SELTRACE_BCE=0", "LC_ALL=C"}},
};

struct minimal_stream {
    std::size_t text = 0;
    std::size_t line_drawing = 0;  // ESC ( 0 and ESC ( B around each run
    std::size_t line_ends = 0;
    std::size_t colours = 0;
    std::size_t colour_changes = 0;
    std::size_t odd_blanks = 0;  // trailing blanks not in the screen's first colours
    std::size_t total() const { return text + line_drawing + line_ends + colours + fixed_cost; }
};

int digits(int v) { return v >= 100 ? 3 : v >= 10 ? 2 : 1; }

// Length of the SGR parameter that sets one colour: 30-37 or 90-97, 40-47
// or 100-107, 39 or 49, 38;5;n, 38;2;r;g;b.
std::size_t colour_parameter_length(const e2e::colour& c, bool foreground)
{
    switch (c.what) {
    case e2e::colour::kind::default_colour: return 2;
    case e2e::colour::kind::indexed:
        if (c.index < 8) return 2;
        if (c.index < 16) return foreground ? 2 : 3;
        return static_cast<std::size_t>(5 + digits(c.index));
    case e2e::colour::kind::rgb: break;
    }
    return static_cast<std::size_t>(5 + digits(c.red) + 1 + digits(c.green) + 1 + digits(c.blue));
}

// ESC [ fg ; bg m with only the parts that change.
std::size_t sgr_length(const e2e::colour& fg_from, const e2e::colour& bg_from, const e2e::colour& fg_to,
                       const e2e::colour& bg_to)
{
    const bool fg = !(fg_from == fg_to);
    const bool bg = !(bg_from == bg_to);
    std::size_t params = 0;
    if (fg) params += colour_parameter_length(fg_to, true);
    if (bg) params += colour_parameter_length(bg_to, false);
    if (fg && bg) ++params;
    return 3 + params;
}

char32_t code_point_of(const std::string& utf8)
{
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
    switch (utf8.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return 0;
    }
}

minimal_stream minimal_of(const std::vector<e2e::cell_row>& rows, const terminal_kind& kind)
{
    const e2e::colour first_fg = e2e::colour::indexed(0);
    const e2e::colour first_bg = e2e::colour::indexed(7);
    minimal_stream m;
    e2e::colour fg = first_fg;
    e2e::colour bg = first_bg;
    bool in_line_drawing = false;
    auto change_to = [&](const e2e::colour& f, const e2e::colour& b) {
        if (f == fg && b == bg) return;
        m.colours += sgr_length(fg, bg, f, b);
        ++m.colour_changes;
        fg = f;
        bg = b;
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (r > 0) {
            if (kind.erases_in_background) change_to(first_fg, first_bg);
            m.line_ends += 2;
        }
        std::size_t trimmed = row.size();
        while (trimmed > 0 && row[trimmed - 1].text == " ") --trimmed;
        const std::size_t end = kind.erases_in_background ? trimmed : row.size();
        for (std::size_t c = 0; c < end; ++c) {
            change_to(row[c].fg, row[c].bg);
            if (kind.utf8) {
                m.text += row[c].text.size();
                continue;
            }
            m.text += 1;
            const bool drawing = row[c].text.size() > 1 && stream::line_drawing_letter(code_point_of(row[c].text));
            if (drawing && !in_line_drawing) m.line_drawing += 6;
            in_line_drawing = drawing;
        }
        for (std::size_t c = trimmed; c < row.size(); ++c)
            if (!(row[c].bg == first_bg)) ++m.odd_blanks;
    }
    return m;
}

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

// ---- what the program's stream is made of --------------------------------

struct stream_parts {
    std::size_t text = 0, cr = 0, lf = 0, other_controls = 0;
    std::size_t sgr = 0, sgr_bytes = 0, cup = 0, cup_bytes = 0, erase = 0, erase_bytes = 0;
    std::size_t other = 0, other_bytes = 0;
};

stream_parts parts_of(std::string_view s)
{
    stream_parts p;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b == 0x1b && i + 1 < s.size() && s[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < s.size() && static_cast<unsigned char>(s[j]) < 0x40) ++j;  // parameters, intermediates
            const std::size_t len = std::min(j + 1, s.size()) - i;
            const char final_byte = j < s.size() ? s[j] : '?';
            if (final_byte == 'm') {
                ++p.sgr;
                p.sgr_bytes += len;
            } else if (final_byte == 'H') {
                ++p.cup;
                p.cup_bytes += len;
            } else if (final_byte == 'J') {
                ++p.erase;
                p.erase_bytes += len;
            } else {
                ++p.other;
                p.other_bytes += len;
            }
            i += len;
            continue;
        }
        if (b == '\r')
            ++p.cr;
        else if (b == '\n')
            ++p.lf;
        else if (b < 0x20 || b == 0x7f)
            ++p.other_controls;
        else
            ++p.text;
        ++i;
    }
    return p;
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

struct stepwise_run {
    bool ok = false;
    std::string why;
    std::string raw;
    std::vector<e2e::cell_row> rows;
    int reads_with_data = 0;
};

// Types each entry when its prompt shows, the final Enter when the program
// waits for it, and reads everything until the end.
stepwise_run run_stepwise(const std::vector<std::string>& argv, int choice, const terminal_kind& kind = usual_terminal)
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

struct timed {
    bool ok = false;
    double to_prompt_ms = 0;
    double whole_ms = 0;
};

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

// ---- the process while it waits -------------------------------------------

std::optional<long> status_field(pid_t pid, const std::string& field)
{
    std::istringstream in(read_file("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line))
        if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
    return std::nullopt;
}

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
    const auto t0 = clock_type::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
    const auto v1 = status_field(pid, "voluntary_ctxt_switches");
    const auto n1 = status_field(pid, "nonvoluntary_ctxt_switches");
    const double seconds = ms_between(t0, clock_type::now()) / 1000;
    if (!v0 || !v1 || !n0 || !n1) {
        could_not("wake-ups at " + where);
        return;
    }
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
    std::vector<double> samples;
    std::size_t digit_echo = 0;
    std::size_t backspace_echo = 0;
    term.wait_for_quiet(milliseconds(5));
    for (int k = 0; k < key_samples; ++k) {
        const bool digit = k % 2 == 0;
        const std::size_t before = term.raw_output().size();
        const auto t0 = clock_type::now();
        term.type(digit ? "1" : "\x7f");
        if (!term.wait_until([&] { return term.raw_output().size() > before; }, milliseconds(2000))) {
            could_not("key to echo: no echo");
            return;
        }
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

void report_waiting()
{
    const auto model = e2e::expected_run({"12", 12, "1", 1});
    e2e::pty_terminal term(window_rows, window_cols);
    term.start({program});
    if (!term.wait_for_text(" Jumlah data :")) {
        could_not("wake-ups: no count prompt");
        return;
    }
    const pid_t pid = term.pid();
    report_idle(pid, "the count prompt");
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

// ---- the step viewer --------------------------------------------------------

// The step number in the viewer's status line, 0 when it shows none.
int viewer_step(const e2e::pty_terminal& term)
{
    const std::string status = term.row_text(term.rows() - 2);
    const auto at = status.find("langkah ");
    return at == std::string::npos ? 0 : std::atoi(status.c_str() + at + 8);
}

// Paused at a step it waits with no timer; playing, one timer a step.
void report_viewer_waiting()
{
    {
        e2e::pty_terminal term(window_rows, window_cols);
        term.start({program, "--step", "-n", "12", "-c", "1"});
        if (!term.wait_until([&] { return viewer_step(term) == 1; })) {
            could_not("wake-ups: no viewer");
            return;
        }
        report_idle(term.pid(), "a step of the viewer, paused");
        // Only the cells that change are drawn again.
        term.wait_for_quiet(milliseconds(50));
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
        std::string burst;
        for (int k = 0; k < 10; ++k) burst += "\x1b[C";
        term.type(burst);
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
    if (!v0 || !v1 || steps <= 0) {
        could_not("wake-ups of the viewer while playing");
        return;
    }
    const long woke = *v1 - *v0;
    const double each = static_cast<double>(woke) / steps;
    std::printf("wake-ups of the viewer playing a step each 500 ms: %ld in %.1f s for %d steps = %.2f a step "
                "(goal 1)%s\n",
                woke, seconds, steps, each, each <= 1.0 ? "" : "  MISSED");
    std::fflush(stdout);
    term.type("q\r");
    if (!term.wait_for_exit()) could_not("wake-ups: the program did not end after the viewer");
}

// ---- the layer's flushes, in this process ---------------------------------

// The in-memory back end with counters: place_cursor() ends every flush and
// every echo, next_key() is each wait for a key.
class counting_backend final : public console::backend {
public:
    counting_backend(int cols, int rows) : inner_(cols, rows) {}

    devices::memory_backend& inner() { return inner_; }
    int flushes = 0;
    int key_waits = 0;
    // Waits before which something new was drawn: each needs a write, and
    // so does whatever is drawn after the last one.
    int waits_after_output = 0;
    bool drawn = false;

    console::console_info info() override { return inner_.info(); }
    bool resized(int& cols, int& rows) override { return inner_.resized(cols, rows); }
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override
    {
        drawn = true;
        inner_.set_cell(col, row, byte, attr);
    }
    void scroll_up(std::uint8_t attr) override
    {
        drawn = true;
        inner_.scroll_up(attr);
    }
    void blank(std::uint8_t attr) override
    {
        drawn = true;
        inner_.blank(attr);
    }
    void place_cursor(int col, int row) override
    {
        ++flushes;
        if (col != inner_.cursor_col() || row != inner_.cursor_row()) drawn = true;
        inner_.place_cursor(col, row);
    }
    console::key_event next_key() override
    {
        ++key_waits;
        if (drawn) ++waits_after_output;
        drawn = false;
        return inner_.next_key();
    }
    void write_stdout(std::string_view bytes) override { inner_.write_stdout(bytes); }
    void write_stderr(std::string_view bytes) override { inner_.write_stderr(bytes); }
    [[noreturn]] void end_process(int status) override { inner_.end_process(status); }

private:
    devices::memory_backend inner_;
};

struct flush_count {
    int flushes = 0;
    int key_waits = 0;
    int needed_writes = 0;
};

flush_count count_flushes(int choice)
{
    counting_backend b(window_cols, window_rows);
    b.inner().type("12\r" + choice_keys(choice) + "\r");
    console::start(b);
    tracer::run run;
    tracer::run_dialogue(run);
    // The last drawing and the terminal given back can go out together.
    return {b.flushes, b.key_waits, b.waits_after_output + 1};
}

std::optional<long> strace_write_calls(const std::string& summary)
{
    std::istringstream in(summary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.size() >= 5 && w.back() == "write") return std::atol(w[3].c_str());
    }
    return std::nullopt;
}

// The sizes of the write calls in a strace log: "... write(1, ""..., 38) = 38".
std::string write_sizes(const std::string& log)
{
    std::istringstream in(log);
    std::string line, sizes;
    while (std::getline(in, line)) {
        if (line.find("write(") == std::string::npos) continue;
        const auto eq = line.rfind("= ");
        if (eq == std::string::npos) continue;
        sizes += (sizes.empty() ? "" : ", ") + line.substr(eq + 2);
    }
    return sizes;
}

// ---- the report -----------------------------------------------------------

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

int main(int argc, char** argv)
{
    program = argc > 1 ? argv[1] : SELTRACE_PATH;
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "terminal_report: no program at %s\n", program.c_str());
        return 2;
    }
    std::printf("seltrace in a %dx%d pseudo-terminal, count 12, libvterm behind it\n", window_cols, window_rows);
    std::fflush(stdout);
    try {
        std::vector<std::string> streams;
        report_bytes_and_writes(streams);
        report_other_kinds();
        report_waiting();
        report_viewer_waiting();
        report_times(streams);
    } catch (const std::exception& e) {
        could_not(std::string("the rest: ") + e.what());
    }
    return unmeasured == 0 ? 0 : 1;
}
