// A recorded run written out for keeping: plain text, text with ANSI
// colours, or one self-contained HTML page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.h"
#include "decorators/record_backend.h"
#include "documents/format.h"

namespace documents {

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
    std::string_view page_number;  // "page 2 of 6" on paper, in two pieces
    std::string_view page_number_of;
};

// One screen of a page of several, with what stands above it, in a
// section of that class unless none is given.
struct screen_part {
    std::string header;
    const console::grid* rows;
    const std::vector<decorators::record_backend::step>* steps;
    std::string_view section;
};

// From the first row that holds anything to the last. Cells come out in
// UTF-8. Text drops each row's blanks in the window's colours at its end;
// ansi writes every cell of the row, sets each change of colours with SGR
// and resets at the row's end.
std::string render(const console::grid& rows, std::uint8_t fill_attr, output_format format, const page_facts& page);

// The parts of a page, for a page of more than one screen: a text in HTML,
// the heading above a screen (title, data, legend, command), and the page
// of the screens one after another under its title.
std::string escaped(std::string_view text);
std::string html_header(const page_facts& page);
std::string html_document(const std::vector<screen_part>& parts, std::uint8_t fill_attr, const page_facts& page,
                          std::string_view title);

}  // namespace documents
