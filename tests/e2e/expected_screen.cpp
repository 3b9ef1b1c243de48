#include "expected_screen.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>

namespace e2e {

namespace {

// The fixed sequence of the never-seeded generator.
constexpr std::array<int, 12> fixed_values = {70, 50, 6, 77, 37, 12, 94, 75, 81, 58, 75, 47};
constexpr int max_count = 12;
constexpr int max_choice = 4;

// Fixed texts with the lengths the rules give them.
struct texts {
    std::string_view count_prompt;
    std::string_view choice_prompt;
    std::string_view tracing_heading;
    std::string_view menu_title;
    std::array<std::string_view, 4> menu;
    std::string_view index_label;
    std::string_view backward_header;
    std::string_view backward_header_tail;
    std::string_view backward_inner;
    std::string_view backward_inner_tail;
    std::string_view forward_header;
    std::string_view forward_inner;
    std::string_view forward_inner_to;
    std::string_view pass_heading;
    std::string_view imax_start;
    std::string_view imax_start_tail;
    std::string_view check_head;
    std::string_view backward_check_tail;
    std::string_view forward_check_to;
    std::string_view if_true;
    std::string_view pass_end;
    std::string_view result_heading;
};

constexpr texts indonesian{
    " Jumlah data : ",
    " Pilih : ",
    " Tracing : ",
    " Menu Selection Sorting : ",
    {"   1. Maximum-Selection (Ascending)", "   2. Maximum-Selection (Descending)",
     "   3. Manimum-Selection (Ascending)", "   4. Manimum-Selection (Descending)"},
    " indeks =",
    " Perulangan : \"for i:=n downto 2\" ==> Untuk i = ",
    " turun sampai i = 2",
    " :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = ",
    " turun sampai i = 1",
    " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = ",
    " :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = ",
    " sampai i = ",
    " == Perulangan ke i = ",
    " :: imax = i ==> imax = ",
    " { inisialisasi imax }",
    " :: Periksa : Untuk k=",
    " turun sampai k=1 --> D[k] ",
    " sampai k=",
    "    ==> { Bila True : imax = k }",
    " == Akhir Perulangan ke i = ",
    " Hasil Pengurutan dengan ",
};
static_assert(indonesian.count_prompt.size() == 15);
static_assert(indonesian.choice_prompt.size() == 9);
static_assert(indonesian.tracing_heading.size() == 11);
static_assert(indonesian.menu_title.size() == 26);
static_assert(indonesian.backward_header.size() == 48);
static_assert(indonesian.backward_inner.size() == 53);
static_assert(indonesian.forward_header.size() == 59);
static_assert(indonesian.forward_inner.size() == 49);
static_assert(indonesian.pass_heading.size() == 22);
static_assert(indonesian.imax_start.size() == 24);
static_assert(indonesian.imax_start_tail.size() == 22);
static_assert(indonesian.check_head.size() == 22);
static_assert(indonesian.backward_check_tail.size() == 27);
static_assert(indonesian.if_true.size() == 32);
static_assert(indonesian.pass_end.size() == 28);
static_assert(indonesian.result_heading.size() == 25);

// The same rows in English; the index label keeps the width of "      D =".
constexpr texts english{
    " Number of items : ",
    " Choice : ",
    " Tracing : ",
    " Selection Sort Menu : ",
    {"   1. Maximum-Selection (Ascending)", "   2. Maximum-Selection (Descending)",
     "   3. Minimum-Selection (Ascending)", "   4. Minimum-Selection (Descending)"},
    "  index =",
    " Loop : \"for i:=n downto 2\" ==> For i = ",
    " down to i = 2",
    " :: Loop : \"for k:=i-1 downto 1\" ==> For k = ",
    " down to k = 1",
    " Loop : \"for i:=1 to n-1\" ==> For i = 1 to i = ",
    " :: Loop : \"for k:=i+1 to n\" ==> For k = ",
    " to k = ",
    " == Pass i = ",
    " :: imax = i ==> imax = ",
    " { initialise imax }",
    " :: Check : For k=",
    " down to k=1 --> D[k] ",
    " to k=",
    "    ==> { If True : imax = k }",
    " == End of pass i = ",
    " Sorted with ",
};
static_assert(english.index_label.size() == 9);

const texts& texts_of(const std::string& lang) { return lang == "en" ? english : indonesian; }

// The step viewer's words; the keys in UTF-8.
struct viewer_texts {
    std::string_view step;
    std::string_view comparisons;
    std::string_view swaps;
    std::string_view delay;
    std::string_view keys;
    std::string_view keys_playing;
    std::string_view keys_paused;
    std::string_view keys_panning;
    std::string_view too_small;
    std::string_view if_head;
    std::string_view if_tail;
    std::string_view swap;
    // A step's words: a swap, a cell swapped with itself, a pass's cell placed.
    std::string_view swap_word;
    std::string_view swap_and;
    std::string_view stays;
    std::string_view in_place;
    // The pane's legend: the words after D[k]'s, D[imax]'s, a swap's and the
    // sorted part's mark, then the help's key.
    std::array<std::string_view, 4> legend;
    std::string_view legend_help;
};

constexpr viewer_texts indonesian_viewer{
    "langkah",
    "perbandingan",
    "tukar",
    "selang",
    "→/n maju  ←/p mundur  Home/End awal/akhir  PgUp/PgDn gulir  q/Esc keluar",
    "Spasi jeda  +/- laju  →/n maju  ←/p mundur  Home/End  PgUp/PgDn  q keluar",
    "Spasi putar  +/- laju  →/n maju  ←/p mundur  Home/End  PgUp/PgDn  q keluar",
    "→/n maju  ←/p mundur  Home/End  PgUp/PgDn  </> geser  q keluar",
    "Perbesar jendela: paling sedikit 40 kolom dan 10 baris",
    "jika D[k] ",
    " D[imax] maka imax = k",
    "tukar D[i], D[imax]",
    "tukar ",
    " dan ",
    " tetap di tempatnya",
    " sudah di tempatnya",
    {"D[k]", "D[imax]", "tukar", "terurut"},
    "? bantuan",
};

constexpr viewer_texts english_viewer{
    "step",
    "comparisons",
    "swaps",
    "delay",
    "→/n next  ←/p back  Home/End first/last  PgUp/PgDn scroll  q/Esc leave",
    "Space pause  +/- speed  →/n next  ←/p back  Home/End  PgUp/PgDn  q leave",
    "Space play  +/- speed  →/n next  ←/p back  Home/End  PgUp/PgDn  q leave",
    "→/n next  ←/p back  Home/End  PgUp/PgDn  </> pan  q leave",
    "Please make the window larger: 40 columns and 10 rows at least",
    "if D[k] ",
    " D[imax] then imax = k",
    "swap D[i], D[imax]",
    "swap ",
    " and ",
    " stays where it is",
    " is in its place",
    {"D[k]", "D[imax]", "swap", "sorted"},
    "? help",
};

const viewer_texts& viewer_texts_of(const std::string& lang)
{
    return lang == "en" ? english_viewer : indonesian_viewer;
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
    line& text(std::string_view s, std::uint8_t attr = attr_normal)
    {
        for (char c : s) cells_.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), attr});
        return *this;
    }
    line& number(int v, std::uint8_t attr = attr_normal) { return text(std::to_string(v), attr); }
    line& glyph(char32_t ch, int times = 1)
    {
        for (int i = 0; i < times; ++i) cells_.push_back({ch, attr_normal});
        return *this;
    }
    // Text in UTF-8, each character one cell.
    line& utf8(std::string_view s, std::uint8_t attr = attr_normal)
    {
        for (std::size_t at = 0; at < s.size();) {
            const auto lead = static_cast<unsigned char>(s[at]);
            const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            char32_t ch = len == 1 ? lead : len == 2 ? lead & 0x1F : lead & 0x0F;
            for (std::size_t k = 1; k < len; ++k) ch = (ch << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
            cells_.push_back({ch, attr});
            at += len;
        }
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
          pilih_(std::min(entries.choice, max_choice))
    {
        auto data = entries.values.empty() ? generated_data(n_) : entries.values;
        std::copy(data.begin(), data.end(), d_.begin() + 1);
        w_ = width_of(data);
        entries_ = entries;
        fit_window(entries.cols);
    }

    std::vector<expected_line> lines() { return all().lines; }

    // The pseudo-code of the variant, its lines without indentation.
    std::array<std::string, pseudo_code_lines> code(const viewer_texts& v) const
    {
        const bool backward = pilih_ == 1 || pilih_ == 4;
        return {std::string(quoted(backward ? t_.backward_header : t_.forward_header)), "imax = i",
                std::string(quoted(backward ? t_.backward_inner : t_.forward_inner)),
                std::string(v.if_head) + tanda() + std::string(v.if_tail), std::string(v.swap)};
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
        for (auto item : t_.menu) out_.push_back(line().text(item).done());
        out_.push_back(line().text(t_.choice_prompt).text(entries_.choice_echo).done());
        blank();
        out_.push_back(line().text(" ").text(std::string(78, '=')).done());
        blank();
        out_.push_back(line().text(t_.tracing_heading).done());
        blank();
        if (pilih_ == 1 || pilih_ == 4)
            trace_backward();
        else
            trace_forward();
        blank();
        mark(-1, "").sorted_to = n_;
        const bool maxi = pilih_ == 1 || pilih_ == 2;
        const bool descending = pilih_ == 2 || pilih_ == 4;
        out_.push_back(line()
                           .text(t_.result_heading)
                           .text(maxi ? "MAXI" : "MINI")
                           .text("MUM-SELECTION (")
                           .text(descending ? "Descending" : "Ascending")
                           .text("):")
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

    // The pointers, the cells in place and the selected one of a step in
    // pass i: the passes before it placed the cells beyond i.
    void point(expected_step& s, int i, int k, int imax, int selected, sorted_side side, bool placed_i)
    {
        s.i = i;
        s.k = k;
        s.imax = imax;
        s.selected = selected;
        s.sorted_from = side == sorted_side::right ? (placed_i ? i : i + 1) : 1;
        s.sorted_to = side == sorted_side::right ? n_ : (placed_i ? i : i - 1);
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

    // One pass: headings, the comparisons from first_k towards last_k, the
    // two tables around the swap and the connector.
    void pass(int i, int first_k, int last_k, bool greater, sorted_side side, expected_line inner_loop_line,
              expected_line check_line)
    {
        const viewer_texts& v = viewer_texts_of(entries_.lang);
        const char op = greater ? '>' : '<';
        {
            expected_step& s = mark(1, values_of(i, i));
            point(s, i, 0, i, i, side, false);
            s.words = "imax = i = " + std::to_string(i);
        }
        out_.push_back(line().text(t_.pass_heading).number(i).done());
        blank();
        int imax = i;
        out_.push_back(line().text(t_.imax_start).number(i).text(t_.imax_start_tail).done());
        blank();
        out_.push_back(std::move(inner_loop_line));
        out_.push_back(std::move(check_line));
        out_.push_back(line().text(t_.if_true).done());
        const int step = last_k >= first_k ? 1 : -1;
        for (int k = first_k;; k += step) {
            const bool holds = greater ? d_at(k) > d_at(imax) : d_at(k) < d_at(imax);
            const std::string compared = cell(k) + " " + op + " " + cell(imax) + " ?  " + (holds ? "TRUE" : "FALSE");
            const int compared_with = imax;
            if (holds) imax = k;
            ++comparisons_;
            expected_step& s = mark(3, values_of(i, imax, k));
            point(s, i, k, imax, imax, side, false);
            s.words = compared;
            s.compared = compared_with;
            line l;
            l.text("    ==> k=").number(k);
            if (k < 10) l.text(" ");
            l.text(" ==> ").text(holds ? "TRUE " : "FALSE").text(" ==> imax = ").number(imax);
            out_.push_back(l.done());
            if (k == last_k) break;
        }
        blank();
        if (imax != i) {
            ++swaps_;
            steps_.back().swap_i = i;
            steps_.back().swap_imax = imax;
        }
        {
            expected_step& s = mark(4, values_of(i, imax));
            point(s, i, 0, imax, imax, side, false);
            s.words = imax == i ? cell(i) + std::string(v.stays)
                                : std::string(v.swap_word) + cell(i) + std::string(v.swap_and) + cell(imax);
            if (imax != i) {
                std::swap(s.d[static_cast<std::size_t>(i - 1)], s.d[static_cast<std::size_t>(imax - 1)]);
                s.swap_i = i;
                s.swap_imax = imax;
                s.swapped = true;
            }
        }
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
        {
            expected_step& s = mark(0, values_of(i, imax));
            point(s, i, 0, imax, 0, side, true);
            s.words = cell(i) + std::string(v.in_place);
        }
        out_.push_back(line().text(t_.pass_end).number(i).done());
        blank();
    }

    void trace_backward()
    {
        out_.push_back(line().text(t_.backward_header).number(n_).text(t_.backward_header_tail).done());
        blank();
        const bool greater = pilih_ == 1;
        for (int i = n_; i >= 2; --i) {
            auto inner = line().text(t_.backward_inner).number(i - 1).text(t_.backward_inner_tail).done();
            auto check = line()
                             .text(t_.check_head)
                             .number(i - 1)
                             .text(t_.backward_check_tail)
                             .text(std::string(1, tanda()))
                             .text(" D[imax] ?")
                             .done();
            pass(i, i - 1, 1, greater, sorted_side::right, std::move(inner), std::move(check));
        }
    }

    void trace_forward()
    {
        out_.push_back(line().text(t_.forward_header).number(n_ - 1).done());
        blank();
        const bool greater = pilih_ == 2;
        for (int i = 1; i <= n_ - 1; ++i) {
            auto inner = line().text(t_.forward_inner).number(i + 1).text(t_.forward_inner_to).number(n_).done();
            auto check = line()
                             .text(t_.check_head)
                             .number(i + 1)
                             .text(t_.forward_check_to)
                             .number(n_)
                             .text(" --> D[k] ")
                             .text(std::string(1, tanda()))
                             .text(" D[imax] ?")
                             .done();
            pass(i, i + 1, n_, greater, sorted_side::left, std::move(inner), std::move(check));
        }
    }

    char tanda() const { return pilih_ == 1 || pilih_ == 2 ? '>' : '<'; }

    const texts& t_;
    int n_;
    int pilih_;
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
expected_line bar_of(std::string_view utf8, int width, std::uint8_t attr)
{
    expected_line l = line().utf8(utf8, attr).done();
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
    for (int e = 0; e < std::min(count, max_count); ++e) out.push_back(fixed_values[static_cast<std::size_t>(e)]);
    return out;
}

std::vector<std::int32_t> seed_word_data(std::string_view word, int count)
{
    std::uint64_t seed = 14695981039346656037ULL;
    for (const char c : word) {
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
// selected; at a swap both cells it exchanged selected; the sorted region
// red over all of them.
std::uint8_t cell_attr(const expected_step& s, int e)
{
    if (e >= s.sorted_from && e <= s.sorted_to) return attr_sorted;
    if (s.k > 0) return e == s.k ? attr_compared_k : e == s.compared ? attr_selected : attr_normal;
    if (s.swapped) return e == s.swap_i || e == s.swap_imax ? attr_selected : attr_normal;
    return e == s.selected ? attr_selected : attr_normal;
}

// The same without colour, on the row under the cells: '^' D[k], '='
// the D[imax] it is compared with, '*' the two cells of the swap.
char cell_mark(const expected_step& s, int e)
{
    if (s.k > 0 && e == s.k) return '^';
    if (s.k > 0 && e == s.compared) return '=';
    return e == s.swap_i || e == s.swap_imax ? '*' : ' ';
}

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
        // The marks under the marked cells' bodies, when there is one.
        expected_line marks(static_cast<std::size_t>(width), expected_cell{});
        bool marked = false;
        for (int e = first; e <= last; ++e) {
            const char m = cell_mark(s, e);
            if (m == ' ') continue;
            marked = true;
            const int from = (f.prefix ? 4 : 0) + 1 + (e - first) * stride + 1;
            for (int c = 0; c < stride - 1; ++c)
                marks[static_cast<std::size_t>(from - 1 + c)] = {char32_t(m), attr_normal};
        }
        if (marked) out.push_back(std::move(marks));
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

std::vector<expected_line> expected_viewer(const run_entries& entries, std::size_t step, int cols, int rows,
                                           viewer_keys keys, int delay_ms, int pan, int pages_back)
{
    run_model model(entries);
    const viewer_texts& v = viewer_texts_of(entries.lang);
    const auto code = model.code(v);
    const int trace_cols = model.trace_cols();
    const whole_run run = model.all();
    std::vector<expected_line> out(static_cast<std::size_t>(rows));
    if (cols < 40 || rows < 10) {
        const auto message = broken(v.too_small, cols);
        for (std::size_t r = 0; r < message.size() && r < out.size(); ++r) out[r] = line().utf8(message[r]).done();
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
            line l;
            int col = from + 1;
            for (std::size_t j = 0; j < marks.size(); ++j) {
                const int size = static_cast<int>(v.legend[j].size()) + 2;
                if (col + size - 1 > cols) break;
                l.text(std::string(1, marks[j]), attrs[j]).text(" " + std::string(v.legend[j]) + "  ");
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
    const bool panning = !pane && widest > cols - 1;
    const std::string_view key_line = keys == viewer_keys::stepping  ? (panning ? v.keys_panning : v.keys)
                                      : keys == viewer_keys::playing ? v.keys_playing
                                                                     : v.keys_paused;
    out[static_cast<std::size_t>(rows - 2)] = bar_of(status, cols, attr_status);
    out[static_cast<std::size_t>(rows - 1)] = bar_of(" " + std::string(key_line), cols, attr_status);
    for (auto& row : out)
        if (row.size() > static_cast<std::size_t>(cols)) row.resize(static_cast<std::size_t>(cols));
    return out;
}

int columns_needed(const run_entries& entries)
{
    const int n = entries.values.empty() ? std::min(entries.count, max_count) : static_cast<int>(entries.values.size());
    return std::max(80, 11 + std::max(n, 0) * (width_of(entries.values) + 3) + 1);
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
    const int left = expected_questions(entries) - asked;
    const std::string l = std::to_string(left);
    if (entries.lang == "en") {
        return ascii_line(" Practice score : " + r + " of " + a + " right" +
                          (left > 0 ? ", " + l + " not answered" : ""));
    }
    return ascii_line(" Skor latihan : " + r + " dari " + a + " benar" + (left > 0 ? ", " + l + " tidak dijawab" : ""));
}

std::vector<expected_line> rows_after_final_enter(const std::vector<expected_line>& run_rows)
{
    auto rows = run_rows;
    rows.emplace_back();
    rows.emplace_back();
    return rows;
}

}  // namespace e2e
