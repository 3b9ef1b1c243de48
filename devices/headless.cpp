/*
 * Takes keys from one stream and draws into a window in memory, whose text reaches the other
 * stream only when write_cells() runs. open_headless() hands that call to hand_back_at_exit()
 * before it starts the run, and end_process() leaves through std::exit, so exit handlers still
 * run.
 */
#include "devices/headless.h"

#include <cstdlib>

#include "console/layer_state.h"
#include "devices/platform.h"
#include "stream/cp437.h"

namespace devices {

headless_console::headless_console(int cols, int rows, std::FILE* keys, std::FILE* cells)
    : screen_(cols, rows), keys_(keys), cells_(cells)
{}

void headless_console::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    screen_.set_cell(col, row, byte, attr);
}

bool headless_console::scroll_rows(int top, int bottom, int by, std::uint8_t attr)
{
    return screen_.scroll_rows(top, bottom, by, attr);
}

console::key_event headless_console::next_key()
{
    for (;;) {
        const int c = std::fgetc(keys_);
        if (c == EOF) {
            return {console::key_event::kind::end_of_input, 0};
        }
        // A CR gives Enter at once, without waiting to see whether a LF follows; the flag lets the
        // next call skip that LF. CR LF LF is two Enters, since the skipped LF clears the flag.
        const bool was_cr = after_cr_;
        after_cr_ = c == '\r';
        if (c == '\n' && was_cr) {
            continue;
        }
        if (c == '\r' || c == '\n') {
            return {console::key_event::kind::character, console::key_byte::enter};
        }
        return {console::key_event::kind::character, static_cast<std::uint8_t>(c)};
    }
}

void headless_console::write_stderr(std::string_view bytes)
{
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

void headless_console::end_process(int status) { std::exit(status); }

void headless_console::write_cells()
{
    if (written_) {
        return;
    }
    written_ = true;
    std::vector<std::string> lines;
    for (const std::vector<console::cell>& row : screen_.transcript()) {
        std::string bytes;
        for (const console::cell& c : row) {
            bytes.push_back(static_cast<char>(c.byte));
        }
        std::string line = stream::console_utf8(bytes);
        // For a row of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(std::move(line));
    }
    // Blank rows between written ones stay, so the rows keep their distances.
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), cells_);
        std::fputc('\n', cells_);
    }
    std::fwrite(stdout_.data(), 1, stdout_.size(), cells_);
    std::fflush(cells_);
}

namespace {

constexpr int headless_cols = 80;
constexpr int headless_rows = 25;

// The headless console stands where the terminal would: a run on it is a
// run on a terminal.
bool always() { return true; }
stream::charset messages_charset() { return stream::charset::utf8; }
void no_report(std::string_view) {}
// No signal is held back for the run to end by.
void no_noted_signal() {}

void open_headless()
{
    // Static, because the lambda uses the screen after this function has returned.
    static headless_console screen(headless_cols, headless_rows, stdin, stdout);
    console::hand_back_at_exit([] { screen.write_cells(); });
    console::start(screen);
}

}  // namespace

extern const platform headless_platform;
const platform headless_platform{"headless", always,        always,         messages_charset,
                                 no_report,  open_headless, no_noted_signal};

}  // namespace devices
