#include "expected_screen.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "stream/cp437.h"
#include "tests/support/fixtures.h"
#include "tests/support/reference_sort.h"
#include "texts/language.h"

namespace e2e {

namespace {

constexpr int max_count = 12;

// The product's one table of texts a language: the model writes the same
// texts by the rules of where they stand. Their widths, on which the
// columns below rely, have a test of their own (tests/texts).
const texts::language& texts_of(const std::string& lang)
{
    const texts::language* found = texts::find_language(lang);
    return found != nullptr ? *found : texts::indonesian;
}

// The loop as the trace's text quotes it: between its double quotes.
std::string_view quoted(std::string_view text)
{
    const auto open = text.find('"');
    return text.substr(open + 1, text.find('"', open + 1) - open - 1);
}

constexpr int pseudo_code_lines = 5;
constexpr std::array<int, pseudo_code_lines> code_indent = {0, 2, 2, 4, 2};

int characters(std::int32_t v) { return static_cast<int>(std::to_string(v).size()); }

// Every cell's number takes the width of the widest, 2 at least.
int width_of(const std::vector<std::int32_t>& data)
{
    int w = 2;
    for (auto v : data) w = std::max(w, characters(v));
    return w;
}

constexpr char32_t vertical = U'\u2502';
constexpr char32_t down_left = U'\u2510';
constexpr char32_t up_right = U'\u2514';
constexpr char32_t up_horizontal = U'\u2534';
constexpr char32_t down_horizontal = U'\u252C';
constexpr char32_t horizontal = U'\u2500';
constexpr char32_t up_left = U'\u2518';
constexpr char32_t down_right = U'\u250C';

// Which end of the array a variant fills, and so where its red cells lie.
enum class sorted_side { right, left };

class line {
public:
    // Text as the tables hold it, in code page 437, each byte the character
    // the product's own rule shows it as (the arrows the viewer's keys name
    // are control codes there).
    line& text(std::string_view s, std::uint8_t attr = attr_normal)
    {
        for (char c : s) cells_.push_back({stream::cp437_to_unicode(static_cast<std::uint8_t>(c)), attr});
        return *this;
    }
    line& number(int v, std::uint8_t attr = attr_normal) { return text(std::to_string(v), attr); }
    line& glyph(char32_t ch, int times = 1)
    {
        for (int i = 0; i < times; ++i) cells_.push_back({ch, attr_normal});
        return *this;
    }
    expected_line done() { return std::move(cells_); }

private:
    expected_line cells_;
};

struct whole_run {
    std::vector<expected_line> lines;
    std::vector<expected_step> steps;
};

class run_model {
public:
    run_model(const run_entries& entries)
        : t_(texts_of(entries.lang)),
          n_(entries.values.empty() ? std::min(entries.count, max_count) : static_cast<int>(entries.values.size())),
          v_(reference::variant_of(entries.choice))
    {
        auto data = entries.values.empty() ? generated_data(n_) : entries.values;
        std::copy(data.begin(), data.end(), d_.begin() + 1);
        w_ = width_of(data);
        entries_ = entries;
        fit_window(entries.cols);
    }

    std::vector<expected_line> lines() { return all().lines; }

    // The pseudo-code of the variant, its lines without indentation.
    std::array<std::string, pseudo_code_lines> code() const
    {
        const bool backward = v_.from_right;
        const texts::viewer_words& v = t_.viewer;
        return {std::string(quoted(backward ? t_.backward_header : t_.forward_header)), "imax = i",
                std::string(quoted(backward ? t_.backward_inner : t_.forward_inner)),
                std::string(v.comparison_head) + std::string(v_.tanda) + std::string(v.comparison_tail),
                std::string(v.swap)};
    }

    // The columns of the trace in the viewer: 80, or a wider table's.
    int trace_cols() const { return std::max(80, table_width(margin_, pad_)); }

    whole_run all()
    {
        blank();
        blank();
        blank();
        out_.push_back(line().text(t_.count_prompt).text(entries_.count_echo).done());
        blank();
        plain_table();
        blank();
        out_.push_back(line().text(t_.menu_title).done());
        for (std::string_view item : t_.menu_items) out_.push_back(line().text(item).done());
        out_.push_back(line().text(t_.choice_prompt).text(entries_.choice_echo).done());
        blank();
        out_.push_back(line().text(" ").text(std::string(78, '=')).done());
        blank();
        out_.push_back(line().text(t_.tracing_heading).done());
        blank();
        trace();
        blank();
        mark(-1, "").sorted_to = n_;
        out_.push_back(line()
                           .text(t_.result_heading)
                           .text(v_.largest ? t_.result_maximum : t_.result_minimum)
                           .text(t_.result_middle)
                           .text(v_.ascending ? t_.ascending : t_.descending)
                           .text(t_.result_tail)
                           .done());
        blank();
        plain_table();
        for (std::size_t s = 0; s < steps_.size(); ++s) {
            const std::size_t end = s + 1 < steps_.size() ? steps_[s + 1].first_line : out_.size();
            std::size_t last = steps_[s].first_line;
            for (std::size_t l = last; l < end; ++l)
                if (!out_[l].empty()) last = l;
            steps_[s].last_line = last;
        }
        return {std::move(out_), std::move(steps_)};
    }

private:
    void blank() { out_.push_back({}); }

    // The widest table row: the margin, "D = |", each cell's number, its
    // blanks and its bar.
    int table_width(int margin, int pad) const { return margin + 5 + std::max(n_, 0) * (w_ + 2 * pad + 1); }

    // Numbers wider than 2 in a window too narrow for the usual rows (each
    // row must leave the last column free) lose first the blank either
    // side of each number, then also the margin; when neither fits, the
    // usual rows stay and wrap.
    void fit_window(int cols)
    {
        if (cols <= 0 || w_ <= 2 || table_width(margin_, pad_) < cols) return;
        if (table_width(6, 0) < cols) {
            pad_ = 0;
        } else if (table_width(0, 0) < cols) {
            pad_ = 0;
            margin_ = 0;
        }
    }

    std::string margin(int extra) const { return std::string(static_cast<std::size_t>(margin_ + extra), ' '); }
    std::string pad() const { return std::string(static_cast<std::size_t>(pad_), ' '); }

    // A step begins with the next line; the array as it stands now.
    expected_step& mark(int code_row, std::string values)
    {
        expected_step s;
        s.first_line = out_.size();
        s.code_row = code_row;
        s.values = std::move(values);
        s.comparisons = comparisons_;
        s.swaps = swaps_;
        s.d.assign(d_.begin() + 1, d_.begin() + 1 + std::max(n_, 0));
        steps_.push_back(std::move(s));
        return steps_.back();
    }

    std::string cell(int e) const { return "D[" + std::to_string(e) + "] = " + std::to_string(d_at(e)); }

    // The pointers, the cells in place and the selected one of a step, as
    // the reference sort gives them.
    static void point(expected_step& s, const reference::sort_step& r)
    {
        s.i = r.i;
        s.k = r.k;
        s.imax = r.imax;
        s.selected = r.selected;
        s.sorted_from = r.sorted_from;
        s.sorted_to = r.sorted_to;
        s.compared = r.compared;
        s.swap_i = r.swap_i;
        s.swap_imax = r.swap_imax;
        s.swapped = r.swapped;
    }

    static std::string values_of(int i, int imax, int k = 0)
    {
        std::string v = "i = " + std::to_string(i);
        if (k > 0) v += "   k = " + std::to_string(k);
        return v + "   imax = " + std::to_string(imax);
    }

    void border()
    {
        line l;
        l.text(margin(4) + "+");
        for (int e = 1; e <= n_; ++e) l.text(std::string(static_cast<std::size_t>(w_ + 2 * pad_), '-') + "+");
        out_.push_back(l.done());
    }

    void cell_body(line& l, int value, std::uint8_t attr) const
    {
        l.text(std::string(static_cast<std::size_t>(w_ - characters(value)), ' '), attr);
        l.text(pad(), attr).number(value, attr).text(pad(), attr);
    }

    void values()
    {
        line l;
        l.text(margin(0) + "D = |");
        for (int e = 1; e <= n_; ++e) {
            cell_body(l, d_at(e), attr_normal);
            l.text("|");
        }
        out_.push_back(l.done());
    }

    void marked_values(int selected, int i, sorted_side side)
    {
        line l;
        l.text(margin(0) + "D = |");
        for (int j = 1; j <= n_; ++j) {
            std::uint8_t attr = attr_normal;
            if (j == selected) attr = attr_selected;
            if (side == sorted_side::right ? j > i : j < i) attr = attr_sorted;
            cell_body(l, d_at(j), attr);
            l.text("|");
        }
        out_.push_back(l.done());
    }

    // Each index ends in the column of its cell's units digit. Without the
    // margin only the label's '=' stays, under the value row's '='.
    void indices(std::string_view label)
    {
        line l;
        const std::string shown = margin_ == 6 ? std::string(label) : "  =";
        l.text(shown);
        int col = static_cast<int>(shown.size());
        for (int e = 1; e <= n_; ++e) {
            const int units = margin_ + 5 + (e - 1) * (w_ + 2 * pad_ + 1) + pad_ + w_;
            l.text(std::string(static_cast<std::size_t>(units - col - characters(e)), ' ')).number(e);
            col = units;
        }
        out_.push_back(l.done());
    }

    void plain_table()
    {
        border();
        values();
        border();
        indices(t_.index_label);
    }

    void connector(int i, int imax)
    {
        // The blanks before each stub pair: its cell's start and w/2, under
        // the two middle columns of a body of width 4.
        const int left = std::min(i, imax);
        const int right = std::max(i, imax);
        const int cell = w_ + 2 * pad_ + 1;
        const int first_stub = margin_ + 4 + pad_ + w_ / 2 + cell * (left - 1);
        const int second_stub = margin_ + 4 + pad_ + w_ / 2 + cell * (right - 1);
        line l;
        l.text(std::string(static_cast<std::size_t>(first_stub), ' '));
        if (imax == i) {
            l.glyph(vertical, 2);
        } else if (imax < i) {
            l.glyph(up_right).glyph(up_horizontal).glyph(horizontal, second_stub - first_stub - 2);
            l.glyph(down_horizontal).glyph(down_left);
        } else {
            l.glyph(down_right).glyph(down_horizontal).glyph(horizontal, second_stub - first_stub - 2);
            l.glyph(up_horizontal).glyph(up_left);
        }
        out_.push_back(l.done());
    }

    // The trace: the loop's header, then each step of the reference sort
    // with the lines it writes; the result is written after it.
    void trace()
    {
        const reference::variant& v = v_;
        if (v.from_right) {
            out_.push_back(line().text(t_.backward_header).number(n_).text(t_.backward_header_tail).done());
        } else {
            out_.push_back(line().text(t_.forward_header).number(n_ - 1).done());
        }
        blank();
        const auto side = v.from_right ? sorted_side::right : sorted_side::left;
        const std::vector<int> data(d_.begin() + 1, d_.begin() + 1 + std::max(n_, 0));
        for (const reference::sort_step& r : reference::selection_sort(data, v)) {
            std::copy(r.values.begin(), r.values.end(), d_.begin() + 1);
            comparisons_ = r.comparisons;
            swaps_ = r.swaps;
            switch (r.kind) {
            case reference::step_kind::pass_start: pass_start(r, v.from_right); break;
            case reference::step_kind::comparison: comparison(r); break;
            case reference::step_kind::swap: swap(r, side); break;
            case reference::step_kind::pass_end: pass_end(r); break;
            case reference::step_kind::result: break;
            }
        }
    }

    // A pass's headings, imax set, and the inner loop's lines.
    void pass_start(const reference::sort_step& r, bool backward)
    {
        const int i = r.i;
        expected_step& s = mark(1, values_of(i, i));
        point(s, r);
        s.words = "imax = i = " + std::to_string(i);
        out_.push_back(line().text(t_.pass_heading).number(i).done());
        blank();
        out_.push_back(line().text(t_.imax_start).number(i).text(t_.imax_start_tail).done());
        blank();
        if (backward) {
            out_.push_back(line().text(t_.backward_inner).number(i - 1).text(t_.backward_inner_tail).done());
            out_.push_back(line()
                               .text(t_.check_head)
                               .number(i - 1)
                               .text(t_.backward_check_tail)
                               .text(v_.tanda)
                               .text(t_.check_tail)
                               .done());
        } else {
            out_.push_back(line().text(t_.forward_inner).number(i + 1).text(t_.forward_inner_to).number(n_).done());
            out_.push_back(line()
                               .text(t_.check_head)
                               .number(i + 1)
                               .text(t_.forward_check_to)
                               .number(n_)
                               .text(t_.forward_check_tail)
                               .text(v_.tanda)
                               .text(t_.check_tail)
                               .done());
        }
        out_.push_back(line().text(t_.if_true).done());
    }

    // One comparison's line, k in two columns.
    void comparison(const reference::sort_step& r)
    {
        expected_step& s = mark(3, values_of(r.i, r.imax, r.k));
        point(s, r);
        s.words =
            cell(r.k) + " " + std::string(v_.tanda) + " " + cell(r.compared) + " ?  " + (r.outcome ? "TRUE" : "FALSE");
        line l;
        l.text(t_.comparison_head).number(r.k);
        if (r.k < 10) l.text(" ");
        l.text(t_.comparison_arrow)
            .text(r.outcome ? t_.comparison_true : t_.comparison_false)
            .text(t_.comparison_imax)
            .number(r.imax);
        out_.push_back(l.done());
    }

    // The two tables around the swap and the connector between them.
    void swap(const reference::sort_step& r, sorted_side side)
    {
        const texts::step_texts& words = t_.viewer.steps;
        const int i = r.i;
        const int imax = r.imax;
        blank();
        // The step shows the array after the swap; its words and the
        // trace's first table the one before it.
        expected_step& s = mark(4, values_of(i, imax));
        point(s, r);
        std::swap(d_at(i), d_at(imax));
        s.words = imax == i ? cell(i) + std::string(words.stays)
                            : std::string(words.swap) + cell(i) + std::string(words.swap_and) + cell(imax);
        border();
        marked_values(imax, i, side);
        border();
        std::swap(d_at(i), d_at(imax));
        connector(i, imax);
        border();
        marked_values(i, i, side);
        border();
        indices("        =");
        blank();
    }

    void pass_end(const reference::sort_step& r)
    {
        expected_step& s = mark(0, values_of(r.i, r.imax));
        point(s, r);
        s.words = cell(r.i) + std::string(t_.viewer.steps.in_place);
        out_.push_back(line().text(t_.pass_end).number(r.i).done());
        blank();
    }

    const texts::language& t_;
    int n_;
    reference::variant v_;
    int w_ = 2;
    int margin_ = 6;  // blanks before "D = |"
    int pad_ = 1;     // blanks either side of a cell's number
    std::array<int, max_count + 1> d_{};
    // D[e], counted from 1 as the trace counts (d_[0] unused).
    int& d_at(int e) { return d_[static_cast<std::size_t>(e)]; }
    int d_at(int e) const { return d_[static_cast<std::size_t>(e)]; }
    run_entries entries_;
    std::vector<expected_line> out_;
    std::vector<expected_step> steps_;
    int comparisons_ = 0;
    int swaps_ = 0;
};

// Cells of `text` from column `col` (from 1) on, blanks in attr_normal up to it.
void put(expected_line& row, int col, const expected_line& text)
{
    row.resize(static_cast<std::size_t>(col - 1));
    row.insert(row.end(), text.begin(), text.end());
}

// A line of the viewer's own in attr from column `col` to the right edge.
expected_line bar_of(std::string_view text, int width, std::uint8_t attr)
{
    expected_line l = line().text(text, attr).done();
    l.resize(static_cast<std::size_t>(std::max(width, static_cast<int>(l.size()))), expected_cell{U' ', attr});
    return l;
}

}  // namespace

ansi_colours ansi_of(std::uint8_t attr)
{
    // PC colour numbers have blue in bit 0 and red in bit 2; ANSI the other
    // way round.
    constexpr std::array<int, 8> ansi = {0, 4, 2, 6, 1, 5, 3, 7};
    return {ansi[attr & 7] + ((attr & 0x08) != 0 ? 8 : 0), ansi[(attr >> 4) & 7] + ((attr & 0x80) != 0 ? 8 : 0)};
}

std::string utf8_of(char32_t ch)
{
    std::string out;
    auto cp = static_cast<std::uint32_t>(ch);
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

void PrintTo(const expected_cell& c, std::ostream* os)
{
    *os << "'" << utf8_of(c.ch) << "' attr " << std::hex << int(c.attr) << std::dec;
}

std::string text_of(const expected_line& line)
{
    std::string out;
    for (const auto& c : line) out += utf8_of(c.ch);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

expected_line ascii_line(std::string_view text, std::uint8_t attr) { return line().text(text, attr).done(); }

std::vector<int> generated_data(int count)
{
    std::vector<int> out;
    for (int e = 0; e < std::min(count, max_count); ++e)
        out.push_back(fixtures::generated_values[static_cast<std::size_t>(e)]);
    return out;
}

std::vector<std::int32_t> seed_word_data(std::string_view word, int count)
{
    // The word folded as the manual says: blanks around it dropped, A to Z as a to z.
    std::string folded(word.substr(std::min(word.size(), word.find_first_not_of(" \t"))));
    folded.erase(folded.find_last_not_of(" \t") + 1);
    for (char& c : folded) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    }
    std::uint64_t seed = 14695981039346656037ULL;
    for (const char c : folded) {
        seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    std::vector<std::int32_t> out;
    for (int e = 0; e < std::min(count, max_count); ++e) {
        seed += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        out.push_back(static_cast<std::int32_t>((z ^ (z >> 31)) % 99));
    }
    return out;
}

std::vector<expected_line> expected_run(const run_entries& entries) { return run_model(entries).lines(); }

std::vector<expected_step> expected_steps(const run_entries& entries) { return run_model(entries).all().steps; }

namespace {

// Text broken at blanks into rows of at most `width` characters.
std::vector<std::string> broken(std::string_view text, int width)
{
    std::vector<std::string> out;
    const auto w = static_cast<std::size_t>(width);
    while (!text.empty()) {
        std::size_t take = text.size();
        if (take > w) {
            const std::size_t blank = text.rfind(' ', w);
            take = blank == std::string_view::npos || blank == 0 ? w : blank;
        }
        out.emplace_back(text.substr(0, take));
        text.remove_prefix(take);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return out;
}

// One line of cells of the array: `first` to `last`, with or without
// "D = ", the blank either side of each number or not.
struct array_fit {
    bool prefix;
    int pad;
    int per_line;
};

int digits_of(int v) { return static_cast<int>(std::to_string(v).size()); }

array_fit array_fit_of(const expected_step& s, int width)
{
    const int n = static_cast<int>(s.d.size());
    int w = 2;
    for (int v : s.d) w = std::max(w, digits_of(v));
    for (const array_fit f : {array_fit{true, 1, n}, array_fit{true, 0, n}, array_fit{false, 0, n}}) {
        if ((f.prefix ? 4 : 0) + 1 + n * (w + 2 * f.pad + 1) <= width) return f;
    }
    return {false, 0, std::max(1, (width - 1) / (w + 1))};
}

// At a comparison D[k] white on blue, the D[imax] it is compared with
// selected where imax stays on it; at a swap both cells it exchanged
// selected; the sorted region red over all of them.
std::uint8_t cell_attr(const expected_step& s, int e)
{
    if (e >= s.sorted_from && e <= s.sorted_to) return attr_sorted;
    if (s.k > 0)
        return e == s.k ? attr_compared_k : e == s.compared && s.imax == s.compared ? attr_selected : attr_normal;
    if (s.swapped) return e == s.swap_i || e == s.swap_imax ? attr_selected : attr_normal;
    return e == s.selected ? attr_selected : attr_normal;
}

// The same without colour, on rows under the cells, all as the step
// leaves them: '^' D[k]; '=' the D[imax] it is compared with where imax
// stays, '-' there where imax moved to k; on a row of its own '*' the two
// cells of the swap, at the step before it and at the swap.
char cell_mark(const expected_step& s, int e)
{
    if (s.k > 0 && e == s.k) return '^';
    if (s.k > 0 && e == s.compared) return s.imax == s.compared ? '=' : '-';
    return ' ';
}

char swap_mark(const expected_step& s, int e) { return e == s.swap_i || e == s.swap_imax ? '*' : ' '; }

std::string label_at(const expected_step& s, int e)
{
    std::string label;
    for (const auto& [at, name] : {std::pair{s.i, "i"}, std::pair{s.k, "k"}, std::pair{s.imax, "imax"}}) {
        if (at == e) label += (label.empty() ? "" : ",") + std::string(name);
    }
    return label;
}

}  // namespace

// Cells boxed as the trace's tables, coloured as they are; each label
// centred under its cell (the odd column to the right), kept inside the
// width, on the first row under the cells where two blanks part it from
// the label before it.
std::vector<expected_line> expected_array_rows(const expected_step& s, int width)
{
    const array_fit f = array_fit_of(s, width);
    const int n = static_cast<int>(s.d.size());
    int w = 2;
    for (int v : s.d) w = std::max(w, digits_of(v));
    const int stride = w + 2 * f.pad + 1;
    std::vector<expected_line> out;
    for (int first = 1; first <= std::max(n, 1); first += f.per_line) {
        const int last = std::min(n, first + f.per_line - 1);
        line l;
        if (f.prefix) l.text("D = ");
        l.text("|");
        for (int e = first; e <= last; ++e) {
            const int v = s.d[static_cast<std::size_t>(e - 1)];
            const std::uint8_t attr = cell_attr(s, e);
            l.text(std::string(static_cast<std::size_t>(f.pad + w - digits_of(v)), ' '), attr)
                .number(v, attr)
                .text(std::string(static_cast<std::size_t>(f.pad), ' '), attr)
                .text("|");
        }
        expected_line values = l.done();
        values.resize(static_cast<std::size_t>(width), expected_cell{});
        out.push_back(std::move(values));
        // The marks under the marked cells' bodies, a row for the
        // comparison's and one for the swap's, each when there is one.
        for (const auto mark_at : {cell_mark, swap_mark}) {
            expected_line marks(static_cast<std::size_t>(width), expected_cell{});
            bool marked = false;
            for (int e = first; e <= last; ++e) {
                const char m = mark_at(s, e);
                if (m == ' ') continue;
                marked = true;
                const int from = (f.prefix ? 4 : 0) + 1 + (e - first) * stride + 1;
                for (int c = 0; c < stride - 1; ++c)
                    marks[static_cast<std::size_t>(from - 1 + c)] = {char32_t(m), attr_normal};
            }
            if (marked) out.push_back(std::move(marks));
        }
        std::vector<expected_line> markers;
        std::vector<int> ends;
        for (int e = first; e <= last; ++e) {
            const std::string label = label_at(s, e);
            if (label.empty()) continue;
            const int from = (f.prefix ? 4 : 0) + 1 + (e - first) * stride + 1;
            const int len = static_cast<int>(label.size());
            const int start = std::max(1, std::min(from + (stride - 1 - len) / 2, width - len + 1));
            std::size_t r = 0;
            while (r < markers.size() && start - ends[r] - 1 < 2) ++r;
            if (r == markers.size()) {
                markers.emplace_back(static_cast<std::size_t>(width), expected_cell{});
                ends.push_back(-1);
            }
            for (int c = 0; c < len; ++c) {
                markers[r][static_cast<std::size_t>(start - 1 + c)] = {
                    static_cast<char32_t>(label[static_cast<std::size_t>(c)]), attr_normal};
            }
            ends[r] = start + len - 1;
        }
        if (markers.empty()) markers.emplace_back(static_cast<std::size_t>(width), expected_cell{});
        for (auto& m : markers) out.push_back(std::move(m));
        if (n == 0) break;
    }
    return out;
}

std::string expected_key_line(std::string_view keys, std::string_view help, int cols)
{
    // Its entries part at two blanks; from the right, those that would go
    // past the window's edge give way, the last (how to leave) only alone,
    // the help's key always last.
    std::vector<std::string> entries;
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t gap = keys.find("  ", at);
        entries.emplace_back(keys.substr(at, gap == std::string_view::npos ? std::string_view::npos : gap - at));
        at = gap == std::string_view::npos ? keys.size() : keys.find_first_not_of(' ', gap);
    }
    const auto chars = [](const std::string& t) {
        return std::count_if(t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    };
    for (;;) {
        std::string l;
        for (const auto& e : entries) l += e + "  ";
        l += help;
        if (chars(l) + 1 <= cols || entries.empty()) return l;
        entries.erase(entries.size() >= 2 ? entries.end() - 2 : entries.begin());
    }
}

std::vector<expected_line> expected_viewer(const run_entries& entries, std::size_t step, int cols, int rows,
                                           viewer_keys keys, int delay_ms, int pan, int pages_back)
{
    run_model model(entries);
    const texts::viewer_words& v = texts_of(entries.lang).viewer;
    const auto code = model.code();
    const int trace_cols = model.trace_cols();
    const whole_run run = model.all();
    std::vector<expected_line> out(static_cast<std::size_t>(rows));
    if (cols < 40 || rows < 10) {
        const auto message = broken(v.too_small, cols);
        for (std::size_t r = 0; r < message.size() && r < out.size(); ++r) out[r] = line().text(message[r]).done();
        return out;
    }
    const expected_step& s = run.steps.at(step);
    const bool pane = cols >= 1 + trace_cols + 39;
    // With no pane: the step's code and words (one row where every step's
    // fit side by side) and the array's rows, as many as the most crowded
    // step needs, unless that leaves fewer than 3 rows of trace.
    int step_rows = 0;
    int array_rows = 0;
    if (!pane) {
        step_rows = 1;
        for (const auto& each : run.steps) {
            array_rows = std::max(array_rows, static_cast<int>(expected_array_rows(each, cols - 1).size()));
            const std::size_t code_size = each.code_row >= 0 ? code[static_cast<std::size_t>(each.code_row)].size() : 0;
            if (static_cast<int>(code_size + each.words.size()) + 5 > cols) step_rows = 2;
        }
        if (rows - 2 - step_rows - array_rows < 3) step_rows = array_rows = 0;
    }
    const auto area = static_cast<std::size_t>(rows - 2 - step_rows - array_rows);
    const std::size_t bottom_top = s.last_line + 1 > area ? s.last_line + 1 - area : 0;
    const std::size_t top = bottom_top - std::min(bottom_top, static_cast<std::size_t>(std::max(pages_back, 0)) * area);
    int widest = 0;
    for (const auto& l : run.lines) {
        int used = static_cast<int>(l.size());
        while (used > 0 && l[static_cast<std::size_t>(used - 1)].ch == U' ') --used;
        widest = std::max(widest, used);
    }
    const int shown_cols = pane ? trace_cols : std::min(cols - 1, trace_cols);
    const auto left_out = static_cast<std::size_t>(pane ? 0 : std::clamp(pan, 0, std::max(0, widest - (cols - 1))));
    for (std::size_t r = 0; r < area; ++r) {
        expected_line& row = out[r];
        const std::size_t shown = top + r;
        if (shown <= s.last_line) {
            row.push_back(shown >= s.first_line ? expected_cell{U'\u25BA', attr_marker} : expected_cell{});
            const auto& l = run.lines[shown];
            if (left_out < l.size()) {
                row.insert(row.end(), l.begin() + static_cast<std::ptrdiff_t>(left_out),
                           l.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(l.size(), left_out + static_cast<std::size_t>(shown_cols))));
            }
            // A row going on past the window's edge ends in a mark, one
            // going on to the left of it begins with one.
            bool hidden = false;
            for (std::size_t c = left_out + static_cast<std::size_t>(shown_cols); c < l.size(); ++c)
                hidden = hidden || l[c].ch != U' ';
            if (hidden) row[static_cast<std::size_t>(shown_cols)] = {U'\u00BB', attr_marker};
            bool before = false;
            for (std::size_t c = 0; c < std::min(left_out, l.size()); ++c) before = before || l[c].ch != U' ';
            if (before) {
                row.resize(std::max<std::size_t>(row.size(), 2));
                row[1] = {U'\u00AB', attr_marker};
            }
        }
        if (pane) put(row, trace_cols + 2, {expected_cell{U'\u2502', attr_normal}});
    }
    if (pane) {
        const int from = trace_cols + 3;
        for (int k = 0; k < pseudo_code_lines; ++k) {
            const std::uint8_t attr = k == s.code_row ? attr_selected : attr_normal;
            const std::string text =
                " " + std::string(static_cast<std::size_t>(code_indent[static_cast<std::size_t>(k)]), ' ') +
                code[static_cast<std::size_t>(k)];
            put(out[static_cast<std::size_t>(1 + k)], from, bar_of(text, cols - from + 1, attr));
        }
        put(out[7], from, line().text(" " + s.values).done());
        const auto words = broken(s.words, cols - from);
        for (std::size_t r = 0; r < words.size() && r < 2; ++r) put(out[8 + r], from + 1, line().text(words[r]).done());
        const auto array = expected_array_rows(s, cols - from);
        for (std::size_t r = 0; r < array.size() && 11 + r < area; ++r) put(out[11 + r], from + 1, array[r]);
        // The legend on the pane's last row, below the array: each mark in
        // its colour, then its word, each whole or left out.
        if (area - 1 >= 11 + array.size()) {
            constexpr std::array<char, 4> marks = {'^', '=', '*', ' '};
            constexpr std::array<std::uint8_t, 4> attrs = {attr_compared_k, attr_selected, attr_selected, attr_sorted};
            const std::array<std::string_view, 4> legend = {v.legend_k, v.legend_imax, v.legend_swap, v.legend_sorted};
            line l;
            int col = from + 1;
            for (std::size_t j = 0; j < marks.size(); ++j) {
                const int size = static_cast<int>(legend[j].size()) + 2;
                if (col + size - 1 > cols) break;
                l.text(std::string(1, marks[j]), attrs[j]).text(" " + std::string(legend[j]) + "  ");
                col += size + 2;
            }
            if (col + static_cast<int>(v.legend_help.size()) - 1 <= cols) l.text(v.legend_help);
            put(out[area - 1], from + 1, l.done());
        }
    } else if (step_rows > 0) {
        const std::size_t step_row = area;
        expected_line& row = out[step_row];
        int words_col = 2;
        if (s.code_row >= 0) {
            put(row, 2, line().text(" " + code[static_cast<std::size_t>(s.code_row)] + " ", attr_selected).done());
            words_col = static_cast<int>(row.size()) + 3;
        }
        if (step_rows == 2) {
            put(out[step_row + 1], 3, line().text(s.words).done());
        } else {
            put(row, words_col, line().text(s.words).done());
        }
        const auto array = expected_array_rows(s, cols - 1);
        for (std::size_t r = 0; r < array.size(); ++r)
            put(out[area + static_cast<std::size_t>(step_rows) + r], 2, array[r]);
    }
    std::string status = " " + std::string(v.step) + " " + std::to_string(step + 1) + "/" +
                         std::to_string(run.steps.size()) + "  " + std::string(v.comparisons) + " " +
                         std::to_string(s.comparisons) + "  " + std::string(v.swaps) + " " + std::to_string(s.swaps);
    if (delay_ms > 0) status += "  " + std::string(v.delay) + " " + std::to_string(delay_ms) + " ms";
    // Wider than the window: the short form, the step's number alone and
    // the counters under their short words.
    if (static_cast<int>(status.size()) > cols) {
        status = " " + std::to_string(step + 1) + "/" + std::to_string(run.steps.size()) + "  " +
                 std::string(v.comparisons_short) + " " + std::to_string(s.comparisons) + "  " +
                 std::string(v.swaps_short) + " " + std::to_string(s.swaps);
        if (delay_ms > 0) status += "  " + std::to_string(delay_ms) + "ms";
    }
    const bool panning = !pane && widest > cols - 1;
    std::string key_line(keys == viewer_keys::stepping  ? (panning ? v.keys_panning : v.keys)
                         : keys == viewer_keys::playing ? v.keys_playing
                                                        : v.keys_paused);
    // At the last step, that it is the last and how to leave; the panning
    // keys before that.
    if (step + 1 == run.steps.size()) {
        key_line = v.keys_last;
        if (panning) key_line.insert(key_line.rfind("  "), v.pan);
    }
    out[static_cast<std::size_t>(rows - 2)] = bar_of(status, cols, attr_status);
    out[static_cast<std::size_t>(rows - 1)] =
        bar_of(" " + expected_key_line(key_line, v.legend_help, cols), cols, attr_status);
    for (auto& row : out)
        if (row.size() > static_cast<std::size_t>(cols)) row.resize(static_cast<std::size_t>(cols));
    return out;
}

int columns_needed(const run_entries& entries)
{
    const int n = entries.values.empty() ? std::min(entries.count, max_count) : static_cast<int>(entries.values.size());
    return std::max(80, 11 + std::max(n, 0) * (width_of(entries.values) + 3) + 1);
}

std::vector<std::string> review_lines(std::string_view row, int width)
{
    const std::size_t room = static_cast<std::size_t>(std::max(20, width - 1));
    std::size_t indent = 0;
    while (indent < row.size() && row[indent] == ' ') ++indent;
    std::vector<std::string> out;
    std::string line(row);
    while (line.size() > room) {
        // The words that fit, and the rest under them, two further in.
        std::size_t blank = room;
        while (blank > indent + 2 && line[blank] != ' ') --blank;
        if (blank <= indent + 2) blank = room;
        std::string piece = line.substr(0, blank);
        while (!piece.empty() && piece.back() == ' ') piece.pop_back();
        out.push_back(piece);
        std::size_t next = blank;
        while (next < line.size() && line[next] == ' ') ++next;
        line = std::string(indent + 2, ' ') + line.substr(next);
    }
    out.push_back(line);
    return out;
}

std::vector<expected_line> wrap_to_rows(const std::vector<expected_line>& lines, int width)
{
    std::vector<expected_line> rows;
    const auto w = static_cast<std::size_t>(width);
    for (const auto& l : lines) {
        std::size_t at = 0;
        do {
            std::size_t take = std::min(w, l.size() - at);
            rows.emplace_back(l.begin() + static_cast<std::ptrdiff_t>(at),
                              l.begin() + static_cast<std::ptrdiff_t>(at + take));
            at += take;
        } while (at < l.size());
        if (!l.empty() && l.size() % w == 0) rows.emplace_back();
    }
    return rows;
}

int expected_questions(const run_entries& entries)
{
    const int n = entries.values.empty() ? std::min(entries.count, max_count) : static_cast<int>(entries.values.size());
    return n >= 2 ? n * (n - 1) / 2 + n - 1 : 0;
}

expected_line expected_score_line(const run_entries& entries, int right, int asked)
{
    const std::string r = std::to_string(right);
    const std::string a = std::to_string(asked);
    const int questions = expected_questions(entries);
    const texts::practice_words& p = texts_of(entries.lang).practice;
    std::string text = std::string(p.score_head) + r + std::string(p.score_right_of) + std::to_string(questions) +
                       std::string(p.score_questions);
    if (asked < questions) text += std::string(p.score_answered_head) + a + std::string(p.score_answered_tail);
    return ascii_line(text);
}

std::vector<expected_line> rows_after_final_enter(const std::vector<expected_line>& run_rows)
{
    auto rows = run_rows;
    rows.emplace_back();
    rows.emplace_back();
    return rows;
}

}  // namespace e2e
