// A learner's word as the seed of random data: the hash the manual page
// states, and the data it gives.
#include "classroom/seed_word.h"

#include <gtest/gtest.h>

#include "cli/options.h"
#include "tracer/data.h"
#include "tracer/run.h"

namespace {

// 64-bit FNV-1a's published test vectors.
TEST(seed_word, the_hash_is_64_bit_fnv_1a_of_the_bytes)
{
    struct known {
        const char* word;
        std::uint64_t hash;
    };
    const known cases[] = {
        {"", 0xcbf29ce484222325ULL},
        {"a", 0xaf63dc4c8601ec8cULL},
        {"foobar", 0x85944171f73967e8ULL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classroom::seed_of_word(c.word), c.hash) << c.word;
    }
}

std::vector<std::int32_t> data_of(const char* seed)
{
    // Goes through the command line's own parser, so the folding and the choice between word and
    // number are tested along with the hash. The seed is joined to its option in one argument,
    // which keeps the blanks around it.
    std::vector<std::string> args{"seltrace", "--data=random", std::string("--seed=") + seed, "-n", "12"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete before this loop and outlive
    // the parse.
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    const cli::request r = cli::parse(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(r.what, cli::request::action::run) << r.error;
    tracer::run run;
    run.settings.data = r.data;
    // Must agree with the 12 given to -n above and the range returned below.
    run.n = 12;
    tracer::fill_data(run);
    // The data starts at D[1]; the end is exclusive, so this copies D[1] to D[12].
    return {run.D.begin() + 1, run.D.begin() + 13};
}

TEST(seed_word, a_word_gives_the_same_data_each_time_and_another_word_others)
{
    const auto ani = data_of("ani");
    EXPECT_EQ(data_of("ani"), ani);
    EXPECT_NE(data_of("budi"), ani);
    // Folded before it is hashed: blanks around it and the case of A to Z.
    for (const char* same : {"Ani", " ani ", "ANI", "  aNi"}) {
        EXPECT_EQ(data_of(same), ani) << same;
    }
    EXPECT_NE(data_of("\xc3\x89lodie"), data_of("\xc3\xa9lodie")) << "letters beyond ASCII keep their case";
    EXPECT_EQ(data_of(" 7 "), data_of("7")) << "a number with blanks around it";
    EXPECT_EQ(data_of("7"), data_of("$7")) << "a number stays a number";
    EXPECT_NE(data_of("7"), data_of("seven"));
}

TEST(seed_word, words_a_seed_cannot_be)
{
    struct fault_case {
        std::string word;
        bool refused;
    };
    // 64 characters are the most allowed. A blank inside a word is fine, but blanks alone, a tab
    // or DEL are refused.
    const fault_case cases[] = {
        {"ani", false},
        {"Ani Rahma", false},
        {"\xc3\x89lodie", false},
        {std::string(64, 'x'), false},
        {std::string(65, 'x'), true},
        {"", true},
        {"   ", true},
        {"a\tb", true},
        {"a\x7f", true},
    };
    for (const auto& c : cases) {
        // An empty fault means the word can be a seed.
        EXPECT_EQ(!classroom::seed_word_fault(c.word).empty(), c.refused) << c.word;
    }
}

}  // namespace
