// A recorded run written out for keeping: plain text, text with ANSI
// colours, or one self-contained HTML page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "console/cell.h"

namespace cli {

struct page_facts {
    std::string_view lang;  // the page's lang attribute
    std::string title;
};

// From the first row that holds anything to the last; each row without the
// blanks in the window's colours at its end. Cells come out in UTF-8; ansi
// sets each change of colours with SGR and resets at each row's end.
std::string render(const console::grid& rows, std::uint8_t fill_attr, output_format format,
                   const page_facts& page);

}  // namespace cli
