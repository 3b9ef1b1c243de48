// The browser back end. The program runs on the page's own thread, so a
// wait for a key is an Asyncify suspension on a promise that the page keeps
// until its terminal hands over the next key's bytes: no loop and no timer
// run meanwhile.
#include "devices/browser_terminal.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "console/layer.h"
#include "devices/platform.h"
#include "devices/usage_report.h"
#include "stream/cp437.h"

namespace devices {
namespace {

// The JavaScript bodies below are not C++: the formatter leaves them be.
// clang-format off
// The page object is given to the program as Module.page (web/page.js).
EM_JS(void, page_write, (const char* data, std::size_t size), {
    Module.page.write(HEAPU8.slice(data, data + size));
});

EM_JS(int, page_cols, (), { return Module.page.cols(); });
EM_JS(int, page_rows, (), { return Module.page.rows(); });

EM_JS(void, page_announce, (const char* data, std::size_t size), {
    Module.page.announce(new TextDecoder().decode(HEAPU8.slice(data, data + size)));
});
EM_JS(void, page_question_answered, (const char* data, std::size_t size), {
    if (Module.page.question_answered) {
        Module.page.question_answered(new TextDecoder().decode(HEAPU8.slice(data, data + size)));
    }
});
EM_JS(void, page_entry_begun, (), { Module.page.entry_begun(); });
EM_JS(void, page_answer_wanted, (int kind), { Module.page.answer_wanted(kind); });
EM_JS(void, page_result_written, (), { Module.page.result_written(); });
EM_JS(void, page_second_screen, (int open), { Module.page.second_screen(open !== 0); });

// Copies up to capacity bytes of the keys the page holds into data. The
// page's terminal hands over each key's bytes in one piece, so when the
// bytes of one piece run out in the middle of a sequence (wait_ms >= 0),
// the rest never comes: 0 at once, and the decoder takes what came as it
// stands. Otherwise it waits for the next piece.
EM_ASYNC_JS(int, page_read_keys, (std::uint8_t* data, std::size_t capacity, int wait_ms), {
    let bytes = Module.page.take_keys(capacity, wait_ms >= 0);
    while (bytes === null && wait_ms < 0) {
        await Module.page.keys_arrived();
        bytes = Module.page.take_keys(capacity, false);
    }
    if (bytes === null) {
        return 0;
    }
    HEAPU8.set(bytes, data);
    return bytes.length;
});

// As page_read_keys, but waiting at most wait_ms (-1: no limit) for the
// next piece: 0 when none came in time, -2 (key_stream::interrupted) when
// the terminal is no longer cols x rows.
EM_ASYNC_JS(int, page_read_keys_within, (std::uint8_t* data, std::size_t capacity, int wait_ms, int cols, int rows), {
    const resized = () => Module.page.cols() !== cols || Module.page.rows() !== rows;
    let bytes = Module.page.take_keys(capacity, false);
    if (bytes === null && !resized()) {
        const waits = [Module.page.keys_arrived()];
        if (wait_ms >= 0) {
            waits.push(new Promise((done) => setTimeout(done, wait_ms)));
        }
        await Promise.race(waits);
        bytes = Module.page.take_keys(capacity, false);
    }
    if (bytes === null) {
        return resized() ? -2 : 0;
    }
    HEAPU8.set(bytes, data);
    return bytes.length;
});
// clang-format on

}  // namespace

// The page's terminal erases in the background colour and takes UTF-8.
browser_terminal::browser_terminal(int cols, int rows)
    : stream::byte_terminal(stream::terminal_kind{true, stream::charset::utf8}, stream::key_decoder::source::terminal)
{
    take_size(cols, rows);
}

bool browser_terminal::size_differs() const { return page_cols() != cols() || page_rows() != rows(); }

// The page's terminal took a new size: the browser window, the text size.
bool browser_terminal::resized(int& cols, int& rows)
{
    if (!size_differs()) {
        return false;
    }
    cols = page_cols();
    rows = page_rows();
    take_size(cols, rows);
    return true;
}

bool browser_terminal::changed() { return size_differs(); }

// The words are the console's bytes, as the tables hold them; the page reads
// UTF-8.
void page_events::announce(std::string_view words)
{
    const std::string said = stream::console_utf8(words);
    page_announce(said.data(), said.size());
}

void page_events::entry_begins() { page_entry_begun(); }

// 0 none, 1 t or f, 2 a number.
void page_events::answer_wanted(console::answer_kind kind) { page_answer_wanted(static_cast<int>(kind)); }
void page_events::question_answered(std::string_view record_json)
{
    page_question_answered(record_json.data(), record_json.size());
}

// After the result's mark the next wait is the final one.
void page_events::step_begins(const console::step_mark& s, int row)
{
    (void)row;
    if (s.kind == console::step_kind::result) {
        page_result_written();
    }
}

void browser_terminal::second_screen_shown(bool shown) { page_second_screen(shown ? 1 : 0); }

// Standard output and standard error are the page's terminal, as a
// terminal is for a program started in it.
void browser_terminal::put(sink, std::string_view bytes) { page_write(bytes.data(), bytes.size()); }

// A new size of the page's terminal ends a wait for a key or a change, so
// the viewer draws the window anew; the rest of a sequence comes in the
// same piece or not at all.
int browser_terminal::read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how)
{
    if (how == key_read::key_or_change) {
        return page_read_keys_within(data, capacity, wait_ms, cols(), rows());
    }
    return page_read_keys(data, capacity, how == key_read::rest_of_sequence ? wait_ms : -1);
}

// The page's terminal is standard output, as a terminal window is for a
// program started in it.
namespace {

bool standard_output_is_terminal() { return true; }
bool terminal_available() { return true; }
stream::charset messages_charset() { return stream::charset::utf8; }

void open_page_terminal()
{
    static browser_terminal terminal(page_cols(), page_rows());
    static page_events events;
    terminal.hand_back_at_exit();
    console::start(terminal, events);
}

// No signal here is held back for the run to end by.
void no_noted_signal() {}

}  // namespace

extern const platform browser_terminal_platform;
const platform browser_terminal_platform{"page",           standard_output_is_terminal, terminal_available,
                                         messages_charset, report_usage_error,          open_page_terminal,
                                         no_noted_signal};

}  // namespace devices
