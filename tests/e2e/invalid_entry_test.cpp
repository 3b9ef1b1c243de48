// An entry that is not a number ends the run: the typed line stays, the
// failure report follows on the next row in the terminal's own colours, and
// the exit status is 106.
#include "screen_checks.h"
#include "tests/support/fixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <elf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace e2e {
namespace {

// Whether the executable carries DWARF line information (.debug_info).
bool has_debug_info(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (image.size() < sizeof(Elf64_Ehdr) || image.compare(0, 4, ELFMAG) != 0 || image[EI_CLASS] != ELFCLASS64)
        return false;
    Elf64_Ehdr eh;
    std::memcpy(&eh, image.data(), sizeof eh);
    if (eh.e_shoff == 0 || eh.e_shstrndx >= eh.e_shnum ||
        eh.e_shoff + std::uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr) > image.size())
        return false;
    auto section = [&](std::size_t i) {
        Elf64_Shdr sh;
        std::memcpy(&sh, image.data() + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof sh);
        return sh;
    };
    Elf64_Shdr names = section(eh.e_shstrndx);
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
        Elf64_Shdr sh = section(i);
        std::size_t at = names.sh_offset + sh.sh_name;
        if (at < image.size() && std::strcmp(image.c_str() + at, ".debug_info") == 0) return true;
    }
    return false;
}

std::string run_command(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    if (!pipe) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe.get()) != nullptr) out += buf;
    return out;
}

struct invalid_case {
    const char* name;
    std::string count_keys;
    std::string choice_keys;  // empty: the count entry fails
    run_entries shown;        // the entries as they stand on the screen
    std::string said;         // what standard error then names, after "seltrace: "
};

void PrintTo(const invalid_case& c, std::ostream* os) { *os << c.name; }

class invalid_entry : public ::testing::TestWithParam<invalid_case> {};

TEST_P(invalid_entry, typed_line_stays_and_report_follows_in_default_colours)
{
    const auto& c = GetParam();
    pty_terminal term(40, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type(c.count_keys);
    // The prompt line of the failing entry and everything above it.
    const int entry_row = c.choice_keys.empty() ? fixtures::count_prompt_row : fixtures::choice_prompt_row;
    if (!c.choice_keys.empty()) {
        ASSERT_TRUE(term.wait_for_text(fixtures::choice_row())) << term.dump();
        term.type(c.choice_keys);
    }
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    EXPECT_EQ(term.status().code, 106) << term.status().describe();

    // Above the report the screen as typed; below it the cleared window,
    // with no value drawn, no table and no further prompt.
    auto lines = expected_run(c.shown);
    lines.resize(static_cast<std::size_t>(entry_row) + 1);
    const int report = entry_row + 1;
    EXPECT_TRUE(window_matches(term, lines, {report, report + 1, report + 2}));

    std::smatch m;
    const std::string first = term.row_text(report);
    ASSERT_TRUE(std::regex_match(first, m, std::regex("Runtime error 106 at 0x([0-9A-F]{8})"))) << term.dump();
    const std::string address = m[1];
    EXPECT_TRUE(row_in_default_colours(term, report, 0, first));
    EXPECT_TRUE(row_in_default_colours(term, report + 1, 0, "  0x" + address));
    const std::string caller = term.row_text(report + 2);
    EXPECT_TRUE(std::regex_match(caller, std::regex("  0x[0-9A-F]{8}"))) << caller;
    EXPECT_TRUE(row_in_default_colours(term, report + 2, 0, caller));
    EXPECT_EQ(term.cursor(), (cursor_position{report + 4, 0}));
    EXPECT_TRUE(terminal_restored(term));
    // One line on standard error names the entry; the screen stays the report's.
    EXPECT_EQ(term.stderr_text(), "seltrace: " + c.said + " (exit status 106)\n");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    runs, invalid_entry,
    ::testing::Values(invalid_case{"letters_after_the_count", "12abc\r", "", {"12abc", 0, "", 0},
                                   "'12abc' is not a whole number"},
                      invalid_case{"decimal_point", "3.5\r", "", {"3.5", 0, "", 0}, "'3.5' is not a whole number"},
                      invalid_case{"count_out_of_range", "2147483648\r", "", {"2147483648", 0, "", 0},
                                   "'2147483648' is not a whole number from -2147483648 to 2147483647"},
                      invalid_case{"sign_alone", "-\r", "", {"-", 0, "", 0}, "'-' is not a whole number"},
                      invalid_case{"letters_at_the_choice", "3\r", "x1\r", {"3", 3, "x1", 0},
                                   "'x1' is not a whole number"}),
    [](const auto& test) { return std::string(test.param.name); });
// clang-format on

TEST(invalid_entry_address, first_address_names_the_dialogue)
{
    const std::string program = SELTRACE_PATH;
    const std::string addr2line = find_on_path("addr2line");
    if (addr2line.empty()) GTEST_SKIP() << "no addr2line";
    if (!has_debug_info(program)) GTEST_SKIP() << "the build has no debug information";

    pty_terminal term(40, 80);
    term.start(seltrace_argv());
    ASSERT_TRUE(term.wait_for_text(fixtures::count_row())) << term.dump();
    term.type("12abc\r");
    ASSERT_TRUE(term.wait_for_exit()) << term.dump();
    ASSERT_EQ(term.status().code, 106) << term.status().describe();
    std::smatch m;
    const std::string first = term.row_text(4);
    ASSERT_TRUE(std::regex_match(first, m, std::regex("Runtime error 106 at 0x([0-9A-F]{8})"))) << term.dump();

    const std::string where = run_command(addr2line + " -f -C -e '" + program + "' 0x" + m[1].str() + " 2>&1");
    EXPECT_NE(where.find("tracer/dialogue.cpp"), std::string::npos) << "addr2line for 0x" << m[1] << " says:\n"
                                                                    << where;
}

}  // namespace
}  // namespace e2e
