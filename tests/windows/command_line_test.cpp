// seltrace.exe's command line, started with no console at all: help and
// version on standard output, usage errors as one line on standard error,
// and batch runs written to standard output and to a file as the rows the
// expected-screen model gives.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/expected_screen.h"
#include "tests/windows/console_driver.h"

namespace {

// Every line the program writes on Windows ends as text lines do there,
// whether it goes to standard output, standard error or a file of -o.
constexpr std::string_view line_end = "\r\n";

struct outcome {
    DWORD status = 0;
    std::string out;
    std::string err;
};

outcome run(const std::string& arguments)
{
    driver::temp_file out;
    driver::temp_file in;
    const auto f = driver::run_program({out.handle(), in.handle(), true, arguments}, driver::keys());
    EXPECT_TRUE(f.in_time) << arguments;
    return {f.status, out.contents(), f.standard_error};
}

// The lines of a stream, each of which must end in line_end.
::testing::AssertionResult split_lines(const std::string& bytes, std::vector<std::string>& lines)
{
    lines.clear();
    std::size_t from = 0;
    for (std::size_t at; (at = bytes.find('\n', from)) != std::string::npos; from = at + 1) {
        const std::size_t end = at + 1;
        const bool ends_right =
            end >= line_end.size() && bytes.compare(end - line_end.size(), line_end.size(), line_end) == 0;
        lines.push_back(bytes.substr(from, ends_right ? end - line_end.size() - from : at - from));
        if (!ends_right) {
            return ::testing::AssertionFailure()
                   << "line " << lines.size() << " ends in a line feed alone: \"" << lines.back() << "\"";
        }
    }
    if (from != bytes.size()) {
        return ::testing::AssertionFailure() << "the stream ends inside a line: \"" << bytes.substr(from) << "\"";
    }
    return ::testing::AssertionSuccess();
}

TEST(command_line, help_is_on_standard_output_with_status_0)
{
    for (const char* option : {"--help", "-h"}) {
        const outcome r = run(option);
        EXPECT_EQ(r.status, 0u) << option;
        EXPECT_EQ(r.err, "") << option;
        std::vector<std::string> lines;
        ASSERT_TRUE(split_lines(r.out, lines)) << option;
        ASSERT_FALSE(lines.empty()) << option;
        EXPECT_EQ(lines[0].rfind("Usage: seltrace ", 0), 0u) << option << ": " << lines[0];
        for (const char* name :
             {"--count", "--choice", "--data", "--seed", "--lang", "--output", "--format", "--help", "--version"}) {
            EXPECT_NE(r.out.find(name), std::string::npos) << option << " names " << name;
        }
    }
}

TEST(command_line, version_is_the_projects)
{
    for (const char* option : {"--version", "-V"}) {
        const outcome r = run(option);
        EXPECT_EQ(r.status, 0u) << option;
        EXPECT_EQ(r.out, "seltrace " SELTRACE_VERSION + std::string(line_end)) << option;
        EXPECT_EQ(r.err, "") << option;
    }
}

TEST(command_line, a_usage_error_is_one_line_on_standard_error_with_status_2)
{
    const char* const cases[] = {
        "--bogus",
        "-n",
        "-n x -c 1",
        "1 2 3 4 5 6 7 8 9 10 11 12 13",
        "-n 3 5 6",
        "--lang=fr",
        "-n 12 -c 1 --format=pdf",
    };
    for (const char* arguments : cases) {
        const outcome r = run(arguments);
        EXPECT_EQ(r.status, 2u) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        std::vector<std::string> lines;
        ASSERT_TRUE(split_lines(r.err, lines)) << arguments;
        ASSERT_EQ(lines.size(), 1u) << arguments << ": " << r.err;
        EXPECT_EQ(lines[0].rfind("seltrace: ", 0), 0u) << arguments << ": " << lines[0];
        const std::string hint = " Try 'seltrace --help'.";
        EXPECT_TRUE(lines[0].size() > hint.size() && lines[0].ends_with(hint)) << arguments << ": " << lines[0];
    }
}

// The model's rows of a run from the first that holds anything.
std::vector<std::string> model_rows(const e2e::run_entries& entries)
{
    std::vector<std::string> rows;
    for (const auto& row : e2e::wrap_to_rows(e2e::expected_run(entries), e2e::columns_needed(entries))) {
        std::string text = e2e::text_of(row);
        if (!rows.empty() || !text.empty()) {
            rows.push_back(std::move(text));
        }
    }
    return rows;
}

// The stream holds exactly the rows, each ended by line_end; the first
// difference otherwise.
::testing::AssertionResult holds_rows(const std::string& bytes, const std::vector<std::string>& rows)
{
    std::vector<std::string> lines;
    if (auto split = split_lines(bytes, lines); !split) {
        return split;
    }
    for (std::size_t k = 0; k < std::max(lines.size(), rows.size()); ++k) {
        const std::string got = k < lines.size() ? lines[k] : "(no line)";
        const std::string want = k < rows.size() ? rows[k] : "(no line)";
        if (got != want) {
            return ::testing::AssertionFailure()
                   << "line " << k + 1 << " is \"" << got << "\", expected \"" << want << "\"";
        }
    }
    return ::testing::AssertionSuccess();
}

// A file name in the temporary folder, removed when done.
class scratch_name {
public:
    explicit scratch_name(const char* name)
    {
        char folder[MAX_PATH + 1]{};
        GetTempPathA(sizeof folder, folder);
        path_ = std::string(folder) + name;
        DeleteFileA(path_.c_str());
    }
    ~scratch_name() { DeleteFileA(path_.c_str()); }
    scratch_name(const scratch_name&) = delete;
    scratch_name& operator=(const scratch_name&) = delete;
    const std::string& path() const { return path_; }

    std::string contents() const
    {
        std::string bytes;
        const HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            return "(no file)";
        }
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) != 0 && got > 0) {
            bytes.append(chunk, got);
        }
        CloseHandle(h);
        return bytes;
    }

private:
    std::string path_;
};

struct batch_case {
    const char* arguments;
    e2e::run_entries entries;
};

TEST(command_line, a_batch_run_writes_the_models_rows_to_standard_output_and_to_a_file)
{
    const batch_case cases[] = {
        {"-n 12 -c 1", {"12", 12, "1", 1}},
        {"--lang=en -n 12 -c 3", {"12", 12, "3", 3, {}, "en"}},
        {"-c 4 -- -2147483648 2147483647 0 -5 100 7", {"6", 6, "4", 4, {-2147483647 - 1, 2147483647, 0, -5, 100, 7}}},
        // '-' and a digit, '$' or '%' is a value without --.
        {"23 -5 17 -c 1", {"3", 3, "1", 1, {23, -5, 17}}},
        {"-$1F -c 2 -%101 -9", {"3", 3, "2", 2, {-31, -5, -9}}},
        // A learner's word as the seed gives the data of the rule, as on POSIX.
        {"--data=random --seed=ani -n 12 -c 1", {"12", 12, "1", 1, e2e::seed_word_data("ani", 12)}},
        {"--data=random --seed=budi -n 12 -c 1", {"12", 12, "1", 1, e2e::seed_word_data("budi", 12)}},
        // Folded first, as on POSIX: "Ani", " ani " and "ANI" are ani.
        {"--data=random --seed=Ani -n 12 -c 1", {"12", 12, "1", 1, e2e::seed_word_data("ani", 12)}},
        {"--data=random \"--seed= ani \" -n 12 -c 1", {"12", 12, "1", 1, e2e::seed_word_data("ani", 12)}},
        {"--data=random --seed=ANI -n 12 -c 1", {"12", 12, "1", 1, e2e::seed_word_data("ani", 12)}},
    };
    ASSERT_NE(e2e::seed_word_data("ani", 12), e2e::seed_word_data("budi", 12));
    for (const batch_case& c : cases) {
        const std::vector<std::string> want = model_rows(c.entries);
        const outcome r = run(c.arguments);
        EXPECT_EQ(r.status, 0u) << c.arguments;
        EXPECT_EQ(r.err, "") << c.arguments;
        EXPECT_TRUE(holds_rows(r.out, want)) << c.arguments;

        // The same bytes through -o, whatever way the user keeps the run.
        scratch_name file("seltrace-command-line-test.txt");
        const outcome o = run("-o \"" + file.path() + "\" " + c.arguments);
        EXPECT_EQ(o.status, 0u) << c.arguments;
        EXPECT_EQ(o.out, "") << c.arguments;
        EXPECT_EQ(o.err, "") << c.arguments;
        EXPECT_TRUE(holds_rows(file.contents(), want)) << "-o " << c.arguments;
    }
}

}  // namespace
