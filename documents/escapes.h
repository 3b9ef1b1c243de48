// Text as a document's quotings want it, each written once: in HTML, and
// as a string of CSS or of JavaScript.
#pragma once

#include <string>
#include <string_view>

namespace documents {

// &, <, > and " as their entities: an element's text or an attribute's
// value in double quotes.
void append_escaped(std::string& out, std::string_view text);
std::string escaped(std::string_view text);

// The text between two `quote` marks, a backslash before each quote mark
// and each backslash in it: a string of CSS ('"') or of JavaScript ('\'').
std::string backslash_quoted(std::string_view text, char quote);

}  // namespace documents
