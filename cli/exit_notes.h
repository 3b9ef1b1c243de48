// The lines standard error gets once the terminal is given back: the entry
// that ended the run with status 106 and what it should have been, and the
// seed chosen for random data given none, so that the run can be repeated;
// a practice record its file did not take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/binding.h"
#include "stream/charset.h"

namespace cli {

// "seltrace: 'abc' is not a whole number (exit status 106)": the entry's
// bytes (code page 437, as the layer holds them) quoted for a terminal
// that shows the set `messages`.
std::string failed_entry_line(const console::failed_entry& f, stream::charset messages = stream::charset::utf8);
// "seltrace: random data; repeat with --seed=490173757".
std::string seed_line(std::uint64_t seed);

// Writes those that apply at the process's exit, after the terminal's own
// hand-back: first called before the terminal is opened, whose hand-back at
// exit is then registered later and so runs first; a later call only
// changes the seed to name.
void note_at_exit(std::optional<std::uint64_t> chosen_seed, stream::charset messages = stream::charset::utf8);

// Lines written after those: a practice record that could not go to its
// file, with the line that says why.
void note_record_at_exit(std::string lines);

}  // namespace cli
