// The step viewer's bytes for each step, against the least that step's
// change needs, in a pseudo-terminal read through libvterm (the end-to-end
// harness's emulator): the program steps through a count-12 run with Right,
// and after each step the window before and after are compared.
//
// The least a step needs: the best vertical shift of the window before (any
// number of rows up or down, of the whole window; what a shift brings in is
// blank), costing the 4 or 5 bytes of ESC [ n S or ESC [ n T when there is
// one, plus each cell that still differs from the window after, in text or
// colours, at the UTF-8 bytes of its character. Cursor moves and colour
// changes are not counted, so no stream reaches it.
//
// It prints figures and judges nothing; it exits non-zero only when
// something could not be measured.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_terminal.h"

namespace {

struct window_size {
    int cols;
    int rows;
};

bool same(const e2e::cell& a, const e2e::cell& b) { return a.text == b.text && a.fg == b.fg && a.bg == b.bg; }

std::vector<e2e::cell_row> window_of(const e2e::pty_terminal& term)
{
    std::vector<e2e::cell_row> rows;
    for (int r = 0; r < term.rows(); ++r) rows.push_back(term.row_cells(r));
    return rows;
}

// Row r of a window, counted from 0.
const e2e::cell_row& row_of(const std::vector<e2e::cell_row>& window, int r)
{
    return window[static_cast<std::size_t>(r)];
}

std::size_t least_change(const std::vector<e2e::cell_row>& before, const std::vector<e2e::cell_row>& after)
{
    const int rows = static_cast<int>(after.size());
    std::size_t least = static_cast<std::size_t>(-1);
    for (int shift = -(rows - 1); shift <= rows - 1; ++shift) {
        std::size_t bytes = shift == 0 ? 0 : (std::abs(shift) >= 10 ? 5 : 4);
        for (int r = 0; r < rows && bytes < least; ++r) {
            const int from = r + shift;
            const e2e::cell_row& now = row_of(after, r);
            for (std::size_t c = 0; c < now.size(); ++c) {
                const e2e::cell blank{};
                const e2e::cell& was = from >= 0 && from < rows ? row_of(before, from)[c] : blank;
                if (!same(was, now[c])) bytes += now[c].text.size();
            }
        }
        least = std::min(least, bytes);
    }
    return least;
}

std::string status_of(int step, int steps)
{
    return "langkah " + std::to_string(step) + "/" + std::to_string(steps) + " ";
}

bool status_shows(const e2e::pty_terminal& term, const std::string& status)
{
    for (int r = term.rows() - 3; r < term.rows(); ++r)
        if (term.row_text(r).find(status) != std::string::npos) return true;
    return false;
}

bool report(const std::string& program, window_size size)
{
    constexpr int steps = 100;
    e2e::pty_terminal term(size.rows, size.cols);
    // Another kind of terminal, by its terminfo entry's name; the emulator
    // shows every form of scroll the program may choose.
    e2e::launch_options o;
    const char* kind = std::getenv("VIEWER_STEPS_TERM");
    if (kind != nullptr && *kind != '\0') {
        o.environment = {std::string("TERM=") + kind};
    }
    term.start({program, "--step", "--count=12", "--choice=1"}, o);
    if (!term.wait_until([&] { return status_shows(term, status_of(1, steps)); }) ||
        !term.wait_for_quiet(e2e::pty_terminal::duration(50))) {
        std::printf("could not measure the viewer at %dx%d: no first step\n", size.cols, size.rows);
        return false;
    }
    std::size_t total = 0;
    std::size_t total_least = 0;
    std::size_t most = 0;
    double worst = 0;
    int over = 0;
    int worst_step = 0;
    std::vector<std::size_t> each;
    std::vector<double> ratios;
    for (int step = 2; step <= steps; ++step) {
        const auto before = window_of(term);
        const std::size_t start = term.raw_output().size();
        term.type("\x1b[C");
        if (!term.wait_until([&] { return status_shows(term, status_of(step, steps)); }) ||
            !term.wait_for_quiet(e2e::pty_terminal::duration(20))) {
            std::printf("could not measure the viewer at %dx%d: no step %d\n", size.cols, size.rows, step);
            return false;
        }
        const std::size_t bytes = term.raw_output().size() - start;
        const std::size_t least = std::max<std::size_t>(1, least_change(before, window_of(term)));
        if (const char* dump = std::getenv("VIEWER_STEPS_DUMP"); dump != nullptr && std::atoi(dump) == step) {
            for (int r = 0; r < term.rows(); ++r)
                std::printf("%2d was |%s\n%2d now |%s\n", r, e2e::pty_terminal::row_text_of(row_of(before, r)).c_str(),
                            r, term.row_text(r).c_str());
            for (char ch : term.raw_output().substr(start)) std::printf(ch == 27 ? "\n<ESC>" : "%c", ch);
            std::printf("\n");
        }
        total += bytes;
        total_least += least;
        most = std::max(most, bytes);
        const double ratio = static_cast<double>(bytes) / static_cast<double>(least);
        each.push_back(bytes);
        ratios.push_back(ratio);
        over += ratio > 1.5 ? 1 : 0;
        if (std::getenv("VIEWER_STEPS_EACH") != nullptr)
            std::printf("  step %d: %zu bytes, least %zu, %.2f\n", step, bytes, least, ratio);
        if (ratio > worst) {
            worst = ratio;
            worst_step = step;
        }
    }
    term.type("q\r");
    term.wait_for_exit();
    const int measured = steps - 1;
    std::sort(each.begin(), each.end());
    std::sort(ratios.begin(), ratios.end());
    std::printf("viewer %dx%d, %d steps: %.0f bytes a step (median %zu, most %zu), least %.0f; ratio %.2f over all, "
                "median %.2f, worst %.2f (step %d), %d steps above the goal of 1.5\n",
                size.cols, size.rows, measured, static_cast<double>(total) / measured, each[each.size() / 2], most,
                static_cast<double>(total_least) / measured,
                static_cast<double>(total) / static_cast<double>(total_least), ratios[ratios.size() / 2], worst,
                worst_step, over);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 1 ? argv[1] : SELTRACE_PATH;
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "viewer_steps: no program at %s\n", program.c_str());
        return 2;
    }
    bool all = true;
    for (const window_size size : {window_size{80, 25}, window_size{120, 30}}) {
        all = report(program, size) && all;
    }
    return all ? 0 : 1;
}
