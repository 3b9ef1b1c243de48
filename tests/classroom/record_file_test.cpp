// Appending records to files: whole lines, a cut last line mended, a file
// that is not a record file refused and left as it was.
#include "classroom/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sample_record.h"

namespace {

class record_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "seltrace-records-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    static std::string contents(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

    std::filesystem::path folder_;
};

TEST_F(record_file, two_records_append_two_whole_lines)
{
    const std::string first = classroom::record_line(sample_record());
    classroom::practice_record other = sample_record();
    other.name = "Budi";
    const std::string second = classroom::record_line(other);
    EXPECT_TRUE(classroom::append_record(path("class.jsonl"), first).written);
    EXPECT_TRUE(classroom::append_record(path("class.jsonl"), second).written);
    EXPECT_EQ(contents(path("class.jsonl")), first + second);
}

TEST_F(record_file, a_cut_last_line_gets_its_line_end_and_the_record_stands_whole)
{
    const std::string line = classroom::record_line(sample_record());
    const std::string cut = line.substr(0, 40);
    struct cut_case {
        const char* what;
        std::string before;
    };
    const cut_case cases[] = {
        {"a record then a cut one", line + cut},
        {"a cut record alone", cut},
    };
    for (const auto& c : cases) {
        write(path("cut.jsonl"), c.before);
        const auto result = classroom::append_record(path("cut.jsonl"), line);
        EXPECT_TRUE(result.written) << c.what << ": " << result.reason;
        EXPECT_EQ(contents(path("cut.jsonl")), c.before + "\n" + line) << c.what;
    }
}

// A full disk cut the file's only record (at a block's end, as a file
// system cuts it); the next record mended its line end and stood whole
// after it. The file is still a record file: later records are appended,
// not refused.
TEST_F(record_file, a_cut_first_line_mended_by_the_next_record_takes_every_later_one)
{
    classroom::practice_record long_one = sample_record();
    long_one.questions.resize(40, long_one.questions[0]);
    const std::string first = classroom::record_line(long_one);
    ASSERT_GT(first.size(), 4096u);
    const std::string line = classroom::record_line(sample_record());
    for (const std::size_t cut : {std::size_t{4096}, std::size_t{40}}) {
        write(path("cut.jsonl"), first.substr(0, cut));
        std::string want = first.substr(0, cut) + "\n";
        for (int later = 0; later < 3; ++later) {
            const auto result = classroom::append_record(path("cut.jsonl"), line);
            EXPECT_TRUE(result.written) << "cut at " << cut << ", record " << later << ": " << result.reason;
            want += line;
        }
        EXPECT_EQ(contents(path("cut.jsonl")), want) << "cut at " << cut;
    }
}

TEST_F(record_file, a_file_that_is_no_record_file_is_refused_and_left_as_it_was)
{
    const std::string line = classroom::record_line(sample_record());
    const std::string cases[] = {
        "my notes\n",
        "my notes",
        "{\"record\":\"something else\"}\n" + line,
        // A first line that begins as a record's but no whole record after it.
        line.substr(0, 40) + "\nmy notes\n",
    };
    for (const auto& before : cases) {
        write(path("notes.txt"), before);
        const auto result = classroom::append_record(path("notes.txt"), line);
        EXPECT_FALSE(result.written) << before;
        EXPECT_EQ(result.reason, "not a practice record file");
        EXPECT_EQ(contents(path("notes.txt")), before);
    }
}

// A FIFO as the record file: its reader gets the record, one whole line;
// with no reader the record is not written, and the reason says why, so
// that it goes to standard error instead of being lost.
TEST_F(record_file, a_fifo_gives_its_reader_the_record_or_says_there_is_none)
{
    const std::string line = classroom::record_line(sample_record());
    ASSERT_EQ(::mkfifo(path("class.jsonl").c_str(), 0600), 0);
    const auto alone = classroom::append_record(path("class.jsonl"), line);
    EXPECT_FALSE(alone.written);
    EXPECT_EQ(alone.reason, "a FIFO with no reader");

    const int reader = ::open(path("class.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const auto read = classroom::append_record(path("class.jsonl"), line);
    EXPECT_TRUE(read.written) << read.reason;
    std::string got(line.size() + 1, '\0');
    const auto n = ::read(reader, got.data(), got.size());
    ::close(reader);
    ASSERT_GT(n, 0);
    got.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(got, line);
}

TEST_F(record_file, a_file_that_cannot_be_opened_gives_the_reason)
{
    const auto result = classroom::append_record(path("missing/class.jsonl"), classroom::record_line(sample_record()));
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.reason, std::strerror(ENOENT));
}

}  // namespace
