// Record files read in blocks: whatever the block size and the number of
// threads, the same summary and the same lines named, in order; a line
// across blocks read whole, one past the longest named with its number.
#include "classroom/record_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "sample_record.h"

namespace {

// Checks that classroom::read_records gives one result however a text is cut into blocks and
// shared among threads. read runs a text through a new summary_builder and packs the summary, the
// counts and the numbers of the bad lines into a reading, so two runs can be compared member by
// member. line_of and class_text build input from sample_record. The tests then vary the settings
// around a reference run, the length of a line around longest_line, and the way a file ends.
struct reading {
    std::string summary;
    std::vector<std::size_t> bad;
    int records = 0;
    std::size_t learners = 0;
};

reading read(const std::string& text, classroom::reading_settings settings)
{
    classroom::summary_builder b;
    reading out;
    for (const classroom::bad_line& line : classroom::read_records(text, "class.jsonl", b, settings)) {
        EXPECT_EQ(line.file, "class.jsonl");
        out.bad.push_back(line.line);
    }
    const classroom::class_summary s = b.result();
    out.summary = classroom::summary_text(s, texts::english);
    out.records = s.records;
    out.learners = s.learners.size();
    return out;
}

std::string line_of(const std::string& name, const std::string& time, int right, const std::string& slip)
{
    classroom::practice_record r = sample_record();
    r.name = name;
    r.time = time;
    // Set apart from the questions, which still hold one right answer: the reader is expected to
    // take a record whose count differs from them.
    r.right = right;
    r.questions[0].slip = slip;
    return classroom::record_line(r);
}

// A class's lines with a learner in every share, slips first met late,
// blank lines, carriage returns and lines that are no record.
std::string class_text()
{
    const std::string names[] = {"Ani", "Budi", "Cici", "Dedi"};
    const std::string slips[] = {"other_direction", "off_by_one", "first_not_last", ""};
    std::string text;
    for (int n = 0; n < 60; ++n) {
        std::string line =
            line_of(names[n % 4], "2026-12-0" + std::to_string(1 + n % 7) + "T09:00:00Z", n % 3, slips[(n / 5) % 4]);
        if (n % 11 == 3) {
            // Goes in before the line's own \n, so the line ends in \r\n and must still be read as
            // a record.
            line.insert(line.size() - 1, "\r");
        }
        text += line;
        if (n % 13 == 5) {
            // Adds an empty line and one of blanks only. Neither is a record or a bad line, but
            // both count in the numbering of the lines after them.
            text += "\n \t\n";
        }
        if (n % 17 == 8) {
            // The right mark but no other member, so a bad line: at n = 8, 25, 42 and 59, the four
            // expected below.
            text += "{\"record\":\"seltrace practice 1\"}\n";
        }
    }
    return text;
}

TEST(record_stream, every_block_size_and_number_of_threads_give_the_summary_of_one)
{
    const std::string text = class_text();
    // The reference: one thread, and a block larger than the whole text, so no line is cut.
    const reading one = read(text, {std::size_t{1} << 20, 1});
    ASSERT_EQ(one.bad.size(), 4u);
    EXPECT_EQ(one.records, 60);
    EXPECT_EQ(one.learners, 4u);
    // A block of 1 byte cuts every line many times; the last three sizes put the block's end just
    // before, at and past the end of the text.
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{100}, std::size_t{1000},
                                    text.size() - 1, text.size(), text.size() + 1}) {
        for (const unsigned threads : {1U, 2U, 5U, 0U}) {
            const reading r = read(text, {block, threads});
            EXPECT_EQ(r.summary, one.summary) << block << " bytes, " << threads << " threads";
            EXPECT_EQ(r.bad, one.bad) << block << " bytes, " << threads << " threads";
        }
    }
}

TEST(record_stream, a_line_as_long_as_the_longest_is_read_and_one_longer_named)
{
    const std::string g = classroom::record_line(sample_record());
    // An unknown member's text fills the line to the byte.
    const auto of_length = [&](std::size_t bytes) {
        // Drops the closing brace and line end to add a member. The 2 taken off below are the
        // closing quote and brace, so bytes leaves out the \n and must be at least head.size() +
        // 2.
        const std::string head = g.substr(0, g.size() - 2) + ",\"pad\":\"";
        return head + std::string(bytes - head.size() - 2, 'p') + "\"}\n";
    };
    const std::string longest = of_length(classroom::longest_line);
    const std::string longer = of_length(classroom::longest_line + 1);
    ASSERT_EQ(longest.size(), classroom::longest_line + 1);
    const std::string text = g + longest + g + longer + g + longer + longer.substr(0, longer.size() - 1);
    for (const std::size_t block : {std::size_t{4096}, std::size_t{1} << 20, std::size_t{4} << 20}) {
        for (const unsigned threads : {1U, 3U}) {
            const reading r = read(text, {block, threads});
            EXPECT_EQ(r.records, 4);
            EXPECT_EQ(r.bad, (std::vector<std::size_t>{4, 6, 7})) << block << " bytes, " << threads << " threads";
        }
    }
}

TEST(record_stream, no_final_line_end_an_empty_file_and_only_bad_lines)
{
    const std::string g = classroom::record_line(sample_record());
    struct file {
        std::string text;
        int records;
        std::vector<std::size_t> bad;
    };
    const file cases[] = {
        {g + g.substr(0, g.size() - 1), 2, {}},
        {g + g.substr(0, g.size() - 1) + "\r", 2, {}},
        {"", 0, {}},
        {"\n\n", 0, {}},
        {"not\n{}\n" + g.substr(0, 40) + "\n\n[]", 0, {1, 2, 3, 5}},
        {g.substr(0, 40), 0, {1}},
    };
    for (const file& f : cases) {
        for (const std::size_t block : {std::size_t{3}, std::size_t{1} << 20}) {
            const reading r = read(f.text, {block, 2});
            EXPECT_EQ(r.records, f.records) << f.text;
            EXPECT_EQ(r.bad, f.bad) << f.text;
        }
    }
}

}  // namespace
