#include "viewer/help.h"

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
constexpr std::array<sample, 4> samples = {{{0x1F, '^'},
                                            {selection::colour::selected, '='},
                                            {selection::colour::selected, '*'},
                                            {selection::colour::sorted, ' '}}};

}  // namespace

frame help_view(const texts::viewer_words& w, std::span<const texts::text> mode_keys, window_size window)
{
    const int cols = window.cols;
    const int rows = window.rows;
    canvas c(cols, rows);
    int row = 1;
    const auto line = [&](int col, std::string_view text, std::uint8_t attr) {
        if (row < rows) {
            c.text(col, row, text, attr);
        }
        ++row;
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
        if (j < samples.size() && row < rows) {
            c.text(3, row, " 50 ", samples[j].attr);
            c.text(8, row, std::string(4, samples[j].mark), colour::normal);
            c.text(14, row, w.help_marks[j], colour::normal);
            ++row;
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
