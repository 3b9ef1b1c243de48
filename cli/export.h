// A recorded run written out for keeping: plain text, text with ANSI
// colours, or one self-contained HTML page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "console/memory_backend.h"

namespace cli {

using record_rows = std::vector<std::vector<console::cell>>;

struct page_facts {
    std::string_view lang;  // the page's lang attribute
    std::string title;
};

// From the first row that holds anything to the last. Cells come out in
// UTF-8. Text drops each row's blanks in the window's colours at its end;
// ansi writes every cell of the row, sets each change of colours with SGR
// and resets at the row's end.
std::string render(const record_rows& rows, std::uint8_t fill_attr, output_format format,
                   const page_facts& page);

}  // namespace cli
