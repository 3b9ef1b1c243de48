// The two ways a run goes: on the terminal, or into a record written out
// as a file without any terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "cli/options.h"
#include "decorators/record_tee.h"
#include "decorators/scripted_keys.h"
#include "quiz/quiz.h"
#include "tracer/run.h"

namespace cli {

// The run the request asks for: its language and data, and for random data
// given no seed one chosen now, below 2^31 so that --seed takes it back as
// it is shown.
tracer::run run_of(const request& r);

// Writes all of content to standard output; false when it could not.
bool write_standard_output(std::string_view content);

// A document written where the request sends it: standard output for no
// file or "-", else the file, replaced whole or not at all. `status` once
// it is written; 1, said on standard error, when it could not be.
int write_output(const request& r, std::string_view content, int status = 0);

// The run on the terminal with the request's settings, the terminal opened
// for it: answers given on the command line become its first keys; the
// viewer, or practice mode, shows the trace's record at the final wait, and
// practice mode's score line then follows the plain run on the normal
// screen. The caller runs the dialogue on `run` itself, so that a failure
// report names the routines from the dialogue to the program's entry.
class terminal_run {
public:
    // open_console opens the back end picked at start-up and binds the
    // layer to it.
    terminal_run(const request& r, void (*open_console)());
    terminal_run(const terminal_run&) = delete;
    terminal_run& operator=(const terminal_run&) = delete;

    tracer::run run;

private:
    std::optional<std::uint64_t> seed_;
    std::optional<quiz::score> score_;
    std::vector<std::string> review_;  // the wrong answers' rows under the score
    std::optional<decorators::record_tee> tee_;
    std::optional<decorators::scripted_keys> answers_;
};

// The whole run into a record, then out in the chosen format to the file
// or standard output (batch.cpp). The exit status.
int run_batch(const request& r);

}  // namespace cli
