// What a run written out leaves besides its document: the command that
// repeats it, and its file replaced whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/options.h"
#include "cli/output_file.h"

namespace {

// The words after the program name; the test puts "seltrace" in front of them before it parses.
struct command_case {
    std::vector<std::string> args;
    std::uint64_t seed;  // the seed the run used
    std::string command;
};

// The command has a fixed order of its own, whatever order the words were typed in. Values are
// rewritten in decimal, so $1F becomes 31 and -%101 becomes -5, while a count keeps its typed form
// and needs quotes: '$9'. A seed is named for random data, as a signed number: 0xFFFFFFFF comes
// out as -1.
TEST(repeat_command, names_every_answer_the_data_and_the_output_as_a_shell_reads_them)
{
    const command_case cases[] = {
        {{"-n", "12", "-c", "3"}, 0, "seltrace --count=12 --choice=3"},
        {{"-l", "en", "-c", "1", "23", "-5", "17", "-o", "my run.html"},
         0,
         "seltrace --lang=en --choice=1 23 -5 17 --output='my run.html'"},
        {{"-c", "2", "--", "$1F", "-%101"}, 0, "seltrace --choice=2 31 -5"},
        {{"-n", "3", "-c", "1", "-f", "html"}, 0, "seltrace --count=3 --choice=1 --format=html --output=-"},
        {{"--data=sorted", "-n", "5", "-c", "4", "-f", "ansi", "-o", "it's.txt"},
         0,
         "seltrace --count=5 --data=sorted --choice=4 --format=ansi --output='it'\\''s.txt'"},
        {{"--data=random", "-n", "$9", "-c", "2", "-o", "-"},
         1234567,
         "seltrace --count='$9' --data=random --seed=1234567 --choice=2 --output=-"},
        {{"--data=random", "--seed=-1", "-n", "3", "-c", "1"},
         0xFFFFFFFFu,
         "seltrace --count=3 --data=random --seed=-1 --choice=1"},
    };
    for (const command_case& c : cases) {
        std::vector<std::string> words{"seltrace"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        // argv points into the strings of words, so words must not change once the pointers are
        // taken.
        std::vector<char*> argv;
        for (auto& w : words) {
            argv.push_back(w.data());
        }
        argv.push_back(nullptr);
        const cli::request r = cli::parse(static_cast<int>(words.size()), argv.data());
        ASSERT_EQ(r.what, cli::request::action::run) << c.command << ": " << r.error;
        EXPECT_EQ(cli::repeat_command(r, c.seed), c.command);
    }
}

class replace_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("seltrace-replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown left here; it would upset entries().
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    // Counts direct children only, which is enough to notice a stray file beside the target.
    std::size_t entries() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }
    std::filesystem::path folder_;
};

TEST_F(replace_file, the_old_file_gives_way_to_the_whole_new_one)
{
    const auto target = (folder_ / "run.txt").string();
    // The temporary stream closes at the end of this statement, so the old bytes are on disk
    // before the replacement. They outnumber the new ones, so a leftover tail would show.
    std::ofstream(target) << "old contents, longer than the new";
    EXPECT_EQ(cli::replace_file(target, "new"), "");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(replace_file, a_failure_leaves_no_file_behind)
{
    // The parent folder "no" does not exist, and it must not be created either: the final count of
    // one is "taken" alone.
    EXPECT_NE(cli::replace_file((folder_ / "no" / "run.txt").string(), "x"), "");
    std::filesystem::create_directory(folder_ / "taken");
    EXPECT_NE(cli::replace_file((folder_ / "taken").string(), "x"), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "taken"));
    EXPECT_EQ(entries(), 1u);
}

}  // namespace
