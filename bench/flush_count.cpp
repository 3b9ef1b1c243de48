/*
 * Counts how often the console layer flushes and waits for keys in one in-process dialogue, and
 * pulls the write figures to set against them out of strace's text. The counting back end forwards
 * each call to an in-memory one and remembers whether something was drawn since the last key wait.
 * The two parsers work on plain text and share no state with it.
 */
#include "flush_count.h"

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

#include "console/backend.h"
#include "console/layer.h"
#include "devices/memory_backend.h"
#include "report_harness.h"
#include "tracer/dialogue.h"

namespace report {
namespace {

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
    // Set by a cell change or a real cursor move and cleared at each key wait, so two waits with
    // nothing drawn between them need one write, not two.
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
        // Compared before forwarding, while the inner back end still holds the old position. A
        // flush that moves nothing adds to flushes but does not set drawn.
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

}  // namespace

flush_count count_flushes(int choice)
{
    counting_backend b(window_cols, window_rows);
    // All keys are queued before the layer starts: choice 3 gives "12\r3\r\r", the count, the
    // choice and the final Enter.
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
        // In a strace -c row the fourth column is the calls. An errors column may follow it, so
        // the name is taken from the end: "100.00 0.000120 4 30 write" gives 30.
        if (w.size() >= 5 && w.back() == "write") return std::atol(w[3].c_str());
    }
    return std::nullopt;
}

std::string write_sizes(const std::string& log)
{
    std::istringstream in(log);
    std::string line, sizes;
    while (std::getline(in, line)) {
        if (line.find("write(") == std::string::npos) continue;
        // Searched from the right, because the call's arguments come before the result. A line
        // with no result is skipped.
        const auto eq = line.rfind("= ");
        if (eq == std::string::npos) continue;
        sizes += (sizes.empty() ? "" : ", ") + line.substr(eq + 2);
    }
    return sizes;
}

}  // namespace report
