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

// Copies up to capacity bytes of the keys the page holds into data. The
// page's terminal hands over each key's bytes in one piece, so when the
// bytes of one piece run out in the middle of a sequence (wait_ms >= 0),
// the rest never comes: 0 at once, and the decoder takes what came as it
// stands. Otherwise it waits for the next piece.
EM_ASYNC_JS(int, page_read_keys, (std::uint8_t* data, std::size_t capacity, int wait_ms), {
    let bytes = Module.page.take_keys(capacity, wait_ms >= 0);
    if (bytes === null && wait_ms < 0) {
        await Module.page.keys_arrived();
        bytes = Module.page.take_keys(capacity, false);
    }
    if (bytes === null) {
        return 0;
    }
    HEAPU8.set(bytes, data);
    return bytes.length;
});

// As page_read_keys, but waiting at most wait_ms for the next piece: 0
// when none came in time.
EM_ASYNC_JS(int, page_read_keys_within, (std::uint8_t* data, std::size_t capacity, int wait_ms), {
    let bytes = Module.page.take_keys(capacity, false);
    if (bytes === null) {
        await Promise.race([Module.page.keys_arrived(), new Promise((done) => setTimeout(done, wait_ms))]);
        bytes = Module.page.take_keys(capacity, false);
    }
    if (bytes === null) {
        return 0;
    }
    HEAPU8.set(bytes, data);
    return bytes.length;
});

}  // namespace

// The page's terminal erases in the background colour and takes UTF-8.
browser_terminal::browser_terminal(int cols, int rows)
    : byte_terminal(terminal_kind{true, charset::utf8}, key_decoder::source::terminal)
{
    take_size(cols, rows);
}

// Standard output and standard error are the page's terminal, as a
// terminal is for a program started in it.
void browser_terminal::put(stream, std::string_view bytes)
{
    page_write(bytes.data(), bytes.size());
}

int browser_terminal::read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how)
{
    if (how == key_read::key_or_change && wait_ms >= 0) {
        return page_read_keys_within(data, capacity, wait_ms);
    }
    // The rest of a sequence comes in the same piece or not at all.
    return page_read_keys(data, capacity, how == key_read::rest_of_sequence ? wait_ms : -1);
}

// The page's terminal is standard output, as a terminal window is for a
// program started in it.
bool standard_output_is_terminal() { return true; }
bool terminal_available() { return true; }

void init_console()
{
    static browser_terminal terminal(page_cols(), page_rows());
    terminal.hand_back_at_exit();
    start(terminal);
}

}  // namespace console
