// A recorded run written out for keeping: plain text, text with ANSI
// colours, or one self-contained HTML page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell.h"
#include "console/recorded_run.h"
#include "documents/format.h"
#include "tracer/run.h"

namespace documents {

// What the page says beside the rows, in the run's language and in UTF-8
// (a table's words through stream::console_utf8), and the trace's steps,
// which keep their rows together on paper.
struct page_facts {
    std::string lang;   // the page's lang attribute
    std::string title;  // also its heading
    std::string data_label;
    std::string values;  // the data as drawn, "70, 50, 6"
    std::string selected_legend;
    std::string sorted_legend;
    std::string command_label;
    std::string command;  // the command line that gives the same run
    std::vector<console::recorded_step> steps;
    std::string page_number;  // "page 2 of 6" on paper, in two pieces
    std::string page_number_of;
};

// The facts of a run's page: its title, data and legend in the run's
// language, the command that gives the same run as it is given, and the
// trace's steps as the page shows them.
page_facts page_of(const tracer::run& run, std::string command, std::vector<console::recorded_step> steps);

// One screen of a page of several, with what stands above it, in a
// section of that class unless none is given.
struct screen_part {
    std::string header;
    const console::grid* rows;
    const std::vector<console::recorded_step>* steps;
    std::string_view section;
};

// From the first row that holds anything to the last. Cells come out in
// UTF-8. Text drops each row's blanks in the window's colours at its end;
// ansi writes every cell of the row, sets each change of colours with SGR
// and resets at the row's end.
std::string render(const console::grid& rows, std::uint8_t fill_attr, output_format format, const page_facts& page);

// The parts of a page, for a page of more than one screen: the heading
// above a screen (title, data, legend, command), and the page of the
// screens one after another under its title.
std::string html_header(const page_facts& page);
std::string html_document(const std::vector<screen_part>& parts, std::uint8_t fill_attr, const page_facts& page,
                          std::string_view title);

}  // namespace documents
