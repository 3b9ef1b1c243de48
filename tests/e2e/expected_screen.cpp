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
constexpr std::string_view count_prompt = " Jumlah data : ";
constexpr std::string_view choice_prompt = " Pilih : ";
constexpr std::string_view tracing_heading = " Tracing : ";
constexpr std::string_view menu_title = " Menu Selection Sorting : ";
constexpr std::string_view backward_header = " Perulangan : \"for i:=n downto 2\" ==> Untuk i = ";
constexpr std::string_view backward_inner = " :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = ";
constexpr std::string_view forward_header = " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = ";
constexpr std::string_view forward_inner = " :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = ";
constexpr std::string_view pass_heading = " == Perulangan ke i = ";
constexpr std::string_view imax_start = " :: imax = i ==> imax = ";
constexpr std::string_view imax_start_tail = " { inisialisasi imax }";
constexpr std::string_view check_head = " :: Periksa : Untuk k=";
constexpr std::string_view backward_check_tail = " turun sampai k=1 --> D[k] ";
constexpr std::string_view if_true = "    ==> { Bila True : imax = k }";
constexpr std::string_view pass_end = " == Akhir Perulangan ke i = ";
constexpr std::string_view result_heading = " Hasil Pengurutan dengan ";
static_assert(count_prompt.size() == 15);
static_assert(choice_prompt.size() == 9);
static_assert(tracing_heading.size() == 11);
static_assert(menu_title.size() == 26);
static_assert(backward_header.size() == 48);
static_assert(backward_inner.size() == 53);
static_assert(forward_header.size() == 59);
static_assert(forward_inner.size() == 49);
static_assert(pass_heading.size() == 22);
static_assert(imax_start.size() == 24);
static_assert(imax_start_tail.size() == 22);
static_assert(check_head.size() == 22);
static_assert(backward_check_tail.size() == 27);
static_assert(if_true.size() == 32);
static_assert(pass_end.size() == 28);
static_assert(result_heading.size() == 25);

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
    line& text(std::string_view s, std::uint8_t attr = attr_normal) {
        for (char c : s) cells_.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), attr});
        return *this;
    }
    line& number(int v, std::uint8_t attr = attr_normal) { return text(std::to_string(v), attr); }
    line& glyph(char32_t ch, int times = 1) {
        for (int i = 0; i < times; ++i) cells_.push_back({ch, attr_normal});
        return *this;
    }
    expected_line done() { return std::move(cells_); }

private:
    expected_line cells_;
};

class run_model {
public:
    run_model(const run_entries& entries)
        : n_(std::min(entries.count, max_count)), pilih_(std::min(entries.choice, max_choice)) {
        auto data = generated_data(n_);
        std::copy(data.begin(), data.end(), d_.begin() + 1);
        entries_ = entries;
    }

    std::vector<expected_line> lines() {
        blank();
        blank();
        blank();
        out_.push_back(line().text(count_prompt).text(entries_.count_echo).done());
        blank();
        plain_table();
        blank();
        out_.push_back(line().text(menu_title).done());
        out_.push_back(line().text("   1. Maximum-Selection (Ascending)").done());
        out_.push_back(line().text("   2. Maximum-Selection (Descending)").done());
        out_.push_back(line().text("   3. Manimum-Selection (Ascending)").done());
        out_.push_back(line().text("   4. Manimum-Selection (Descending)").done());
        out_.push_back(line().text(choice_prompt).text(entries_.choice_echo).done());
        blank();
        out_.push_back(line().text(" ").text(std::string(78, '=')).done());
        blank();
        out_.push_back(line().text(tracing_heading).done());
        blank();
        if (pilih_ == 1 || pilih_ == 4)
            trace_backward();
        else
            trace_forward();
        blank();
        const bool maxi = pilih_ == 1 || pilih_ == 2;
        const bool descending = pilih_ == 2 || pilih_ == 4;
        out_.push_back(line()
                           .text(result_heading)
                           .text(maxi ? "MAXI" : "MINI")
                           .text("MUM-SELECTION (")
                           .text(descending ? "Descending" : "Ascending")
                           .text("):")
                           .done());
        blank();
        plain_table();
        return std::move(out_);
    }

private:
    void blank() { out_.push_back({}); }

    void border() {
        line l;
        l.text("          +");
        for (int e = 1; e <= n_; ++e) l.text("----+");
        out_.push_back(l.done());
    }

    static void cell_body(line& l, int value, std::uint8_t attr) {
        if (value < 10) l.text(" ", attr);
        l.text(" ", attr).number(value, attr).text(" ", attr);
    }

    void values() {
        line l;
        l.text("      D = |");
        for (int e = 1; e <= n_; ++e) {
            cell_body(l, d_[e], attr_normal);
            l.text("|");
        }
        out_.push_back(l.done());
    }

    void marked_values(int selected, int i, sorted_side side) {
        line l;
        l.text("      D = |");
        for (int j = 1; j <= n_; ++j) {
            std::uint8_t attr = attr_normal;
            if (j == selected) attr = attr_selected;
            if (side == sorted_side::right ? j > i : j < i) attr = attr_sorted;
            cell_body(l, d_[j], attr);
            l.text("|");
        }
        out_.push_back(l.done());
    }

    void indices(std::string_view label) {
        line l;
        l.text(label);
        for (int e = 1; e <= n_; ++e) {
            if (e < 10) l.text(" ");
            l.text("   ").number(e);
        }
        out_.push_back(l.done());
    }

    void plain_table() {
        border();
        values();
        border();
        indices(" indeks =");
    }

    void connector(int i, int imax) {
        const int left = std::min(i, imax);
        line l;
        l.text(std::string(12 + 5 * (left - 1), ' '));
        if (imax == i) {
            l.glyph(vertical, 2);
        } else if (imax < i) {
            l.glyph(up_right).glyph(up_horizontal).glyph(horizontal, 5 * (i - imax - 1) + 3);
            l.glyph(down_horizontal).glyph(down_left);
        } else {
            l.glyph(down_right).glyph(down_horizontal).glyph(horizontal, 5 * (imax - i - 1) + 3);
            l.glyph(up_horizontal).glyph(up_left);
        }
        out_.push_back(l.done());
    }

    // One pass: headings, the comparisons from first_k towards last_k, the
    // two tables around the swap and the connector.
    void pass(int i, int first_k, int last_k, bool greater, sorted_side side,
              expected_line inner_loop_line, expected_line check_line) {
        out_.push_back(line().text(pass_heading).number(i).done());
        blank();
        int imax = i;
        out_.push_back(line().text(imax_start).number(i).text(imax_start_tail).done());
        blank();
        out_.push_back(std::move(inner_loop_line));
        out_.push_back(std::move(check_line));
        out_.push_back(line().text(if_true).done());
        const int step = last_k >= first_k ? 1 : -1;
        for (int k = first_k;; k += step) {
            const bool holds = greater ? d_[k] > d_[imax] : d_[k] < d_[imax];
            if (holds) imax = k;
            line l;
            l.text("    ==> k=").number(k);
            if (k < 10) l.text(" ");
            l.text(" ==> ").text(holds ? "TRUE " : "FALSE").text(" ==> imax = ").number(imax);
            out_.push_back(l.done());
            if (k == last_k) break;
        }
        blank();
        border();
        marked_values(imax, i, side);
        border();
        std::swap(d_[i], d_[imax]);
        connector(i, imax);
        border();
        marked_values(i, i, side);
        border();
        indices("        =");
        blank();
        out_.push_back(line().text(pass_end).number(i).done());
        blank();
    }

    void trace_backward() {
        out_.push_back(line().text(backward_header).number(n_).text(" turun sampai i = 2").done());
        blank();
        const bool greater = pilih_ == 1;
        for (int i = n_; i >= 2; --i) {
            auto inner = line().text(backward_inner).number(i - 1).text(" turun sampai i = 1").done();
            auto check = line()
                             .text(check_head)
                             .number(i - 1)
                             .text(backward_check_tail)
                             .text(std::string(1, tanda()))
                             .text(" D[imax] ?")
                             .done();
            pass(i, i - 1, 1, greater, sorted_side::right, std::move(inner), std::move(check));
        }
    }

    void trace_forward() {
        out_.push_back(line().text(forward_header).number(n_ - 1).done());
        blank();
        const bool greater = pilih_ == 2;
        for (int i = 1; i <= n_ - 1; ++i) {
            auto inner = line().text(forward_inner).number(i + 1).text(" sampai i = ").number(n_).done();
            auto check = line()
                             .text(check_head)
                             .number(i + 1)
                             .text(" sampai k=")
                             .number(n_)
                             .text(" --> D[k] ")
                             .text(std::string(1, tanda()))
                             .text(" D[imax] ?")
                             .done();
            pass(i, i + 1, n_, greater, sorted_side::left, std::move(inner), std::move(check));
        }
    }

    char tanda() const { return pilih_ == 1 || pilih_ == 2 ? '>' : '<'; }

    int n_;
    int pilih_;
    std::array<int, max_count + 1> d_{};
    run_entries entries_;
    std::vector<expected_line> out_;
};

}  // namespace

ansi_colours ansi_of(std::uint8_t attr) {
    // PC colour numbers have blue in bit 0 and red in bit 2; ANSI the other
    // way round.
    constexpr std::array<int, 8> ansi = {0, 4, 2, 6, 1, 5, 3, 7};
    return {ansi[attr & 7], ansi[(attr >> 4) & 7]};
}

std::string utf8_of(char32_t ch) {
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

void PrintTo(const expected_cell& c, std::ostream* os) {
    *os << "'" << utf8_of(c.ch) << "' attr " << std::hex << int(c.attr) << std::dec;
}

std::string text_of(const expected_line& line) {
    std::string out;
    for (const auto& c : line) out += utf8_of(c.ch);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

expected_line ascii_line(std::string_view text, std::uint8_t attr) {
    return line().text(text, attr).done();
}

std::vector<int> generated_data(int count) {
    std::vector<int> out;
    for (int e = 0; e < std::min(count, max_count); ++e) out.push_back(fixed_values[static_cast<std::size_t>(e)]);
    return out;
}

std::vector<expected_line> expected_run(const run_entries& entries) { return run_model(entries).lines(); }

std::vector<expected_line> wrap_to_rows(const std::vector<expected_line>& lines, int width) {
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

}  // namespace e2e
