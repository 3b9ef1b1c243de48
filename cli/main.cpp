#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/options.h"
#include "cli/run.h"
#include "cli/summary.h"
#include "devices/platform.h"
#include "tracer/dialogue.h"

namespace {

// Help and version go to standard output; a failed write there is an error.
int print(const std::string& text)
{
    if (!cli::write_standard_output(text)) {
        std::fputs("seltrace: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

// Nothing reaches the terminal before the whole command line is known good.
int main(int argc, char** argv)
{
    // The back end, picked before anything else asks the platform.
    const char* setting = std::getenv("SELTRACE_CONSOLE");
    const devices::platform* chosen = devices::chosen_platform(setting);
    if (chosen == nullptr) {
        std::fprintf(stderr, "seltrace: SELTRACE_CONSOLE=%s names no console (%s)\n", setting,
                     devices::platform_names().c_str());
        return 2;
    }
    const devices::platform& platform = *chosen;
    cli::request r = cli::parse(argc, argv, platform.messages_charset());
    if (r.what == cli::request::action::run && r.summary) {
        return cli::run_summary(r);
    }
    const bool batch =
        r.what == cli::request::action::run && cli::decide_batch(r, platform.standard_output_is_terminal());
    if (r.viewing() && !batch) {
        cli::require_terminal(r, platform.terminal_available());
    }
    switch (r.what) {
    case cli::request::action::help: return print(cli::help_text());
    case cli::request::action::version: return print(cli::version_text());
    case cli::request::action::usage_error:
        platform.report_usage_error(r.error);
        std::fputs(cli::usage_error_line(r).c_str(), stderr);
        return 2;
    case cli::request::action::run: break;
    }
    if (batch) {
        return cli::run_batch(r);
    }
    // First registered, so last run: after the terminal's hand-back and the
    // notes for standard error.
    std::atexit(platform.end_by_noted_signal);
    cli::terminal_run on_terminal(r, platform.open_console);
    tracer::run_dialogue(on_terminal.run);
    return 0;
}
