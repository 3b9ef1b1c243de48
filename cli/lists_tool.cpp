// Writes the lists a user sees, from the program's own tables, for the
// files that must be static: `completion` gives the shell's completion its
// words (NAME=words lines), `page` gives the web page lists.js, its
// choices, and each language's code, name and legend.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/lists.h"
#include "selection/variant.h"
#include "stream/cp437.h"
#include "texts/language.h"

namespace {

std::string words(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : " ") + n;
    }
    return out;
}

// A JavaScript string: the lists hold printable ASCII, with quotes and
// backslashes escaped.
std::string js(std::string_view s)
{
    std::string out = "'";
    for (const char c : s) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "'";
}

// A text of a language's table (code page 437 bytes) as a JavaScript
// string of its characters.
std::string js_text(std::string_view s)
{
    std::string utf8;
    for (const char c : s) {
        char piece[3];
        utf8.append(piece, static_cast<std::size_t>(stream::cp437_to_utf8(static_cast<std::uint8_t>(c), piece)));
    }
    return js(utf8);
}

// What the marks and colours of the viewer's array row mean, as its help
// screen says: D[k], D[imax], a swap's cells, the sorted part.
std::string legend(const texts::viewer_words& w)
{
    std::string out = "[";
    for (std::size_t m = 0; m < 4; ++m) {
        out += (m == 0 ? "" : ", ") + js_text(w.help_marks[m]);
    }
    return out + "]";
}

std::string trimmed(std::string_view s)
{
    const std::size_t from = s.find_first_not_of(' ');
    return from == std::string_view::npos ? std::string() : std::string(s.substr(from));
}

void completion()
{
    std::printf("LANGUAGES=%s\n", words(cli::language_codes()).c_str());
    std::printf("FORMATS=%s\n", words(cli::format_names()).c_str());
    std::printf("KINDS=%s\n", words(cli::kind_names()).c_str());
    std::printf("CHOICES=%s\n", words(cli::choice_numbers()).c_str());
}

void page()
{
    std::string out = "// The lists seltrace takes, written from its own tables when the site is built.\n";
    out += "export const languages = [\n";
    for (const texts::language* l : texts::all_languages()) {
        out += "  { code: " + js(l->code) + ", name: " + js(l->name) + ",\n    legend: " + legend(l->viewer) + " },\n";
    }
    // The page is in English: the menu's items in the English table.
    out += "];\nexport const choices = [\n";
    for (const selection::variant& v : selection::variants) {
        out += "  { value: " + js(std::to_string(v.choice)) +
               ", label: " + js(trimmed(selection::menu_item(v, texts::english))) + " },\n";
    }
    out += "];\nexport const data_kinds = [\n";
    for (const cli::kind_name& k : cli::data_kinds) {
        out += "  { name: " + js(k.name) + ", label: " + js(k.page_label) + " },\n";
    }
    out += "];\nexport const delay = { least: " + std::to_string(cli::least_delay_ms) +
           ", most: " + std::to_string(cli::most_delay_ms) + " };\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view what = argc == 2 ? argv[1] : "";
    if (what == "completion") {
        completion();
    } else if (what == "page") {
        page();
    } else {
        std::fputs("usage: seltrace_lists completion|page\n", stderr);
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
