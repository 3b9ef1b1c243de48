// Every list of names a user sees, once: the languages, the formats, the
// kinds of data, the menu's choices and the delay's limits. The help, the
// usage errors, the shell's completion and the web page's choices are all
// built from these (the last two at build time, by cli/lists_tool.cpp).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "documents/format.h"
#include "tracer/data.h"

namespace cli {

using documents::format_name;
using documents::format_use;
using documents::formats;
using documents::one_writer_each;
using documents::output_format;
using documents::row_of;

struct kind_name {
    std::string_view name;
    tracer::data_kind kind;
    std::string_view note;        // said in the help after the name
    std::string_view page_label;  // the web page's choice
};
inline constexpr std::array<kind_name, 4> data_kinds{{
    {"sorted", tracer::data_kind::sorted, "best case", "sorted (best case)"},
    {"reversed", tracer::data_kind::reversed, "worst case", "reversed (worst case)"},
    {"equal", tracer::data_kind::equal, "ties", "all equal (ties)"},
    {"random", tracer::data_kind::random, "0 to 98", "random"},
}};

// Milliseconds between steps that --delay takes.
inline constexpr int least_delay_ms = 100;
inline constexpr int most_delay_ms = 10000;

// "a, b or c".
std::string either(const std::vector<std::string>& names);

// The names alone, in their order: what a usage error and the completion
// offer.
std::vector<std::string> language_codes();
std::vector<std::string> format_names();
// The formats a run, --summary or --worksheet can be written in; and those
// it can't.
std::vector<std::string> format_names(format_use use, bool can);
std::vector<std::string> kind_names();
std::vector<std::string> choice_numbers();

// The help's words for each list: "id (Indonesian, the default) or en
// (English)", "1 maximum ascending, 2 maximum descending, ...".
std::string languages_in_words();
// "text, ansi (colours for less -R) or html (csv: --summary)".
std::string formats_in_words();
std::string kinds_in_words();
std::string choices_in_words();
// "100 to 10000".
std::string delay_limits();

}  // namespace cli
