// The expected-screen model's rows of a run, printed one a line, so that the
// suites written in shell and in JavaScript compare with the same model.
//
// usage: expected_rows [--lang=LANG] [--marks | --columns] [--score=R/A] [--viewer=COLSxROWS [--pan=P]]
//                      --choice=C (--count=N | [--] VALUE...)
//   C and N are the entries as typed (decimal); VALUEs are the learner's own.
//   --score adds practice mode's score line: R right of A answered.
//   Each row is its text in UTF-8 without trailing blanks; --marks adds a tab
//   and one mark for each cell of that text: n normal, s selected, r sorted.
//   --columns prints only the columns the run needs.
//   --viewer prints the step viewer's window at every step instead, each
//   after a line "@step N" (from 1), panned by P columns.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "expected_screen.h"

namespace {

std::optional<long long> decimal(const std::string& s)
{
    if (s.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        return std::nullopt;
    }
    return v;
}

char mark_of(std::uint8_t attr)
{
    if (attr == e2e::attr_selected) {
        return 's';
    }
    return attr == e2e::attr_sorted ? 'r' : 'n';
}

std::string marks_of(const e2e::expected_line& row, const std::string& text)
{
    std::string marks;
    std::size_t bytes = 0;
    for (const auto& c : row) {
        if (bytes >= text.size()) {
            break;
        }
        bytes += e2e::utf8_of(c.ch).size();
        marks += mark_of(c.attr);
    }
    return marks;
}

int usage(const char* why)
{
    std::fprintf(stderr,
                 "expected_rows: %s\nusage: expected_rows [--lang=LANG] [--marks | --columns] "
                 "[--score=R/A] [--viewer=COLSxROWS [--pan=P]] --choice=C (--count=N | [--] VALUE...)\n",
                 why);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    e2e::run_entries entries;
    bool marks = false;
    bool columns = false;
    bool count_given = false;
    bool choice_given = false;
    bool only_values = false;
    std::optional<std::pair<int, int>> score;
    std::optional<std::pair<int, int>> viewer_size;
    int pan = 0;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        const auto value_of = [&](std::string_view name) { return arg.substr(name.size()); };
        if (!only_values && arg == "--") {
            only_values = true;
        } else if (!only_values && arg == "--marks") {
            marks = true;
        } else if (!only_values && arg == "--columns") {
            columns = true;
        } else if (!only_values && arg.starts_with("--score=")) {
            const std::string given = value_of("--score=");
            const auto slash = given.find('/');
            const auto right = decimal(given.substr(0, slash));
            const auto asked = slash == std::string::npos ? std::nullopt : decimal(given.substr(slash + 1));
            if (!right || !asked) {
                return usage("--score takes R/A, two decimal numbers");
            }
            score = {{static_cast<int>(*right), static_cast<int>(*asked)}};
        } else if (!only_values && arg.starts_with("--viewer=")) {
            const std::string given = value_of("--viewer=");
            const auto x = given.find('x');
            const auto c = decimal(given.substr(0, x));
            const auto r = x == std::string::npos ? std::nullopt : decimal(given.substr(x + 1));
            if (!c || !r || *c < 1 || *r < 1) {
                return usage("--viewer takes COLSxROWS");
            }
            viewer_size = {{static_cast<int>(*c), static_cast<int>(*r)}};
        } else if (!only_values && arg.starts_with("--pan=")) {
            const auto p = decimal(value_of("--pan="));
            if (!p) {
                return usage("--pan takes a decimal number");
            }
            pan = static_cast<int>(*p);
        } else if (!only_values && arg.starts_with("--lang=")) {
            entries.lang = value_of("--lang=");
        } else if (!only_values && (arg.starts_with("--count=") || arg.starts_with("--choice="))) {
            const bool count = arg.starts_with("--count=");
            const std::string echo = value_of(count ? "--count=" : "--choice=");
            const auto v = decimal(echo);
            if (!v) {
                return usage("an entry is a decimal number");
            }
            (count ? entries.count_echo : entries.choice_echo) = echo;
            (count ? entries.count : entries.choice) = static_cast<int>(*v);
            (count ? count_given : choice_given) = true;
        } else if (const auto v = decimal(arg)) {
            entries.values.push_back(static_cast<std::int32_t>(*v));
        } else {
            return usage(("not a value: " + arg).c_str());
        }
    }
    if (!choice_given || count_given == !entries.values.empty()) {
        return usage("a choice, and a count or values");
    }
    if (!entries.values.empty()) {
        entries.count = static_cast<int>(entries.values.size());
        entries.count_echo = std::to_string(entries.count);
    }

    const int width = e2e::columns_needed(entries);
    if (columns) {
        std::printf("%d\n", width);
        return 0;
    }
    if (viewer_size) {
        // The run was recorded in the same window.
        if (viewer_size->first < e2e::columns_needed(entries)) {
            entries.cols = viewer_size->first;
        }
        const std::size_t steps = e2e::expected_steps(entries).size();
        for (std::size_t step = 0; step < steps; ++step) {
            std::printf("@step %zu\n", step + 1);
            for (const auto& row : e2e::expected_viewer(entries, step, viewer_size->first, viewer_size->second,
                                                        e2e::viewer_keys::stepping, 0, pan)) {
                std::printf("%s\n", e2e::text_of(row).c_str());
            }
        }
        return 0;
    }
    auto lines = e2e::expected_run(entries);
    if (score) {
        lines.push_back(e2e::expected_score_line(entries, score->first, score->second));
    }
    for (const auto& row : e2e::wrap_to_rows(lines, width)) {
        const std::string text = e2e::text_of(row);
        if (marks) {
            std::printf("%s\t%s\n", text.c_str(), marks_of(row, text).c_str());
        } else {
            std::printf("%s\n", text.c_str());
        }
    }
    return 0;
}
