// A fresh layer and run on an in-memory console, for one test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "console/layer.h"
#include "devices/memory_backend.h"
#include "tracer/dialogue.h"
#include "tracer/run.h"

namespace test {

// The trace's colours as every suite expects them.
inline constexpr std::uint8_t normal = 0x70;    // black on light grey
inline constexpr std::uint8_t selected = 0x07;  // light grey on black
inline constexpr std::uint8_t sorted = 0x47;    // light grey on red

struct screen {
    devices::memory_backend console;
    // The run its dialogue, trace and tables work on, fresh for each test.
    tracer::run run;

    explicit screen(int cols = 80, int rows = 25, std::uint8_t attr = 0x07) : console(cols, rows, attr)
    {
        console::start(console);
    }

    // Keys in a short script: plain bytes are typed as they are, and
    // {Home} {End} {Left} {Right} {Up} {Down} {PgUp} {PgDn} {Esc} {BS} {^Z}
    // {^S} {^Y} {LF} {NUL} {Enter} name keys.
    void keys(std::string_view script);

    // Runs the whole dialogue; the exit status it ends with.
    int run_dialogue();

    // Every row of the run, scrolled-off ones first, blanks trimmed from the
    // right, trailing empty rows dropped.
    std::vector<std::string> lines() const;
    // The attributes of one transcript row, columns 1 to count.
    std::vector<std::uint8_t> attrs(int transcript_row, int count) const;
    // The same as a short map: '.' black on light grey, 's' light grey on
    // black (selected), 'r' light grey on red (sorted), '?' anything else.
    std::string colour_map(int transcript_row, int count) const;
};

// The map of a value row whose cell bodies have the given colours, as
// colour_map() shows it over 80 columns.
std::string marked_row_map(std::string_view bodies);

// Lines literally, for expected screens written out in a test.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace test
