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

// Whose sheet it is: the learner's name on the name line (empty: a line
// to write on) and the seed of their data (empty: none).
struct sheet_owner {
    std::string name;
    std::string seed;
};

// The learner's part, then the answer key: text puts a form feed before
// the key, HTML a page break.
std::string render_worksheet(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                             const page_facts& page, const texts::language& words, const sheet_owner& owner = {});

// The learner's part alone, and the answer key alone, for a key kept in a
// file of its own.
std::string render_sheet_only(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                              const page_facts& page, const texts::language& words, const sheet_owner& owner = {});
std::string render_key_only(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                            const page_facts& page, const texts::language& words);

}  // namespace documents
