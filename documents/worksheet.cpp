#include "documents/worksheet.h"

#include <array>
#include <string_view>

#include "documents/escapes.h"
#include "stream/cp437.h"
#include "texts/language.h"

namespace documents {
namespace {

constexpr std::size_t text_width = 78;
constexpr std::size_t name_line = 30;

// Words to lines of at most text_width characters, counted in the table's
// bytes, one a character.
std::string wrapped(std::string_view text)
{
    std::string out;
    std::size_t line = 0;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        if (line > 0 && line + 1 + word.size() > text_width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return out + '\n';
}

// A word of the table, in UTF-8 as the page is.
std::string said(std::string_view words) { return stream::console_utf8(words); }

std::string sheet_title(const page_facts& page, const texts::language& words)
{
    return said(words.sheet_title) + ": " + page.title;
}

std::string text_sheet(const console::recorded_run& run, const console::recorded_run& learner, std::uint8_t fill_attr,
                       const page_facts& page, const texts::language& words)
{
    std::string out = sheet_title(page, words) + "\n\n";
    out += said(words.sheet_name) + ": " + std::string(name_line, '_') + "\n\n";
    out += said(wrapped(words.sheet_task)) + "\n";
    out += render(learner.rows, fill_attr, output_format::text, page);
    out += "\f";
    out += said(words.sheet_key) + ": " + page.title + "\n\n";
    out += render(run.rows, fill_attr, output_format::text, page);
    return out;
}

std::string html_sheet(const console::recorded_run& run, const console::recorded_run& learner, std::uint8_t fill_attr,
                       const page_facts& page, const texts::language& words)
{
    const std::string title = sheet_title(page, words);
    std::string head = "<header>\n<h1>" + escaped(title) + "</h1>\n";
    head += "<p class=\"name\">" + escaped(said(words.sheet_name)) + ": <span class=\"write-on\"></span></p>\n";
    head += "<p class=\"task\">" + escaped(said(words.sheet_task)) + "</p>\n";
    head += "<p>" + escaped(page.data_label) + ": " + escaped(page.values) + "</p>\n</header>\n";
    const std::string key = "<h2>" + escaped(said(words.sheet_key)) + "</h2>\n" + html_header(page);
    return html_document({{head, &learner.rows, &learner.steps, "sheet"}, {key, &run.rows, &run.steps, "key"}},
                         fill_attr, page, title);
}

}  // namespace

std::string render_worksheet(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                             const page_facts& page, const texts::language& words)
{
    struct sheet_writer {
        output_format format;
        std::string (*write)(const console::recorded_run& run, const console::recorded_run& learner,
                             std::uint8_t fill_attr, const page_facts& page, const texts::language& words);
    };
    static constexpr std::array<sheet_writer, 2> writers{{
        {output_format::text, text_sheet},
        {output_format::html, html_sheet},
    }};
    static_assert(one_writer_each(&format_name::worksheet, writers), "a writer for each format of a worksheet");
    const console::recorded_run learner = learner_part(run, fill_attr, words);
    for (const sheet_writer& w : writers) {
        if (w.format == format) {
            return w.write(run, learner, fill_attr, page, words);
        }
    }
    return {};
}

}  // namespace documents
