// A worksheet of a run: the run with the learner's part left blank to fill
// in by hand, then its answer key, the handout of the same run, from a new
// page.
#pragma once

#include <cstdint>
#include <string>

#include "documents/export.h"
#include "documents/format.h"
#include "documents/sheet.h"
#include "texts/names.h"

namespace documents {

// Text puts a form feed before the key, HTML a page break.
std::string render_worksheet(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                             const page_facts& page, const texts::language& words);

}  // namespace documents
