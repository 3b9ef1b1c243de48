// A recorded run written out for keeping: plain text, text with ANSI
// colours, or one self-contained HTML page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "console/cell.h"
#include "decorators/record_backend.h"

namespace cli {

// What the page says beside the rows, in the run's language, and the
// trace's steps, which keep their rows together on paper.
struct page_facts {
    std::string_view lang;  // the page's lang attribute
    std::string title;      // also its heading
    std::string_view data_label;
    std::string values;  // the data as drawn, "70, 50, 6"
    std::string_view selected_legend;
    std::string_view sorted_legend;
    std::string_view command_label;
    std::string command;  // the command line that gives the same run
    std::vector<decorators::record_backend::step> steps;
};

// From the first row that holds anything to the last. Cells come out in
// UTF-8. Text drops each row's blanks in the window's colours at its end;
// ansi writes every cell of the row, sets each change of colours with SGR
// and resets at the row's end.
std::string render(const console::grid& rows, std::uint8_t fill_attr, output_format format, const page_facts& page);

}  // namespace cli
