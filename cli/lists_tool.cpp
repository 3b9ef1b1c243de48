// Writes the lists a user sees, from the program's own tables, for the
// files that must be static: `completion` gives the shell's completion its
// words (NAME=words lines), `page` gives the web page lists.js, its
// choices, and each language's code, name, legend and the page's words.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/lists.h"
#include "documents/escapes.h"
#include "selection/variant.h"
#include "selection/variant_words.h"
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

// A JavaScript string in single quotes: the lists hold printing characters
// only, in UTF-8.
std::string js(std::string_view s) { return documents::backslash_quoted(s, '\''); }

// A text of a language's table (code page 437 bytes) as a JavaScript
// string of its characters.
std::string js_text(std::string_view s) { return js(stream::console_utf8(s)); }

// What the marks and colours of the viewer's array row mean, as its help
// screen says: D[k], D[imax], a swap's cells, the sorted part.
// The page's own words by the names the page looks them up by.
const std::pair<const char*, texts::text texts::page_words::*> page_word_names[] = {
    {"intro", &texts::page_words::intro},
    {"smaller_text", &texts::page_words::smaller_text},
    {"larger_text", &texts::page_words::larger_text},
    {"options", &texts::page_words::options},
    {"terminal_keys", &texts::page_words::terminal_keys},
    {"form_values", &texts::page_words::form_values},
    {"form_count", &texts::page_words::form_count},
    {"form_variant", &texts::page_words::form_variant},
    {"form_ask_menu", &texts::page_words::form_ask_menu},
    {"form_data", &texts::page_words::form_data},
    {"form_fixed_values", &texts::page_words::form_fixed_values},
    {"form_seed", &texts::page_words::form_seed},
    {"form_language", &texts::page_words::form_language},
    {"form_step", &texts::page_words::form_step},
    {"form_delay", &texts::page_words::form_delay},
    {"form_quiz", &texts::page_words::form_quiz},
    {"form_name", &texts::page_words::form_name},
    {"form_size", &texts::page_words::form_size},
    {"form_run", &texts::page_words::form_run},
    {"form_copy", &texts::page_words::form_copy},
    {"form_help", &texts::page_words::form_help},
    {"first", &texts::page_words::first},
    {"first_step", &texts::page_words::first_step},
    {"step_back", &texts::page_words::step_back},
    {"next_step", &texts::page_words::next_step},
    {"last", &texts::page_words::last},
    {"last_step", &texts::page_words::last_step},
    {"play", &texts::page_words::play},
    {"play_or_pause", &texts::page_words::play_or_pause},
    {"leave", &texts::page_words::leave},
    {"leave_steps", &texts::page_words::leave_steps},
    {"pan_left", &texts::page_words::pan_left},
    {"pan_right", &texts::page_words::pan_right},
    {"number", &texts::page_words::number},
    {"enter", &texts::page_words::enter},
    {"run_again", &texts::page_words::run_again},
    {"loading", &texts::page_words::loading},
    {"running", &texts::page_words::running},
    {"press_enter", &texts::page_words::press_enter},
    {"finished", &texts::page_words::finished},
    {"could_not_run", &texts::page_words::could_not_run},
    {"options_wrong", &texts::page_words::options_wrong},
    {"see_terminal", &texts::page_words::see_terminal},
    {"options_wrong_tail", &texts::page_words::options_wrong_tail},
    {"help_tail", &texts::page_words::help_tail},
    {"not_whole", &texts::page_words::not_whole},
    {"ended_with", &texts::page_words::ended_with},
    {"stopped", &texts::page_words::stopped},
    {"help_status", &texts::page_words::help_status},
    {"package_title", &texts::page_words::package_title},
    {"platform_failed", &texts::page_words::platform_failed},
    {"platform_failed_tail", &texts::page_words::platform_failed_tail},
};

std::string page_words(const texts::language& l)
{
    std::string out = "{";
    for (const auto& [name, member] : page_word_names) {
        out += std::string(out.size() == 1 ? " " : ",\n      ") + name + ": " + js_text(l.web.*member);
    }
    // The help's title names its button.
    return out + ",\n      keys_and_marks: " + js_text(l.viewer.help_title) + " }";
}

std::string legend(const texts::viewer_words& w)
{
    std::string out = "[";
    // The marks that have a sample cell: D[k], D[imax], the swap's, the
    // sorted part, the cell imax left.
    for (std::size_t m = 0; m < 5; ++m) {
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
        // The score's pieces, for the page's list of results.
        const texts::practice_words& p = l->practice;
        const std::string score = "{ right_of: " + js_text(p.score_right_of) +
                                  ", questions: " + js_text(p.score_questions) +
                                  ", answered_head: " + js_text(p.score_answered_head) +
                                  ", answered_tail: " + js_text(p.score_answered_tail) + " }";
        out += "  { code: " + js(l->code) + ", name: " + js(l->name) + ",\n    legend: " + legend(l->viewer) +
               ",\n    words: " + page_words(*l) + ",\n    score: " + score + " },\n";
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
