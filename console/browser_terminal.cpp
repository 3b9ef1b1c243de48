// The browser back end. The program runs on the page's own thread, so a
// wait for a key is an Asyncify suspension on a promise that the page keeps
// until its terminal hands over the next key's bytes: no loop and no timer
// run meanwhile.
#include "console/browser_terminal.h"

#include <emscripten.h>

#include <cstdlib>

#include "console/layer.h"
#include "console/platform.h"

namespace console {
namespace {

// The page object is given to the program as Module.page (web/page.js).
EM_JS(void, page_write, (const char* data, std::size_t size), {
    Module.page.write(HEAPU8.slice(data, data + size));
});

EM_JS(int, page_cols, (), { return Module.page.cols(); });
EM_JS(int, page_rows, (), { return Module.page.rows(); });

EM_JS(void, page_announce, (const char* data, std::size_t size), {
    Module.page.announce(new TextDecoder().decode(HEAPU8.slice(data, data + size)));
});
EM_JS(void, page_entry_begun, (), { Module.page.entry_begun(); });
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

browser_terminal* active_terminal = nullptr;

void at_exit() { active_terminal->hand_back(); }

}  // namespace

// The page's terminal erases in the background colour and takes UTF-8.
browser_terminal::browser_terminal(int cols, int rows)
    : cols_(cols), rows_(rows), encoder_(terminal_kind{true, charset::utf8}, cols, rows),
      keys_(key_decoder::source::terminal)
{
}

console_info browser_terminal::info()
{
    return {cols_, rows_, 1, 1, 0x07};
}

bool browser_terminal::size_differs() const { return page_cols() != cols_ || page_rows() != rows_; }

bool browser_terminal::resized(int& cols, int& rows)
{
    if (!size_differs()) {
        return false;
    }
    cols_ = cols = page_cols();
    rows_ = rows = page_rows();
    encoder_.resize(cols_, rows_);
    return true;
}

void browser_terminal::announce(std::string_view words) { page_announce(words.data(), words.size()); }

void browser_terminal::begin_entry() { page_entry_begun(); }

// After the result's mark the next wait is the final one.
void browser_terminal::mark_step(const step_mark& s, int row)
{
    (void)row;
    if (s.kind == step_kind::result) {
        page_result_written();
    }
}

void browser_terminal::set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr)
{
    encoder_.set_cell(col, row, byte, attr);
}

void browser_terminal::scroll_up(std::uint8_t attr)
{
    encoder_.scroll_up(attr);
}

void browser_terminal::blank(std::uint8_t attr)
{
    encoder_.blank(attr);
}

// As on a POSIX terminal, the batch goes out when the program is about to
// wait or end.
void browser_terminal::place_cursor(int col, int row)
{
    encoder_.place_cursor(col, row);
}

void browser_terminal::send()
{
    const std::string_view bytes = encoder_.pending();
    if (!bytes.empty()) {
        page_write(bytes.data(), bytes.size());
        encoder_.sent();
    }
}

key_event browser_terminal::next_key()
{
    encoder_.complete();
    send();
    return keys_.next([](std::uint8_t* data, std::size_t capacity, int wait_ms) {
        return page_read_keys(data, capacity, wait_ms);
    });
}

// A new size of the page's terminal ends the wait, so the viewer draws
// the window anew.
key_wait browser_terminal::wait_key(int timeout_ms, key_event& e)
{
    encoder_.complete();
    send();
    // A wait of another length is the decoder's, for the rest of a
    // sequence, which comes in the same piece or not at all.
    const bool got = keys_.next_within(timeout_ms, e, [this, timeout_ms](std::uint8_t* data, std::size_t capacity, int wait_ms) {
        return wait_ms == timeout_ms ? page_read_keys_within(data, capacity, wait_ms, cols_, rows_)
                                     : page_read_keys(data, capacity, wait_ms);
    });
    if (got) {
        return key_wait::key;
    }
    return size_differs() ? key_wait::changed : key_wait::timeout;
}

bool browser_terminal::open_second_screen(int& cols, int& rows)
{
    encoder_.enter_alternate_screen();
    send();
    page_second_screen(1);
    cols = cols_;
    rows = rows_;
    return true;
}

void browser_terminal::close_second_screen()
{
    encoder_.leave_alternate_screen();
    send();
    page_second_screen(0);
}

// Standard output and standard error are the page's terminal, as a
// terminal is for a program started in it; the report stands in the
// terminal's own colours.
void browser_terminal::write_stdout(std::string_view bytes)
{
    if (!report_started_) {
        encoder_.plain_text();
    }
    report_started_ = true;
    send();
    page_write(bytes.data(), bytes.size());
}

void browser_terminal::write_stderr(std::string_view bytes)
{
    send();
    page_write(bytes.data(), bytes.size());
}

void browser_terminal::hand_back()
{
    if (!handed_back_) {
        handed_back_ = true;
        encoder_.hand_back();
    }
    send();
}

void browser_terminal::end_process(int status)
{
    hand_back();
    std::exit(status);
}

// The page's terminal is standard output, as a terminal window is for a
// program started in it.
bool standard_output_is_terminal() { return true; }
bool terminal_available() { return true; }

void init_console()
{
    static browser_terminal terminal(page_cols(), page_rows());
    active_terminal = &terminal;
    std::atexit(at_exit);
    start(terminal);
}

}  // namespace console
