// Practice kept as a record (seltrace --quiz --record=FILE): the real
// program answered with real keys, its record file read back with the JSON
// library: the fields and their types, two runs two lines, a cut last line
// mended, a file that is no record file refused with the record on
// standard error, and a run left in the middle.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "screen_checks.h"

namespace e2e {
namespace {

using nlohmann::json;

const std::string right = "\x1b[C";
// Count 3, choice 1 (70, 50, 6): TRUE, TRUE, D[1], FALSE, D[2], all right.
const std::string all_right =
    right + "t" + right + "T" + right + "1\r" + right + right + right + "f" + right + "2\r" + right + right + "q";
// FALSE where TRUE is right, then TRUE, then left.
const std::string two_then_left = right + "f" + right + "t" + "q";

class record_run : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (std::filesystem::temp_directory_path() / "seltrace-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    // A practice run of count 3, choice 1 with these keys; its standard error.
    std::string practise(const std::string& file, const std::string& keys, std::vector<std::string> more = {})
    {
        auto argv = seltrace_argv();
        for (const auto& a : {"--quiz", "-n", "3", "-c", "1", "--lang=en"}) {
            argv.emplace_back(a);
        }
        argv.push_back("--record=" + file);
        argv.insert(argv.end(), more.begin(), more.end());
        pty_terminal term(25, 80);
        term.start(argv);
        EXPECT_TRUE(term.wait_until([&] { return term.alternate_screen(); })) << term.dump();
        term.type(keys);
        EXPECT_TRUE(term.wait_until([&] { return !term.alternate_screen(); })) << term.dump();
        EXPECT_TRUE(term.wait_for_text("Practice score")) << term.dump();
        term.type("\r");
        EXPECT_TRUE(term.wait_for_exit()) << term.dump();
        EXPECT_EQ(term.status().code, 0) << term.status().describe();
        return term.stderr_text();
    }

    static std::string contents(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> lines_of(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path folder_;
};

TEST_F(record_run, a_finished_run_gives_one_line_whose_fields_have_their_types)
{
    EXPECT_EQ(practise(path("class.jsonl"), all_right, {"--name=Ani"}), "");
    const std::string text = contents(path("class.jsonl"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one whole line";
    const json j = json::parse(text);
    EXPECT_EQ(j.at("record"), "seltrace practice 1");
    EXPECT_EQ(j.at("name"), "Ani");
    ASSERT_TRUE(j.at("time").is_string());
    EXPECT_TRUE(std::regex_match(j.at("time").get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(j.at("version"), SELTRACE_VERSION);
    EXPECT_EQ(j.at("variant"), 1);
    EXPECT_EQ(j.at("language"), "en");
    EXPECT_EQ(j.at("values"), json::array({70, 50, 6}));
    EXPECT_TRUE(j.at("seed").is_null()) << "the fixed sequence has no seed";
    EXPECT_EQ(j.at("right"), 5);
    EXPECT_EQ(j.at("answered"), 5);
    EXPECT_EQ(j.at("asked"), 5);
    EXPECT_EQ(j.at("finished"), true);
    EXPECT_TRUE(j.at("seconds").is_number_integer());
    EXPECT_GE(j.at("seconds").get<int>(), 0);

    struct asked {
        int step;
        const char* kind;
        const char* text;
        json expected;
    };
    // Steps: 1 the pass, 2 and 3 its comparisons, 4 its swap, 5 its end; 6
    // the next pass, 7 its comparison, 8 its swap.
    const asked questions[] = {
        {2, "comparison", "k = 2: D[2] = 50 > D[3] = 6 ?  t/f", true},
        {3, "comparison", "k = 1: D[1] = 70 > D[2] = 50 ?  t/f", true},
        {4, "swap", "D[3] = 6 swaps with D[?] :", 1},
        {7, "comparison", "k = 1: D[1] = 6 > D[2] = 50 ?  t/f", false},
        {8, "swap", "D[2] = 50 swaps with D[?] :", 2},
    };
    const json& got = j.at("questions");
    ASSERT_EQ(got.size(), std::size(questions));
    for (std::size_t q = 0; q < got.size(); ++q) {
        EXPECT_EQ(got[q].at("step"), questions[q].step) << q;
        EXPECT_EQ(got[q].at("kind"), questions[q].kind) << q;
        EXPECT_EQ(got[q].at("asked"), questions[q].text) << q;
        EXPECT_EQ(got[q].at("expected"), questions[q].expected) << q;
        EXPECT_EQ(got[q].at("given"), questions[q].expected) << q;
        EXPECT_EQ(got[q].at("right"), true) << q;
        EXPECT_TRUE(got[q].at("slip").is_null()) << q;
    }
}

TEST_F(record_run, a_run_left_in_the_middle_records_what_was_answered)
{
    practise(path("class.jsonl"), two_then_left);
    const json j = json::parse(contents(path("class.jsonl")));
    EXPECT_EQ(j.at("name"), "");
    EXPECT_EQ(j.at("finished"), false);
    EXPECT_EQ(j.at("right"), 1);
    EXPECT_EQ(j.at("answered"), 2);
    EXPECT_EQ(j.at("asked"), 5);
    const json& got = j.at("questions");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].at("given"), false);
    EXPECT_EQ(got[0].at("right"), false);
    // 50 > 6 answered as 50 < 6 would be.
    EXPECT_EQ(got[0].at("slip"), "other_direction");
    EXPECT_EQ(got[1].at("given"), true);
    EXPECT_EQ(got[1].at("right"), true);
}

// Every question answered, then q two steps before the end: a finished run.
TEST_F(record_run, a_run_left_after_its_last_answer_is_finished)
{
    const std::string answered_then_left =
        right + "t" + right + "T" + right + "1\r" + right + right + right + "f" + right + "2\r" + "q";
    practise(path("class.jsonl"), answered_then_left);
    const json j = json::parse(contents(path("class.jsonl")));
    EXPECT_EQ(j.at("answered"), 5);
    EXPECT_EQ(j.at("finished"), true);
}

// A name of 100 bytes is kept whole; one of 101 is refused before practice starts.
TEST_F(record_run, a_name_of_100_bytes_is_recorded_and_one_of_101_refused)
{
    const std::string name(100, 'n');
    practise(path("class.jsonl"), two_then_left, {"--name=" + name});
    EXPECT_EQ(json::parse(contents(path("class.jsonl"))).at("name"), name);
    auto argv = seltrace_argv();
    for (const auto& a : {"--quiz", "-n", "3", "-c", "1", "--lang=en"}) {
        argv.emplace_back(a);
    }
    argv.push_back("--record=" + path("other.jsonl"));
    argv.push_back("--name=" + name + "n");
    pty_terminal term(25, 80);
    term.start(argv);
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 2) << term.status().describe();
    EXPECT_NE(term.stderr_text().find("--name"), std::string::npos) << term.stderr_text();
    EXPECT_FALSE(std::filesystem::exists(path("other.jsonl")));
}

TEST_F(record_run, two_runs_append_two_lines_and_the_second_keeps_the_first)
{
    practise(path("class.jsonl"), all_right, {"--name=Ani"});
    const std::string first = contents(path("class.jsonl"));
    practise(path("class.jsonl"), two_then_left, {"--name=Budi"});
    const std::string both = contents(path("class.jsonl"));
    ASSERT_EQ(both.substr(0, first.size()), first);
    const auto lines = lines_of(both);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(json::parse(lines[0]).at("name"), "Ani");
    EXPECT_EQ(json::parse(lines[1]).at("name"), "Budi");
    EXPECT_EQ(both.back(), '\n');
}

TEST_F(record_run, a_cut_last_line_still_takes_a_new_whole_line)
{
    practise(path("class.jsonl"), all_right, {"--name=Ani"});
    const std::string whole = contents(path("class.jsonl"));
    const std::string cut = whole + whole.substr(0, whole.size() / 2);
    std::ofstream(path("class.jsonl"), std::ios::binary) << cut;
    practise(path("class.jsonl"), two_then_left, {"--name=Budi"});
    const std::string after = contents(path("class.jsonl"));
    ASSERT_EQ(after.substr(0, cut.size() + 1), cut + "\n");
    const auto lines = lines_of(after);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(json::parse(lines[2], nullptr, false).is_object()) << lines[2];
    EXPECT_EQ(json::parse(lines[2]).at("name"), "Budi");
}

TEST_F(record_run, a_file_that_is_no_record_file_is_refused_and_the_record_goes_to_standard_error)
{
    const std::string notes = "Shopping: eggs, milk\n";
    std::ofstream(path("notes.txt"), std::ios::binary) << notes;
    const std::string errors = practise(path("notes.txt"), all_right, {"--name=Ani"});
    EXPECT_EQ(contents(path("notes.txt")), notes) << "left as it was";
    const auto lines = lines_of(errors);
    ASSERT_EQ(lines.size(), 2u) << errors;
    EXPECT_EQ(lines[0], "seltrace: '" + path("notes.txt") +
                            "': not a practice record file; the record follows on standard error");
    const json j = json::parse(lines[1]);
    EXPECT_EQ(j.at("name"), "Ani");
    EXPECT_EQ(j.at("right"), 5);
}

// A name that would set the teacher's window title and clear their screen
// is kept in the record as it was typed, and the summary of the file, as
// text and as CSV on standard output, spells it out.
TEST_F(record_run, the_summary_spells_out_the_controls_of_a_name_the_program_recorded)
{
    const std::string name = "\x1b]0;PWNED\a\x1b[2J";
    EXPECT_EQ(practise(path("class.jsonl"), all_right, {"--name=" + name}), "");
    EXPECT_EQ(json::parse(contents(path("class.jsonl"))).at("name"), name);
    for (const char* format : {"text", "csv"}) {
        const std::string command =
            std::string(SELTRACE_PATH) + " --summary -l en -f " + format + " '" + path("class.jsonl") + "'";
        FILE* out = ::popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::string shown;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) {
            shown.append(buf, n);
        }
        EXPECT_EQ(::pclose(out), 0) << format;
        EXPECT_NE(shown.find("\\033]0;PWNED\\007\\033[2J"), std::string::npos) << format << ":\n" << shown;
        EXPECT_EQ(shown.find_first_of("\x1b\a"), std::string::npos) << format << ":\n" << shown;
    }
}

// A FIFO that nobody reads as the record file: the record is not lost
// without a word, it follows its note on standard error.
TEST_F(record_run, a_fifo_with_no_reader_gets_the_record_said_on_standard_error)
{
    ASSERT_EQ(::mkfifo(path("class.jsonl").c_str(), 0600), 0);
    const std::string errors = practise(path("class.jsonl"), all_right, {"--name=Ani"});
    const auto lines = lines_of(errors);
    ASSERT_EQ(lines.size(), 2u) << errors;
    EXPECT_EQ(lines[0],
              "seltrace: '" + path("class.jsonl") + "': a FIFO with no reader; the record follows on standard error");
    EXPECT_EQ(json::parse(lines[1]).at("name"), "Ani");
}

}  // namespace
}  // namespace e2e
