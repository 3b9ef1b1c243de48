// A recorded run written out: rows trimmed, colours as SGR or spans, the
// page escaped.
#include <gtest/gtest.h>

#include "decorators/record_backend.h"
#include "documents/export.h"
#include "tests/support/screen.h"

namespace {

using test::normal;
using test::selected;

// Rows as a recorded window holds them: blank rows around two written ones.
console::grid sample()
{
    decorators::record_backend r(12, normal);
    r.blank(normal);
    const std::string_view text = "D[k] < &x";
    for (std::size_t c = 0; c < text.size(); ++c) {
        r.set_cell(static_cast<int>(c) + 2, 3, static_cast<std::uint8_t>(text[c]), normal);
    }
    r.set_cell(3, 4, 196, selected);  // ─ in the selected cell's colours
    r.set_cell(4, 4, ' ', selected);
    r.place_cursor(1, 6);
    return r.rows();
}

const documents::page_facts page{"en",    "seltrace: <MAX> & more", "Data", "1, 2",  "black", "red",
                                 "Again", "seltrace 1 2",           {},     "page ", " of "};

TEST(render, text_drops_blank_rows_around_the_run_and_blanks_at_row_ends)
{
    EXPECT_EQ(documents::render(sample(), normal, documents::output_format::text, page), " D[k] < &x\n  \u2500\n");
}

TEST(render, ansi_paints_every_row_to_its_end_and_resets_there)
{
    EXPECT_EQ(documents::render(sample(), normal, documents::output_format::ansi, page),
              "\x1b[30;47m D[k] < &x  \x1b[0m\n"
              "\x1b[30;47m  \x1b[37;40m\u2500 \x1b[30;47m        \x1b[0m\n");
}

TEST(render, html_escapes_text_and_title_and_puts_other_colours_in_spans)
{
    const std::string html = documents::render(sample(), normal, documents::output_format::html, page);
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<title>seltrace: &lt;MAX&gt; &amp; more</title>"), std::string::npos);
    EXPECT_NE(html.find("<pre class=\"block\">\n D[k] &lt; &amp;x\n  <span class=\"a07\">\u2500 </span></pre>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find(".a07 { color: #aaaaaa; background: #000000;"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos) << "no resource from elsewhere";
}

TEST(render, html_heads_the_page_with_the_title_the_data_a_legend_and_the_command)
{
    const std::string html = documents::render(sample(), normal, documents::output_format::html, page);
    EXPECT_NE(html.find("<h1>seltrace: &lt;MAX&gt; &amp; more</h1>\n<p>Data: 1, 2</p>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li><span class=\"a07\"> 42 </span> black</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<li><span class=\"a47\"> 42 </span> red</li>"), std::string::npos) << html;
    EXPECT_NE(html.find("<p>Again: <code>seltrace 1 2</code></p>"), std::string::npos) << html;
}

// Rows 1 to 7: a head, a pass's start with a comparison, a swap; the blank
// rows before a step open its block, so no block ends in a blank row.
TEST(render, html_puts_the_rows_of_each_step_in_a_block_of_their_own)
{
    decorators::record_backend r(8, normal);
    r.blank(normal);
    const std::vector<std::pair<int, std::string_view>> rows{
        {1, "head"}, {3, "pass"}, {4, "cmp"}, {6, "swap"}, {7, "swap2"}};
    for (const auto& [row, text] : rows) {
        for (std::size_t c = 0; c < text.size(); ++c) {
            r.set_cell(static_cast<int>(c) + 1, row, static_cast<std::uint8_t>(text[c]), normal);
        }
    }
    documents::page_facts facts = page;
    facts.steps = {
        {{console::step_kind::pass_start}, 3}, {{console::step_kind::comparison}, 4}, {{console::step_kind::swap}, 6}};
    const std::string html = documents::render(r.rows(), normal, documents::output_format::html, facts);
    // A pass's blocks stand together, its heading row ahead of them for a
    // printed page to repeat where the pass goes on.
    EXPECT_NE(html.find("<div class=\"screen\">\n"
                        "<pre class=\"block\">\nhead</pre>\n"
                        "<div class=\"pass\"><div class=\"pass-head\"><pre class=\"block\">\n\npass</pre>\n"
                        "</div><div class=\"pass-body\"><pre class=\"block\">\ncmp</pre>\n"
                        "<pre class=\"block\">\n\nswap\nswap2</pre>\n"
                        "</div></div>\n"
                        "</div>\n</main>"),
              std::string::npos)
        << html;
}

// Light grey on red is 3.3:1; the page's grey there is lighter.
TEST(render, html_colours_reach_a_contrast_of_4_5)
{
    const std::string html = documents::render(sample(), normal, documents::output_format::html, page);
    const auto at = html.find(".a47 { color: #");
    ASSERT_NE(at, std::string::npos) << html;
    const auto grey = std::stoul(html.substr(at + 15, 2), nullptr, 16);
    EXPECT_EQ(html.substr(at + 15, 6), html.substr(at + 17, 2) + html.substr(at + 17, 2) + html.substr(at + 17, 2))
        << "a grey";
    EXPECT_GT(grey, 0xaau);
    EXPECT_NE(html.find(".a47 { color: #" + html.substr(at + 15, 6) + "; background: #aa0000;"), std::string::npos);
}

}  // namespace
