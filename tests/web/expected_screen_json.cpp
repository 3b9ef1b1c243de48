// The expected-screen model of the end-to-end tests, for the browser tests:
// the rows of a run as JSON, each cell as [character, fg, bg] with the ANSI
// colour numbers its attribute shows as.
//
//   expected_screen_json count_echo=12 count=12 choice_echo=1 choice=1
//                        [values=23,5,17 | seed_word=ani | seed_word_hex=fffe]
//                        [lang=en] [width=80] [score=R/A [row=TEXT]...] [final_enter]
//   expected_screen_json prompts
//
// The second form gives the dialogue's prompts of each language, as the
// product's table has them, with the help's words for the array row's
// marks, and the rows the prompts stand on:
// {"prompts":{"id":{"count":...,"choice":...,"legend":[...]},...},"rows":{"count":3,"choice":15}}.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "expected_screen.h"
#include "tests/support/fixtures.h"
#include "texts/language.h"

namespace {

std::string json_string(const std::string& s)
{
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::vector<std::int32_t> values_of(const std::string& list)
{
    std::vector<std::int32_t> values;
    std::istringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        values.push_back(static_cast<std::int32_t>(std::stol(item)));
    }
    return values;
}

std::string prompts_json()
{
    std::string out = "{\"prompts\":{";
    for (const texts::language* l : texts::all_languages()) {
        out += (out.back() == '{' ? "" : ",") + json_string(std::string(l->code)) +
               ":{\"count\":" + json_string(std::string(l->count_prompt)) +
               ",\"choice\":" + json_string(std::string(l->choice_prompt)) + ",\"legend\":[";
        // The marks with a sample cell: D[k], D[imax], the swap's, the
        // sorted part, the cell imax left.
        for (std::size_t m = 0; m < 5; ++m) {
            out += (m == 0 ? "" : ",") + json_string(std::string(l->viewer.help_marks[m]));
        }
        out += "]}";
    }
    return out + "},\"rows\":{\"count\":" + std::to_string(fixtures::count_prompt_row) +
           ",\"choice\":" + std::to_string(fixtures::choice_prompt_row) + "}}\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "prompts") {
        const std::string out = prompts_json();
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    e2e::run_entries entries;
    int width = 0;
    bool final_enter = false;
    // --data=random --seed=WORD: the count's values by the seed word's rule.
    std::string seed_word;
    // Practice mode's score line after the run: right out of asked.
    int right = -1;
    int asked = 0;
    // The review's rows under it, each written out by the test.
    std::vector<std::string> review;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        if (key == "count_echo") {
            entries.count_echo = value;
        } else if (key == "count") {
            entries.count = std::stoi(value);
        } else if (key == "choice_echo") {
            entries.choice_echo = value;
        } else if (key == "choice") {
            entries.choice = std::stoi(value);
        } else if (key == "values") {
            entries.values = values_of(value);
        } else if (key == "seed_word") {
            seed_word = value;
        } else if (key == "seed_word_hex") {
            // A word of any bytes, two hex digits each, as no argument of
            // JavaScript's can carry them.
            for (std::size_t at = 0; at + 1 < value.size(); at += 2) {
                seed_word += static_cast<char>(std::stoi(value.substr(at, 2), nullptr, 16));
            }
        } else if (key == "lang") {
            entries.lang = value;
        } else if (key == "width") {
            width = std::stoi(value);
        } else if (key == "score") {
            right = std::stoi(value.substr(0, value.find('/')));
            asked = std::stoi(value.substr(value.find('/') + 1));
        } else if (key == "row") {
            review.push_back(value);
        } else if (key == "final_enter") {
            final_enter = true;
        } else {
            std::cerr << "expected_screen_json: unknown argument '" << arg << "'\n";
            return 2;
        }
    }
    if (!seed_word.empty()) {
        entries.values = e2e::seed_word_data(seed_word, entries.count);
    }
    if (width == 0) {
        width = e2e::columns_needed(entries);
    }
    auto lines = e2e::expected_run(entries);
    if (right >= 0) {
        lines.push_back(e2e::expected_score_line(entries, right, asked));
        // Broken at blanks to the width, as practice writes them.
        for (const std::string& r : review)
            for (const std::string& line : e2e::review_lines(r, width)) lines.push_back(e2e::ascii_line(line));
    }
    auto rows = e2e::wrap_to_rows(lines, width);
    if (final_enter) {
        rows = e2e::rows_after_final_enter(rows);
    }
    std::string out = "{\"rows\":[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "[" : ",\n[";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const auto colours = e2e::ansi_of(rows[r][c].attr);
            out += (c == 0 ? "[" : ",[") + json_string(e2e::utf8_of(rows[r][c].ch)) + "," + std::to_string(colours.fg) +
                   "," + std::to_string(colours.bg) + "]";
        }
        out += "]";
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
