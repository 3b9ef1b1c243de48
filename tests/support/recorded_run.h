// Whole dialogues on an in-memory console through the recording console,
// and the session the step viewer is given at the final wait.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/screen.h"
#include "texts/language.h"
#include "viewer/session.h"

namespace test {

struct recorded_run {
    viewer::session session;
    int status = -1;
};

// The dialogue with the keys of `script` (see screen::keys) on a cols x
// rows window in the language `words`, its data from `data`; the viewer
// itself is not shown.
recorded_run record_run(std::string_view script, const texts::language& words = texts::indonesian, int delay_ms = 0,
                        int cols = 80, int rows = 25, const tracer::data_plan& data = {});

// A recorded row as text: its cells in UTF-8, trailing blanks dropped.
std::string text_of(const std::vector<console::cell>& row);

// The first `count` cells of a row as bytes, for a window's row compared
// with a text.
std::string bytes_of(const std::vector<console::cell>& row, std::size_t from = 0,
                     std::size_t count = std::string::npos);

}  // namespace test
