/*
 * Builds a worksheet from a recorded run as text or HTML: a sheet with the learner's part blank,
 * an answer key of the full run, or both. The two entry points that include the sheet go through
 * written, which derives the blanked run once and hands it with the full one to the writer for the
 * format. The key alone needs no blanked run, so it goes straight to the key builders that the
 * combined worksheet uses too. Words from the language table pass through said to become UTF-8,
 * while the page's and owner's strings are joined as they come.
 */
#include "documents/worksheet.h"

#include <array>
#include <string_view>
#include <vector>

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
    // Counts the characters on the current output line; 0 means that no separator is due before
    // the next word.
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
        // The last word has no space after it. Without this test npos + 1 would wrap to 0, give
        // the same text back and never end the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // Closes the last line too, so empty text gives one empty line and a caller can count on a
    // line end after each line.
    return out + '\n';
}

// A word of the table, in UTF-8 as the page is.
std::string said(std::string_view words) { return stream::console_utf8(words); }

// Returns the title unescaped, since the text sheet prints it as it is; html_head escapes it for
// its heading.
std::string sheet_title(const page_facts& page, const texts::language& words)
{
    return said(words.sheet_title) + ": " + page.title;
}

// The name line: the learner's name, or a line to write it on.
std::string text_head(const page_facts& page, const texts::language& words, const sheet_owner& owner)
{
    std::string out = sheet_title(page, words) + "\n\n";
    out += said(words.sheet_name) + ": " + (owner.name.empty() ? std::string(name_line, '_') : owner.name) + "\n";
    if (!owner.seed.empty()) {
        out += said(words.sheet_seed) + ": " + owner.seed + "\n";
    }
    // Wrapped in the table's bytes, one a character, then each line in UTF-8:
    // a line end of the table's is no glyph.
    out += "\n";
    const std::string task = wrapped(words.sheet_task);
    for (std::size_t at = 0; at < task.size();) {
        const std::size_t end = task.find('\n', at);
        out += said(std::string_view(task).substr(at, end - at)) + "\n";
        // Steps past the line end. As wrapped ends its result with one, find always succeeds here
        // and the loop stops exactly at the size.
        at = end + 1;
    }
    return out + "\n";
}

// Renders the run's own rows, not the blanked ones, so the answers show. The worksheet and the
// separate key share it and cannot drift apart.
std::string text_key(const console::recorded_run& run, std::uint8_t fill_attr, const page_facts& page,
                     const texts::language& words)
{
    return said(words.sheet_key) + ": " + page.title + "\n\n" + render(run.rows, fill_attr, output_format::text, page);
}

std::string text_sheet(const console::recorded_run& run, const console::recorded_run& learner, std::uint8_t fill_attr,
                       const page_facts& page, const texts::language& words, const sheet_owner& owner, bool with_key)
{
    std::string out = text_head(page, words, owner) + render(learner.rows, fill_attr, output_format::text, page);
    return with_key ? out + "\f" + text_key(run, fill_attr, page, words) : out;
}

std::string html_head(const page_facts& page, const texts::language& words, const sheet_owner& owner)
{
    std::string head = "<header>\n<h1>" + escaped(sheet_title(page, words)) + "</h1>\n";
    head += "<p class=\"name\">" + escaped(said(words.sheet_name)) + ": " +
            (owner.name.empty() ? std::string("<span class=\"write-on\"></span>")
                                : "<span class=\"learner\">" + escaped(owner.name) + "</span>") +
            "</p>\n";
    if (!owner.seed.empty()) {
        head += "<p class=\"seed\">" + escaped(said(words.sheet_seed)) + ": " + escaped(owner.seed) + "</p>\n";
    }
    head += "<p class=\"task\">" + escaped(said(words.sheet_task)) + "</p>\n";
    return head + "<p>" + escaped(page.data_label) + ": " + escaped(page.values) + "</p>\n</header>\n";
}

std::string html_key_head(const page_facts& page, const texts::language& words)
{
    return "<h2>" + escaped(said(words.sheet_key)) + "</h2>\n" + html_header(page);
}

std::string html_sheet(const console::recorded_run& run, const console::recorded_run& learner, std::uint8_t fill_attr,
                       const page_facts& page, const texts::language& words, const sheet_owner& owner, bool with_key)
{
    // A part holds pointers to the rows and steps, not copies, so both runs must outlive the
    // html_document call; the learner's run is a local of written, which is still active then.
    std::vector<screen_part> parts{{html_head(page, words, owner), &learner.rows, &learner.steps, "sheet"}};
    if (with_key) {
        parts.push_back({html_key_head(page, words), &run.rows, &run.steps, "key"});
    }
    return html_document(parts, fill_attr, page, sheet_title(page, words));
}

using sheet_writer_fn = std::string (*)(const console::recorded_run& run, const console::recorded_run& learner,
                                        std::uint8_t fill_attr, const page_facts& page, const texts::language& words,
                                        const sheet_owner& owner, bool with_key);

// Picks the writer by format from a table, which is why both writers share one signature, and
// returns an empty string if no entry matches.
std::string written(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                    const page_facts& page, const texts::language& words, const sheet_owner& owner, bool with_key)
{
    struct sheet_writer {
        output_format format;
        sheet_writer_fn write;
    };
    static constexpr std::array<sheet_writer, 2> writers{{
        {output_format::text, text_sheet},
        {output_format::html, html_sheet},
    }};
    // Checked at compile time, so a worksheet format added without its writer stops the build
    // instead of reaching the empty return below.
    static_assert(one_writer_each(&format_name::worksheet, writers), "a writer for each format of a worksheet");
    const console::recorded_run learner = learner_part(run, fill_attr, words);
    for (const sheet_writer& w : writers) {
        if (w.format == format) {
            return w.write(run, learner, fill_attr, page, words, owner, with_key);
        }
    }
    return {};
}

}  // namespace

std::string render_worksheet(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                             const page_facts& page, const texts::language& words, const sheet_owner& owner)
{
    return written(run, fill_attr, format, page, words, owner, true);
}

std::string render_sheet_only(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                              const page_facts& page, const texts::language& words, const sheet_owner& owner)
{
    return written(run, fill_attr, format, page, words, owner, false);
}

std::string render_key_only(const console::recorded_run& run, std::uint8_t fill_attr, output_format format,
                            const page_facts& page, const texts::language& words)
{
    // Text is the one format tested for; any other value gets the HTML page.
    if (format == output_format::text) {
        return text_key(run, fill_attr, page, words);
    }
    return html_document({{html_key_head(page, words), &run.rows, &run.steps, {}}}, fill_attr, page,
                         said(words.sheet_key) + ": " + page.title);
}

}  // namespace documents
