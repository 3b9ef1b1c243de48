/*
 * Makes handout versions of a recorded run by recognising its rows from the bytes in their cells.
 * One way drops the dialogue's rows and renumbers the steps to match; the other keeps the row
 * count and overwrites what the learner is to work out. Both leave the given run as it is and
 * return a new one. Step rows count from 1 while the row vector counts from 0, so each use of a
 * step's row subtracts 1 first.
 */
#include "documents/sheet.h"
#include "texts/language.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace documents {
namespace {

using console::cell;
using row = std::vector<cell>;
using step = console::recorded_step;

// An empty text matches no row; otherwise a language with an empty prompt would have every row
// taken for that prompt.
bool starts_with(const row& r, std::string_view text)
{
    if (text.empty() || r.size() < text.size()) {
        return false;
    }
    for (std::size_t c = 0; c < text.size(); ++c) {
        if (r[c].byte != static_cast<std::uint8_t>(text[c])) {
            return false;
        }
    }
    return true;
}

// Colours are ignored, a zero byte counts as a space, and a row without cells is blank too.
bool blank_row(const row& r)
{
    return std::all_of(r.begin(), r.end(), [](const cell& c) { return c.byte == ' ' || c.byte == 0; });
}

// Where text stands in the row from `from` on, or the row's size.
std::size_t find(const row& r, std::string_view text, std::size_t from = 0)
{
    // The sum is compared, not r.size() - text.size(), which would wrap round for a text longer
    // than the row.
    for (std::size_t at = from; at + text.size() <= r.size(); ++at) {
        bool same = true;
        for (std::size_t c = 0; c < text.size() && same; ++c) {
            same = r[at + c].byte == static_cast<std::uint8_t>(text[c]);
        }
        if (same) {
            return at;
        }
    }
    return r.size();
}

// The connector's glyphs, as the code page has them.
bool connector_glyph(std::uint8_t byte)
{
    constexpr std::array<std::uint8_t, 8> glyphs{179, 191, 192, 193, 194, 196, 217, 218};
    return std::find(glyphs.begin(), glyphs.end(), byte) != glyphs.end();
}

bool connector_row(const row& r)
{
    return std::any_of(r.begin(), r.end(), [](const cell& c) { return connector_glyph(c.byte); });
}

bool value_row(const row& r) { return find(r, "|") < r.size(); }

void plain(row& r, std::uint8_t fill_attr)
{
    for (cell& c : r) {
        c.attr = fill_attr;
    }
}

// Between the first bar and the last, only the bars stay.
void empty_cells(row& r, std::uint8_t fill_attr)
{
    // In a row without bars first is r.size(), so both loops do nothing and only the colours
    // change. With bars, "| 70 | 50 |" becomes "|    |    |".
    const std::size_t first = find(r, "|");
    std::size_t last = r.size();
    while (last > first && r[last - 1].byte != '|') {
        --last;
    }
    for (std::size_t c = first; c < last; ++c) {
        if (r[c].byte != '|') {
            r[c].byte = ' ';
        }
    }
    plain(r, fill_attr);
}

// The line is cut off at the row's end, so a width that passes it is allowed.
void write_on(row& r, std::size_t at, std::size_t width)
{
    for (std::size_t c = at; c < std::min(r.size(), at + width); ++c) {
        r[c].byte = '_';
    }
}

// "    ==> k=2  ==> TRUE  ==> imax = 2": the outcome and imax become lines.
void blank_comparison(row& r, std::uint8_t fill_attr, const texts::language& words)
{
    constexpr std::size_t imax_width = 3;
    // A word that is missing gives the row's size, so the smaller result is the word that is
    // there, and the size itself means neither.
    const std::size_t outcome = std::min(find(r, words.comparison_true), find(r, words.comparison_false));
    if (outcome == r.size()) {
        return;
    }
    // The longer word's width is used for both outcomes, since a line of four for TRUE and five
    // for FALSE would tell the learner the answer.
    const std::size_t outcome_width = std::max(words.comparison_true.size(), words.comparison_false.size());
    write_on(r, outcome, outcome_width);
    const std::size_t label = find(r, words.comparison_imax, outcome + outcome_width);
    if (label == r.size()) {
        return;
    }
    const std::size_t imax = label + words.comparison_imax.size();
    // Everything after the label goes before the line is drawn, so that an index of more digits
    // than the line is wide leaves none behind.
    for (std::size_t c = imax; c < r.size(); ++c) {
        r[c].byte = ' ';
    }
    write_on(r, imax, imax_width);
    plain(r, fill_attr);
}

// The rows of the step at s, up to the next step's.
std::pair<std::size_t, std::size_t> rows_of(const console::recorded_run& run, std::size_t s)
{
    const auto first = static_cast<std::size_t>(run.steps[s].row - 1);
    std::size_t end = run.rows.size();
    // Steps may stand in any order, so the nearest later row is searched among all of them. With
    // steps at rows 5, 9 and 14, the one at 5 gets indexes 4 up to but not including 8. Steps on
    // the same row share one range.
    for (const step& other : run.steps) {
        const auto at = static_cast<std::size_t>(other.row - 1);
        if (at > first) {
            end = std::min(end, at);
        }
    }
    return {first, std::min(end, run.rows.size())};
}

}  // namespace

console::recorded_run without_dialogue(const console::recorded_run& run, const texts::language& words)
{
    std::vector<bool> left_out(run.rows.size(), false);
    // Marks the row and, if it is blank, the one under it, so that no gap stays where the prompt
    // was.
    const auto leave_out_with_blank = [&](std::size_t y) {
        left_out[y] = true;
        if (y + 1 < run.rows.size() && blank_row(run.rows[y + 1])) {
            left_out[y + 1] = true;
        }
    };
    bool in_menu = false;
    for (std::size_t y = 0; y < run.rows.size(); ++y) {
        const row& r = run.rows[y];
        // The menu runs from its title to the next prompt, which is left out by its own branch and
        // ends the menu.
        in_menu = in_menu || starts_with(r, words.menu_title);
        if (starts_with(r, words.count_prompt) || starts_with(r, words.choice_prompt)) {
            leave_out_with_blank(y);
            in_menu = false;
        } else if (in_menu) {
            left_out[y] = true;
        }
    }
    console::recorded_run out;
    // kept_before[y] counts the kept rows above index y, with one entry more for the place past
    // the last row. If indexes 1 and 2 of five are left out it holds 0, 1, 1, 1, 2, 3, and a step
    // at row 4 moves to kept_before[3] + 1 = 2.
    std::vector<int> kept_before(run.rows.size() + 1, 0);
    for (std::size_t y = 0; y < run.rows.size(); ++y) {
        kept_before[y + 1] = kept_before[y] + (left_out[y] ? 0 : 1);
        if (!left_out[y]) {
            out.rows.push_back(run.rows[y]);
        }
    }
    for (const step& s : run.steps) {
        // A step on a row left out lands on the next kept row.
        const auto at = static_cast<std::size_t>(s.row - 1);
        out.steps.push_back({s.mark, kept_before[std::min(at, run.rows.size())] + 1});
    }
    return out;
}

console::recorded_run learner_part(const console::recorded_run& run, std::uint8_t fill_attr,
                                   const texts::language& words)
{
    // Rows are only overwritten, never added or removed, so ranges worked out from run also fit
    // out, and the steps need no change.
    console::recorded_run out = run;
    bool data_kept = false;
    // In the order of their rows: the first swap's first table is the data.
    std::vector<std::size_t> order(run.steps.size());
    for (std::size_t s = 0; s < order.size(); ++s) {
        order[s] = s;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return run.steps[a].row < run.steps[b].row; });
    for (const std::size_t s : order) {
        const auto [first, end] = rows_of(run, s);
        switch (run.steps[s].mark.kind) {
        case console::step_kind::comparison:
            if (first < end) {
                blank_comparison(out.rows[first], fill_attr, words);
            }
            break;
        case console::step_kind::swap:
        case console::step_kind::result:
            for (std::size_t y = first; y < end; ++y) {
                row& r = out.rows[y];
                // Connectors are looked for first: a row with both a connector and a bar is
                // cleared whole.
                if (connector_row(r)) {
                    std::fill(r.begin(), r.end(), cell{' ', fill_attr});
                } else if (value_row(r)) {
                    // Only the first value row met in a swap stays readable, as the numbers the
                    // learner starts from. A result's rows are emptied even if no swap came before
                    // them.
                    if (!data_kept && run.steps[s].mark.kind == console::step_kind::swap) {
                        plain(r, fill_attr);
                        data_kept = true;
                    } else {
                        empty_cells(r, fill_attr);
                    }
                }
            }
            break;
        case console::step_kind::pass_start:
        case console::step_kind::pass_end: break;
        }
    }
    return out;
}

}  // namespace documents
