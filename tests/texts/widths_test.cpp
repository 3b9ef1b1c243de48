// The dialogue's and the trace's texts have the widths the screen's columns
// are laid out by: the entry starts in the column after its prompt, the
// index row's numbers stand under the value row's cells, and the
// expected-screen model, which writes these texts from the same table,
// relies on them.
#include <gtest/gtest.h>

#include <string_view>

#include "texts/language.h"

namespace {

struct width_case {
    const char* name;
    std::string_view text;
    std::size_t width;
};

TEST(texts, the_indonesian_dialogue_and_trace_keep_their_widths)
{
    const texts::language& t = texts::indonesian;
    const width_case cases[] = {
        {"count prompt", t.count_prompt, 15},
        {"choice prompt", t.choice_prompt, 9},
        {"tracing heading", t.tracing_heading, 11},
        {"menu title", t.menu_title, 26},
        {"backward header", t.backward_header, 48},
        {"backward inner loop", t.backward_inner, 53},
        {"forward header", t.forward_header, 59},
        {"forward inner loop", t.forward_inner, 49},
        {"pass heading", t.pass_heading, 22},
        {"imax set", t.imax_start, 24},
        {"imax set, its tail", t.imax_start_tail, 22},
        {"check head", t.check_head, 22},
        {"backward check tail", t.backward_check_tail, 27},
        {"if true", t.if_true, 32},
        {"pass end", t.pass_end, 28},
        {"result heading", t.result_heading, 25},
    };
    for (const width_case& c : cases) {
        EXPECT_EQ(c.text.size(), c.width) << c.name << ": \"" << c.text << "\"";
    }
}

// The index row's label stands where "      D =" does in the value row.
TEST(texts, every_language_s_index_label_is_as_wide_as_the_value_row_s)
{
    for (const texts::language* l : texts::all_languages()) {
        EXPECT_EQ(l->index_label.size(), std::string_view("      D =").size()) << l->code;
        EXPECT_EQ(l->index_label.back(), '=') << l->code;
    }
}

}  // namespace
