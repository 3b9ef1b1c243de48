#include "viewer/help.h"

#include <algorithm>
#include <array>
#include <string>

namespace viewer {
namespace {

// The colours of the step's array (viewer/state_rows.cpp) and the marks
// under its cells.
struct sample {
    std::uint8_t attr;
    char mark;
};
constexpr std::array<sample, 5> samples = {{{0x1F, '^'},
                                            {selection::colour::selected, '='},
                                            {selection::colour::selected, '*'},
                                            {selection::colour::sorted, ' '},
                                            {selection::colour::normal, '-'}}};

// A line of the help broken at blanks to the window's width: a key's words
// go on under where they begin, or under the key where that leaves too
// little room; the rows it took, none below last_row.
int help_line(canvas& c, int col, int row, std::string_view text, std::uint8_t attr, int last_row)
{
    const int room = last_row - row + 1;
    if (room <= 0) {
        return 0;
    }
    const auto gap = text.find("  ");
    const auto words_at = gap == std::string_view::npos ? gap : text.find_first_not_of(' ', gap);
    if (col + static_cast<int>(text.size()) - 1 <= c.cols() || words_at == std::string_view::npos) {
        return c.wrapped(col, row, text, attr, room);
    }
    const int indent = col + static_cast<int>(words_at);
    if (c.cols() - indent + 1 >= 16) {
        c.text(col, row, text.substr(0, words_at), attr);
        return c.wrapped(indent, row, text.substr(words_at), attr, room);
    }
    c.text(col, row, text.substr(0, gap), attr);
    return 1 + c.wrapped(col + 2, row + 1, text.substr(words_at), attr, room - 1);
}

}  // namespace

frame help_view(const texts::viewer_words& w, std::span<const texts::text> mode_keys, window_size window)
{
    const int cols = window.cols;
    const int rows = window.rows;
    canvas c(window);
    int row = 1;
    const int last_row = rows - 1;
    const auto line = [&](int col, std::string_view text, std::uint8_t attr) {
        row += std::max(1, help_line(c, col, row, text, attr, last_row));
    };
    line(2, w.help_title, colour::current);
    ++row;
    for (const texts::text& k : mode_keys) {
        line(3, k, colour::normal);
    }
    for (const texts::text& k : w.help_keys) {
        line(3, k, colour::normal);
    }
    ++row;
    for (std::size_t j = 0; j < w.help_marks.size(); ++j) {
        if (j < samples.size() && row <= last_row) {
            c.text(3, row, " 50 ", samples[j].attr);
            c.text(8, row, std::string(4, samples[j].mark), colour::normal);
            row += std::max(1, help_line(c, 14, row, w.help_marks[j], colour::normal, last_row));
        } else {
            line(3, w.help_marks[j], colour::normal);
        }
    }
    c.fill(1, cols, rows, colour::status);
    c.text(2, rows, w.help_back, colour::status);
    return std::move(c.cells);
}

void draw_legend(canvas& c, const texts::viewer_words& w, int col, int row)
{
    const std::array<std::string_view, 4> words = {w.legend_k, w.legend_imax, w.legend_swap, w.legend_sorted};
    // Each item whole or not at all: its mark in its colour, then its word.
    const auto fits = [&](std::size_t size) { return col + static_cast<int>(size) - 1 <= c.cols(); };
    for (std::size_t j = 0; j < words.size() && fits(words[j].size() + 2); ++j) {
        c.put(col, row, {static_cast<std::uint8_t>(samples[j].mark), samples[j].attr});
        col = c.text(col + 1, row, " " + std::string(words[j]), colour::normal) + 2;
    }
    if (fits(w.legend_help.size())) {
        c.text(col, row, w.legend_help, colour::normal);
    }
}

}  // namespace viewer
