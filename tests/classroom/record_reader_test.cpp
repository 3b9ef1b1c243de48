// What makes a line a record, held to both parsers alike: the JSON
// library's events and simdjson's On-Demand API give the same record, or
// none, for every line; the numbers and texts within their meaning.
#include "classroom/record_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "sample_record.h"
#include "selection/variant.h"
#include "tracer/run.h"

using nlohmann::json;

namespace {

// The limits stand for what the program writes.
static_assert(classroom::most_values == static_cast<std::size_t>(tracer::max_items));
// With n values a selection sort makes n(n-1)/2 comparisons in n-1 passes, and both terms must fit
// under the reader's limit. For 12 values that is 66 + 11 = 77 questions; raising max_items
// without most_questions stops the build here instead of having long runs refused as records.
static_assert(tracer::max_items * (tracer::max_items - 1) / 2 + tracer::max_items - 1 <= classroom::most_questions);

// Turns a reading into text so that one EXPECT_EQ compares everything record_line writes and
// prints both sides when they differ. The fallback text can't be mistaken for a record, whose line
// is a JSON object.
std::string shown(const std::optional<classroom::practice_record>& r)
{
    return r ? classroom::record_line(*r) : std::string("no record");
}

// Both parsers, and the one the build reads with, on one line.
void expect_alike(const std::string& line, bool is_record)
{
    // The expected verdict is checked against the event parser alone; the other readers are then
    // held to its result. An error all of them share still fails here, and a difference in content
    // fails below even when each finds a record.
    const auto events = classroom::read_record_events(line);
    EXPECT_EQ(events.has_value(), is_record) << line;
    EXPECT_EQ(shown(classroom::read_record(line)), shown(events)) << line;
    if (classroom::has_on_demand()) {
        EXPECT_EQ(shown(classroom::read_record_on_demand(line)), shown(events)) << line;
    }
}

// The sample's line without its line end.
std::string good()
{
    std::string line = classroom::record_line(sample_record());
    // record_line ends its line with a line end, while the readers are given lines as std::getline
    // leaves them. Callers also rely on the closing brace being the last character.
    line.pop_back();
    return line;
}

// Edits the sample as a JSON value and writes it out again. The library keeps an object's members
// sorted by key, so these lines also have their members in another order than record_line's. An
// object holds a key once, so a doubled member has to be made by editing the text.
std::string changed(const std::function<void(json&)>& change)
{
    json j = json::parse(good());
    change(j);
    return j.dump();
}

// The count is of repeats, not bytes: the two-byte \xc3\xa9 taken 100 times gives 100 characters
// in 200 bytes.
std::string many(std::string_view s, std::size_t n)
{
    std::string out;
    for (std::size_t k = 0; k < n; ++k) {
        out += s;
    }
    return out;
}

// Arrays nested `depth` deep as an unknown member's value, the record at 1.
std::string nested(int depth)
{
    // The record's own object counts as level 1, so depth 3 appends "deep":[[]]. The depth must be
    // at least 2, since 1 would leave the member without a value.
    const std::string g = good();
    return g.substr(0, g.size() - 1) + ",\"deep\":" + many("[", static_cast<std::size_t>(depth - 1)) +
           many("]", static_cast<std::size_t>(depth - 1)) + "}";
}

// The name's key written with an escape: the same member.
std::string escaped_key(std::string line)
{
    // The 6 is the length of the key with its quotes. The key must be in the line: find would
    // otherwise give npos, and replace throws on that.
    line.replace(line.find("\"name\""), 6, "\"na\\u006de\"");
    return line;
}

TEST(record_reader, both_parsers_read_the_json_alike)
{
    const std::string g = good();
    // The line without its closing brace, so that a case can add a member and close the object
    // itself.
    const std::string open = g.substr(0, g.size() - 1);
    struct line {
        std::string text;
        bool is_record;
    };
    // A member the reader does not know must still be valid JSON. An integer beyond 64 bits passes
    // there, but 1.5e400, which overflows a double, costs the whole line, as does half a surrogate
    // pair. Doubling is refused only for members the reader knows.
    const line cases[] = {
        {g, true},
        {"\xEF\xBB\xBF" + g, true},  // a byte order mark before it
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + g, false},
        {g + std::string(3, '\0'), false},  // the JSON library would stop at the first NUL
        {g + std::string(1, '\0') + "garbage", false},
        {open + ",\"n\":\"a\\u0000b\"}", true},  // a NUL written as an escape
        {" \t" + g + " \t", true},
        {escaped_key(g), true},
        {open + ",\"n\":1.5e400}", false},
        {open + ",\"n\":[1.5,-0,18446744073709551616,-9223372036854775809,1E2,true,null,{}]}", true},
        {open + ",\"n\":01}", false},
        {open + ",\"n\":\"\\ud800\"}", false},
        {open + ",\"n\":\"\\ud83d\\ude00\"}", true},
        {open + ",\"n\":\"a\tb\"}", false},  // a control unescaped
        {open + ",\"n\":\"\xff\"}", false},  // no UTF-8
        {open + ",\"n\":tru}", false},
        {open + ",}", false},
        {g + "x", false},
        {g + "}", false},
        {g + g, false},
        {open + ",\"name\":\"Budi\"}", false},  // a member twice
        {open + ",\"n\":1,\"n\":2}", true},     // one it does not know, twice
        {nested(classroom::deepest_member), true},
        {nested(classroom::deepest_member + 1), false},
        {"{\"record\":\"seltrace practice 1\"}", false},
        {"", false},
        {"null", false},
        {"[" + g + "]", false},
    };
    for (const line& c : cases) {
        expect_alike(c.text, c.is_record);
    }
}

TEST(record_reader, numbers_and_texts_within_their_meaning)
{
    struct line {
        const char* what;
        std::function<void(json&)> change;
        bool is_record;
    };
    // The inner lambda copies the pointer and the count, because it runs after name_of has
    // returned.
    const auto name_of = [](const char* character, std::size_t n) {
        return [=](json& j) { j["name"] = many(character, n); };
    };
    // Most limits are tried at the last value allowed and one past it. The counts must keep right
    // <= answered <= asked, and the small numbers here lean on the sample having 2 answered of 5
    // asked, so changing the sample means changing them. A name is measured in characters, the
    // seed word in bytes.
    const line cases[] = {
        {"right above answered", [](json& j) { j["right"] = 3; }, false},
        {"answered above asked", [](json& j) { j["answered"] = 6; }, false},
        {"right negative", [](json& j) { j["right"] = -1; }, false},
        {"all right", [](json& j) { j["right"] = 2; }, true},
        {"every question answered", [](json& j) { j["answered"] = 5; }, true},
        {"asked past the most", [](json& j) { j["asked"] = classroom::most_questions + 1; }, false},
        {"asked at the most", [](json& j) { j["asked"] = classroom::most_questions; }, true},
        {"questions past asked",
         [](json& j) {
             // answered comes down with asked, so that the two stay in order and the questions
             // listed are what exceeds asked.
             j["asked"] = 1;
             j["answered"] = 1;
         },
         false},
        {"right of 2147483647",
         [](json& j) {
             // All three are equal, which keeps their order; the limit on asked has to refuse the
             // line.
             j["right"] = 2147483647;
             j["answered"] = 2147483647;
             j["asked"] = 2147483647;
         },
         false},
        {"seconds negative", [](json& j) { j["seconds"] = -1; }, false},
        {"seconds at the most", [](json& j) { j["seconds"] = classroom::most_seconds; }, true},
        {"seconds past the most", [](json& j) { j["seconds"] = classroom::most_seconds + 1; }, false},
        {"seconds at INT64_MAX", [](json& j) { j["seconds"] = INT64_MAX; }, false},
        {"variant 0", [](json& j) { j["variant"] = 0; }, false},
        {"the menu's last variant", [](json& j) { j["variant"] = selection::last_choice; }, true},
        {"a variant past the menu's last", [](json& j) { j["variant"] = selection::last_choice + 1; }, false},
        {"12 values",
         [](json& j) {
             // Written out rather than built from most_values, so this case and the next need
             // editing when that limit moves.
             j["values"] = json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
         },
         true},
        {"13 values",
         [](json& j) {
             j["values"] = json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
         },
         false},
        {"step 0", [](json& j) { j["questions"][0]["step"] = 0; }, false},
        {"a swap's index past 32 bits", [](json& j) { j["questions"][1]["given"] = 2147483648LL; }, false},
        {"a name of 100 characters in 200 bytes", name_of("\xc3\xa9", classroom::longest_name), true},
        {"a name of 101 characters", name_of("a", classroom::longest_name + 1), false},
        {"a name of 1 MB", name_of("a", 1000000), false},
        {"a seed word of 64 bytes", [](json& j) { j["seed"] = many("s", classroom::longest_text); }, true},
        {"a seed word of 65 bytes", [](json& j) { j["seed"] = many("s", classroom::longest_text + 1); }, false},
        {"an empty seed word", [](json& j) { j["seed"] = ""; }, false},
        {"a seed number", [](json& j) { j["seed"] = -5; }, true},
        {"a slip of 65 bytes", [](json& j) { j["questions"][0]["slip"] = many("s", classroom::longest_text + 1); },
         false},
        {"a question of 256 characters",
         [](json& j) { j["questions"][0]["asked"] = many("q", classroom::longest_question); }, true},
        {"a question of 257", [](json& j) { j["questions"][0]["asked"] = many("q", classroom::longest_question + 1); },
         false},
        {"a time of 65 bytes", [](json& j) { j["time"] = many("t", classroom::longest_text + 1); }, false},
        {"a language of 65 bytes", [](json& j) { j["language"] = many("l", classroom::longest_text + 1); }, false},
        {"a version of 65 bytes", [](json& j) { j["version"] = many("v", classroom::longest_text + 1); }, false},
        {"a member a question does not know", [](json& j) { j["questions"][0]["hint"] = 1; }, true},
    };
    for (const line& c : cases) {
        // Names the case in a failure message, where the line itself may be a megabyte long.
        SCOPED_TRACE(c.what);
        expect_alike(changed(c.change), c.is_record);
    }
    // A question's member twice, which a JSON object cannot hold as such.
    std::string twice = good();
    // The 8 is the length of the text replaced, and the sample must hold a question at step 2. The
    // result is sound JSON, so the refusal comes from the repeated member.
    twice.replace(twice.find("\"step\":2"), 8, "\"step\":2,\"step\":3");
    expect_alike(twice, false);
}

// Every member's name, and names one letter off, known as themselves alone.
TEST(record_reader, each_member_known_by_its_name_alone)
{
    // In the order of the enumerators of classroom::member, since the index is cast to one below.
    // "asked" stands once although both a record and a question have a member of that name.
    const char* names[] = {"record", "name",      "time",     "version",  "variant", "language", "values",
                           "seed",   "questions", "right",    "answered", "asked",   "finished", "seconds",
                           "step",   "kind",      "expected", "given",    "slip"};
    for (std::size_t n = 0; n < std::size(names); ++n) {
        const std::string name = names[n];
        EXPECT_EQ(classroom::member_of(name), static_cast<classroom::member>(n)) << name;
        for (std::size_t at = 0; at < name.size(); ++at) {
            std::string off = name;
            // Flips the bit that separates upper from lower case, so 'n' (0x6E) becomes 'N'
            // (0x4E). A lookup that ignored case, or skipped a letter, would fail at that
            // position.
            off[at] = static_cast<char>(off[at] ^ 0x20);
            EXPECT_EQ(classroom::member_of(off), classroom::member::other) << off;
        }
        // One letter too many at the end, then one missing at the front: a match on a prefix or a
        // suffix is not enough.
        EXPECT_EQ(classroom::member_of(name + "s"), classroom::member::other) << name;
        EXPECT_EQ(classroom::member_of(name.substr(1)), classroom::member::other) << name;
    }
    EXPECT_EQ(classroom::member_of(""), classroom::member::other);
}

// Every line of the fixture classes, records and bad lines, read alike.
TEST(record_reader, both_parsers_read_the_fixture_classes_alike)
{
    // expect_alike can leave out the On-Demand reader, but here it is one of the two sides
    // compared.
    if (!classroom::has_on_demand()) {
        GTEST_SKIP() << "this build has the JSON library's parser alone";
    }
    int records = 0;
    int bad = 0;
    for (const char* file : {"ani.jsonl", "budi.jsonl", "bad.jsonl", "class/ani.jsonl", "class/budi.jsonl",
                             "class/citra.jsonl", "class/dewi.jsonl", "class/eko.jsonl"}) {
        std::ifstream in(std::string(SELTRACE_FIXTURES) + "/" + file, std::ios::binary);
        // Stops at a fixture that does not open; its loop would otherwise read no lines and
        // compare nothing.
        ASSERT_TRUE(in) << file;
        for (std::string line; std::getline(in, line);) {
            const auto events = classroom::read_record_events(line);
            EXPECT_EQ(shown(classroom::read_record_on_demand(line)), shown(events)) << file << ": " << line;
            // The conditional yields the variable itself, so the increment lands on one of the two
            // counters.
            ++(events ? records : bad);
        }
    }
    // Agreement alone would also hold if both parsers refused every line, or accepted every one.
    // The counts prove that the fixtures gave both kinds.
    EXPECT_GT(records, 10);
    EXPECT_GE(bad, 3);
}

// Fills the sample with values at the edge of what is accepted, then writes, reads and writes
// again. Comparing the two lines covers each member record_line writes without naming it.
TEST(record_reader, what_a_line_holds_reads_back_whole)
{
    classroom::practice_record r = sample_record();
    r.name = many("\xc3\xa9", classroom::longest_name);
    r.seed = std::int64_t{-2147483648LL};
    r.values = {INT32_MIN, 0, INT32_MAX};
    // The largest index accepted; 2147483648, one more, is refused in the table of the test on
    // numbers and texts.
    r.questions[1].given = INT32_MAX;
    r.seconds = classroom::most_seconds;
    const std::string line = classroom::record_line(r);
    // The reader gets the line without its line end; record_line puts it back, so the comparison
    // below is with the full line.
    const auto back = classroom::read_record(line.substr(0, line.size() - 1));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(classroom::record_line(*back), line);
}

}  // namespace
