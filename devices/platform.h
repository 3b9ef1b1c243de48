// The back ends a run can stand on, each a value: what its platform answers
// before the program decides whether to open a console at all, and how it
// opens one. The program picks one at start-up; the rest of the program
// only ever sees the value it picked.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "stream/charset.h"

namespace devices {

struct platform {
    // As the environment's SELTRACE_CONSOLE names it.
    std::string_view name;
    // Standard output is a terminal (a console on Windows), not a file or
    // a pipe.
    bool (*standard_output_is_terminal)();
    // A terminal to open exists: standard output, or the process's own
    // terminal (the console on Windows) while standard output goes
    // elsewhere.
    bool (*terminal_available)();
    // The set the terminal shows the program's messages in, which decides
    // what of an argument they spell out.
    stream::charset (*messages_charset)();
    // A usage error's message for a front end that tells it in words of its
    // own (the web page's status line); the line on standard error follows
    // on every platform.
    void (*report_usage_error)(std::string_view message);
    // Opens the console and binds the layer to it (console::start). With
    // none at all it reports on standard error and ends the process with
    // status 1.
    void (*open_console)();
    // A signal that came while the second screen showed and was only noted
    // (a hang-up, SIGTERM: the run left that screen its own way and kept
    // practice's record) ends the process now, as it would have at once.
    // Registered with atexit before anything else, so that it runs after
    // every other note.
    void (*end_by_noted_signal)();
};

// Every back end of this build, the platform's own terminal first: each
// a `const platform <name>_platform` in its device's file, listed by
// CMakeLists.txt in SELTRACE_PLATFORMS.
std::span<const platform* const> platforms();

// The back end a setting names (SELTRACE_CONSOLE): the first when there is
// no setting or it is empty, none when it names no back end.
const platform* chosen_platform(const char* setting);
// "terminal or headless": the names a setting may give.
std::string platform_names();

}  // namespace devices
