// A recorded run written out: rows trimmed, colours as SGR or spans, the
// page escaped, and files replaced whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/export.h"
#include "cli/output_file.h"
#include "console/record_backend.h"

namespace {

// The low digit is the text colour and the high digit the background, as the ANSI test shows: 0x70
// comes out as 30;47 and 0x07 as 37;40.
constexpr std::uint8_t normal = 0x70;
constexpr std::uint8_t selected = 0x07;

// Rows as a recorded window holds them: blank rows around two written ones.
cli::record_rows sample()
{
    console::record_backend r(12, normal);
    r.blank(normal);
    const std::string_view text = "D[k] < &x";
    for (std::size_t c = 0; c < text.size(); ++c) {
        // Columns and rows count from 1, so the text starts after one blank and fills columns 2 to
        // 10 of row 3.
        r.set_cell(static_cast<int>(c) + 2, 3, static_cast<std::uint8_t>(text[c]), normal);
    }
    r.set_cell(3, 4, 196, selected);  // ─ in the selected cell's colours
    // A blank in other colours: plain text drops it at the row's end, while ANSI and HTML must
    // keep it.
    r.set_cell(4, 4, ' ', selected);
    r.place_cursor(1, 6);
    return r.rows();
}

// The title holds characters that HTML must escape. The text and ANSI tests compare whole outputs,
// so they also show that no title gets in there.
const cli::page_facts page{"en", "seltrace: <MAX> & more"};

TEST(render, text_drops_blank_rows_around_the_run_and_blanks_at_row_ends)
{
    EXPECT_EQ(cli::render(sample(), normal, cli::output_format::text, page), " D[k] < &x\n  \u2500\n");
}

TEST(render, ansi_paints_every_row_to_its_end_and_resets_there)
{
    // Each row fills the 12 columns: 1 + 9 + 2 in the first, 2 + 2 + 8 in the second. A new colour
    // code comes only where the colours change.
    EXPECT_EQ(cli::render(sample(), normal, cli::output_format::ansi, page),
              "\x1b[30;47m D[k] < &x  \x1b[0m\n"
              "\x1b[30;47m  \x1b[37;40m\u2500 \x1b[30;47m        \x1b[0m\n");
}

TEST(render, html_escapes_text_and_title_and_puts_other_colours_in_spans)
{
    const std::string html = cli::render(sample(), normal, cli::output_format::html, page);
    EXPECT_NE(html.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(html.find("<title>seltrace: &lt;MAX&gt; &amp; more</title>"), std::string::npos);
    // Normal blanks at a row's end are gone, but the selected one stays inside its span.
    EXPECT_NE(html.find("<pre> D[k] &lt; &amp;x\n  <span class=\"a07\">\u2500 </span></pre>"), std::string::npos)
        << html;
    EXPECT_NE(html.find(".a07 { color: #aaaaaa; background: #000000; }"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos) << "no resource from elsewhere";
}

class replace_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder named after the test keeps the tests apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("seltrace-replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, which would upset the counts.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Counts everything directly in the folder, so a temporary file left behind shows up as one
    // entry too many.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }
    std::filesystem::path folder_;
};

TEST_F(replace_file, the_old_file_gives_way_to_the_whole_new_one)
{
    const auto target = (folder_ / "run.txt").string();
    // The stream is a temporary, so the file is written and closed before the next line replaces
    // it.
    std::ofstream(target) << "old contents, longer than the new";
    // An empty string means success; a failure returns some text.
    EXPECT_EQ(cli::replace_file(target, "new"), "");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    EXPECT_EQ(entries(), 1u);
}

// Two ways to fail: the parent folder does not exist, and a directory already has the target's
// name. Afterwards that directory must be the only entry.
TEST_F(replace_file, a_failure_leaves_no_file_behind)
{
    EXPECT_NE(cli::replace_file((folder_ / "no" / "run.txt").string(), "x"), "");
    std::filesystem::create_directory(folder_ / "taken");
    EXPECT_NE(cli::replace_file((folder_ / "taken").string(), "x"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken"));
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
