// A practice record as a line of JSON, read back with the JSON library.
#include "classroom/record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "sample_record.h"

using nlohmann::json;

// Builds the record that this and other test files start from, and tests record_line, read_record
// and utc_time. Lines are written by classroom code and checked with the JSON library, first
// member by member, then byte for byte against a line the library writes itself. Reading is tested
// by writing the result again and by spoiling one thing at a time in a good line. The function
// stands outside the unnamed namespace so that other test files can link to it, and they expect
// its values, such as the 42 seconds, the seed and the one slip.
classroom::practice_record sample_record()
{
    classroom::practice_record r;
    r.name = "Ani \"A\" Rahma";
    r.time = "2026-12-30T14:05:09Z";
    r.version = "0.2.0";
    r.variant = 1;
    r.language = "en";
    // Numbered from 1 in the questions' texts: D[2] = 50, D[3] = 6.
    r.values = {70, 50, 6};
    r.seed = std::string("ani");
    // In order: step, whether it is a comparison, text, expected, given, right, slip. A comparison
    // keeps its answers as 1 for true and 0 for false; a swap keeps an index.
    r.questions = {
        {2, true, "k = 2: D[2] = 50 > D[3] = 6 ?  t/f", 1, 0, false, "other_direction"},
        {4, false, "D[3] = 6 swaps with D[?] :", 1, 1, true, ""},
    };
    r.right = 1;
    r.answered = 2;
    // Two of five questions answered, so the run is not finished.
    r.asked = 5;
    r.finished = false;
    r.seconds = 42;
    return r;
}

namespace {

TEST(record, one_line_whose_fields_read_back_with_their_types)
{
    const std::string line = classroom::record_line(sample_record());
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    // The first \n is also the last byte. A line end inside would split the record in a file read
    // line by line.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const json j = json::parse(line);
    EXPECT_EQ(j.at("record"), "seltrace practice 1");
    EXPECT_EQ(j.at("name"), "Ani \"A\" Rahma");
    EXPECT_EQ(j.at("time"), "2026-12-30T14:05:09Z");
    EXPECT_EQ(j.at("version"), "0.2.0");
    // The library holds 1 and 1.0 equal, so the comparison below would not notice a number written
    // with a fraction.
    EXPECT_TRUE(j.at("variant").is_number_integer());
    EXPECT_EQ(j.at("variant"), 1);
    EXPECT_EQ(j.at("language"), "en");
    EXPECT_EQ(j.at("values"), json::array({70, 50, 6}));
    EXPECT_EQ(j.at("seed"), "ani");
    ASSERT_TRUE(j.at("questions").is_array());
    ASSERT_EQ(j.at("questions").size(), 2u);
    const json& q0 = j.at("questions")[0];
    EXPECT_EQ(q0.at("step"), 2);
    EXPECT_EQ(q0.at("kind"), "comparison");
    EXPECT_EQ(q0.at("asked"), "k = 2: D[2] = 50 > D[3] = 6 ?  t/f");
    // The stored 1 must come out as true, while the swap's 1 further down stays a number.
    EXPECT_TRUE(q0.at("expected").is_boolean());
    EXPECT_EQ(q0.at("expected"), true);
    EXPECT_EQ(q0.at("given"), false);
    EXPECT_EQ(q0.at("right"), false);
    EXPECT_EQ(q0.at("slip"), "other_direction");
    const json& q1 = j.at("questions")[1];
    EXPECT_EQ(q1.at("kind"), "swap");
    EXPECT_TRUE(q1.at("expected").is_number_integer());
    EXPECT_EQ(q1.at("expected"), 1);
    EXPECT_EQ(q1.at("given"), 1);
    EXPECT_EQ(q1.at("right"), true);
    // An empty slip is written as null; the member itself is not left out.
    EXPECT_TRUE(q1.at("slip").is_null());
    EXPECT_EQ(j.at("right"), 1);
    EXPECT_EQ(j.at("answered"), 2);
    EXPECT_EQ(j.at("asked"), 5);
    EXPECT_EQ(j.at("finished"), false);
    EXPECT_EQ(j.at("seconds"), 42);
}

TEST(record, a_seed_is_a_word_a_number_or_none)
{
    classroom::practice_record r = sample_record();
    r.seed = std::int64_t{-7};
    EXPECT_EQ(json::parse(classroom::record_line(r)).at("seed"), -7);
    // The variant's empty state, written as null.
    r.seed = std::monostate{};
    EXPECT_TRUE(json::parse(classroom::record_line(r)).at("seed").is_null());
}

TEST(record, read_back_equal_to_what_was_written)
{
    const classroom::practice_record r = sample_record();
    const auto back = classroom::read_record(classroom::record_line(r));
    ASSERT_TRUE(back.has_value());
    // Compares the two records through their lines, so a difference shows only in what record_line
    // writes.
    EXPECT_EQ(classroom::record_line(*back), classroom::record_line(r));
}

// A name may hold what a terminal would act on: an escape sequence, a C1
// control (U+009B, the CSI), DEL, a byte that is no UTF-8. The line holds
// printable ASCII only, stays one line of JSON and reads back as it was.
TEST(record, a_line_holds_printable_ascii_only_and_reads_back_the_same)
{
    struct named {
        const char* name;
        const char* read_back;
    };
    // Some literals are split because a hex escape takes every hex digit after it: unsplit, the 3
    // and 1 of "31m" would become part of \x9b.
    const named cases[] = {
        {"Ani\x1b[2J", "Ani\x1b[2J"},
        {"Ani\xc2\x9b"
         "31m",
         "Ani\xc2\x9b"
         "31m"},
        {"Ani\x7f\x07\r\t", "Ani\x7f\x07\r\t"},
        {"Ren\xc3\xa9 \xe2\x89\xa5 \xf0\x9f\x98\x80", "Ren\xc3\xa9 \xe2\x89\xa5 \xf0\x9f\x98\x80"},
        {"Ani\x9b"
         "1",
         "Ani\xef\xbf\xbd"
         "1"},  // no UTF-8: replaced
    };
    for (const named& c : cases) {
        classroom::practice_record r = sample_record();
        r.name = c.name;
        r.questions[0].asked = c.name;
        const std::string line = classroom::record_line(r);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\n');
        // Without the \n, which would fail the range check below. read_record gets the line in
        // this form here and with its \n in the test above, and must take both.
        const std::string_view body(line.data(), line.size() - 1);
        // Holds whether char is signed or not: a byte from 0x80 up is either negative, so below
        // 0x20, or above 0x7e.
        EXPECT_TRUE(std::all_of(body.begin(), body.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; })) << body;
        EXPECT_TRUE(json::accept(body)) << body;
        const auto back = classroom::read_record(body);
        ASSERT_TRUE(back.has_value()) << body;
        EXPECT_EQ(back->name, c.read_back);
        EXPECT_EQ(back->questions[0].asked, c.read_back);
    }
}

// A member a later version may add is passed over, whatever it holds.
TEST(record, members_it_does_not_know_are_passed_over)
{
    json j = json::parse(classroom::record_line(sample_record()));
    j["device"] = {{"kind", "phone"}, {"sizes", {1, 2, {{"deep", nullptr}}}}};
    j["questions"][0]["hint"] = json::array({"a", 1.5});
    // dump writes the members sorted by name, so this also shows that their order in the line does
    // not matter.
    const auto back = classroom::read_record(j.dump());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(classroom::record_line(*back), classroom::record_line(sample_record()));
}

// Each a line that is not a record: changed from a good one, or none at all.
TEST(record, lines_that_are_no_record)
{
    const std::string good = classroom::record_line(sample_record());
    // Parses the good line afresh for each case, so a case differs from a record by its one change
    // only.
    const auto changed = [&](const std::function<void(json&)>& change) {
        json j = json::parse(good);
        change(j);
        return j.dump();
    };
    // A missing slip is refused although a null one is allowed. 4294967296 is 2 to the 32nd and
    // would turn into 0 if cut to 32 bits. The last case swaps the closing brace and line end for
    // two braces, leaving one too many after a complete object.
    const std::string cases[] = {
        "",
        "hello",
        "[1,2,3]",
        good.substr(0, good.size() / 2),
        changed([](json& j) { j["record"] = "seltrace practice 2"; }),
        changed([](json& j) { j.erase("name"); }),
        changed([](json& j) { j["right"] = "1"; }),
        changed([](json& j) {
            // One element of the wrong type spoils the whole record.
            j["values"] = json::array({1, "2"});
        }),
        changed([](json& j) { j["seed"] = true; }),
        changed([](json& j) { j["questions"][0]["kind"] = "guess"; }),
        changed([](json& j) { j["questions"][0]["expected"] = 1; }),
        changed([](json& j) { j["questions"][1]["given"] = true; }),
        changed([](json& j) { j["questions"][1].erase("slip"); }),
        changed([](json& j) { j["values"].push_back(4294967296LL); }),
        changed([](json& j) { j["variant"] = 1.5; }),
        changed([](json& j) { j["name"] = json::object(); }),
        good.substr(0, good.size() - 2) + "}}",
    };
    for (const auto& line : cases) {
        EXPECT_FALSE(classroom::read_record(line).has_value()) << line;
    }
}

TEST(record, times_in_utc_iso_8601)
{
    EXPECT_EQ(classroom::utc_time(0), "1970-01-01T00:00:00Z");
    // 2000 is a leap year because 400 divides it, though 100 does too. The next case is the last
    // second of a year.
    EXPECT_EQ(classroom::utc_time(951782400), "2000-02-29T00:00:00Z");
    EXPECT_EQ(classroom::utc_time(1798761599), "2026-12-31T23:59:59Z");
}

// The record is written without the JSON library; the library, asked for
// printable ASCII with bytes that are no UTF-8 replaced, writes the same
// line, byte for byte, for text of every kind.
TEST(record, written_as_the_json_library_writes_it)
{
    using ordered = nlohmann::ordered_json;
    // ordered_json keeps members in the order they are added, so the lists below must follow the
    // order in which record_line writes them.
    const auto reference = [](const classroom::practice_record& r) {
        // An array from the start: a default value is null, and a record without questions, as
        // tested at the end, would then not give [].
        ordered questions = ordered::array();
        for (const auto& q : r.questions) {
            const auto answer = [&](std::int32_t v) { return q.comparison ? ordered(v != 0) : ordered(v); };
            questions.push_back(ordered{{"step", q.step},
                                        {"kind", q.comparison ? "comparison" : "swap"},
                                        {"asked", q.asked},
                                        {"expected", answer(q.expected)},
                                        {"given", answer(q.given)},
                                        {"right", q.right},
                                        {"slip", q.slip.empty() ? ordered(nullptr) : ordered(q.slip)}});
        }
        ordered seed = nullptr;
        if (const auto* word = std::get_if<std::string>(&r.seed)) {
            seed = *word;
        } else if (const auto* number = std::get_if<std::int64_t>(&r.seed)) {
            seed = *number;
        }
        const ordered line{{"record", "seltrace practice 1"},
                           {"name", r.name},
                           {"time", r.time},
                           {"version", r.version},
                           {"variant", r.variant},
                           {"language", r.language},
                           {"values", r.values},
                           {"seed", seed},
                           {"questions", questions},
                           {"right", r.right},
                           {"answered", r.answered},
                           {"asked", r.asked},
                           {"finished", r.finished},
                           {"seconds", r.seconds}};
        // An indent of -1 keeps it all on one line. Without the replace handler, dump throws on
        // bytes that are not UTF-8.
        return line.dump(-1, ' ', true, ordered::error_handler_t::replace) + "\n";
    };
    // Covers characters with short escapes, sequences of two to four bytes, and broken ones: stray
    // bytes, overlong forms, surrogates, values past U+10FFFF and sequences cut short. For the
    // broken ones the number of replacement characters must match the library's too.
    const std::string texts[] = {
        "",
        "Ani \"A\" \\ Rahma / 100%",
        "\x01\x08\x09\x0a\x0c\x0d\x1b[2J\x1f\x7f",
        "Ren\xc3\xa9 \xe2\x89\xa5 \xf0\x9f\x98\x80 \xef\xbf\xbf \xf4\x8f\xbf\xbf",
        "\xc2\x9b"
        "31m \xc2\x80",
        "\x80 \xbf \xc0\xaf \xc1\xbf \xf5\x80 \xff\xfe",
        "\xe0\x80\x80 \xe0\x9f\xbf \xed\xa0\x80 \xed\xbf\xbf \xf0\x80\x80\x80 \xf4\x90\x80\x80",
        "cut \xe2\x82",
        "cut \xf0\x9f\x98",
        "\xe2\x82x \xc3( \xf0\x9f"
        "a\x80",
        "end \xc3",
    };
    for (const std::string& text : texts) {
        classroom::practice_record r = sample_record();
        r.name = text;
        r.questions[0].asked = text;
        r.questions[1].slip = text;
        EXPECT_EQ(classroom::record_line(r), reference(r)) << text;
    }
    classroom::practice_record r = sample_record();
    // No seed, a number and a word. The number is one past 2 to the 53rd, negated, which a double
    // cannot hold, so a detour through floating point would change its last digit.
    for (const auto& seed : {decltype(r.seed){}, decltype(r.seed){std::int64_t{-9007199254740993}},
                             decltype(r.seed){std::string("ani")}}) {
        r.seed = seed;
        // The smallest int is written as a difference because 2147483648 does not fit an int
        // before the minus is applied.
        r.values = {-2147483647 - 1, 0, 2147483647};
        r.seconds = -1;
        r.questions.clear();
        EXPECT_EQ(classroom::record_line(r), reference(r));
    }
}

}  // namespace
