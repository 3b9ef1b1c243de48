// The terminal probe: compiled terminfo entries read for their bce flag,
// where entries are looked up, and the rules that decide the terminal's
// kind from the environment and the locale.
#include "stream/terminal_probe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <thread>

namespace stream {
namespace {

// Both magics are written in octal. 0432 is 0x011A, so an entry that starts with it begins with
// the bytes 1A 01.
constexpr unsigned legacy = 0432;
constexpr unsigned wide_numbers = 01036;
// The index of the bce flag among an entry's booleans, counted from 0. An entry therefore needs at
// least 29 booleans to hold it.
constexpr std::size_t bce = 28;

// Appends the low byte first, as the header's little-endian shorts need. Just the low 16 bits of v
// survive: 0x011A becomes 1A 01.
void put_short(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// An entry as tic lays it out: header, names, booleans, an even boundary,
// numbers (2 or 4 bytes each), string offsets, string table.
std::string entry(unsigned magic, std::string names, std::size_t bool_count, bool with_bce)
{
    // The names end in a NUL that the header's size counts, so it is added before the size is
    // written: "t|test" counts as 7 bytes.
    names.push_back('\0');
    std::string out;
    put_short(out, magic);
    put_short(out, static_cast<unsigned>(names.size()));
    put_short(out, static_cast<unsigned>(bool_count));
    put_short(out, 1);  // one number: columns
    // The two zeros declare no string offsets and an empty string table, so nothing has to follow
    // the numbers. The six shorts make a header of 12 bytes.
    put_short(out, 0);
    put_short(out, 0);
    out += names;
    // Boolean 1 is set whatever with_bce says. A reader that took any set flag, or looked at the
    // wrong index, would then answer true for the entries without bce.
    for (std::size_t i = 0; i < bool_count; ++i) out.push_back(i == bce && with_bce ? 1 : (i == 1 ? 1 : 0));
    // The numbers must start at an even offset. "odd" with 29 booleans gives 12 + 4 + 29 = 45
    // bytes, so one NUL is added; "t|test" with 37 gives 56 and needs none.
    if (out.size() % 2 == 1) out.push_back('\0');
    // The lengths are passed because the literals hold NULs: without them the string would end
    // after the first byte. Both forms hold 80, in four bytes or in two.
    out.append(magic == wide_numbers ? std::string("\x50\0\0\0", 4) : std::string("\x50\0", 2));
    return out;
}

struct entry_case {
    const char* name;
    std::string bytes;
    // Three answers: the flag is set, the flag is clear, or the bytes are no readable entry
    // (nullopt).
    std::optional<bool> bce;
};

TEST(terminal_probe, reads_the_bce_flag_of_compiled_entries)
{
    // 37 booleans put bce well inside the list. Cutting this entry after 12 + 7 + 20 bytes leaves
    // booleans 0 to 19 while the header still promises 37, which must give nullopt. An entry that
    // itself declares 28 booleans is complete and just lacks bce, so it gives false.
    const std::string whole = entry(legacy, "t|test", 37, true);
    const entry_case cases[] = {
        {"legacy, bce set", whole, true},
        {"legacy, bce not set", entry(legacy, "t|test", 37, false), false},
        {"32-bit numbers, bce set", entry(wide_numbers, "odd", 29, true), true},
        {"booleans end before bce", entry(legacy, "t|test", 28, false), false},
        {"another file's magic", entry(0x457F, "t|test", 37, true), std::nullopt},
        {"cut inside the booleans", whole.substr(0, 12 + 7 + 20), std::nullopt},
        {"shorter than a header", whole.substr(0, 11), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compiled_entry_erases_in_background(c.bytes), c.bce);
    }
}

// A folder of its own for a test's entries, removed with its contents when the object goes. path()
// is empty if the folder could not be made.
class temp_folder {
public:
    temp_folder()
    {
        // An unset and an empty TMPDIR both lead to /tmp.
        const char* tmp = std::getenv("TMPDIR");
        path_ = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/seltrace-terminfo-XXXXXX";
        // mkdtemp replaces the six X in place, so it is handed the string's own writable buffer,
        // and path_ holds the real name afterwards. On failure the template is cleared, so that
        // the destructor does not take it for a folder to remove.
        if (::mkdtemp(path_.data()) == nullptr) path_.clear();
    }
    ~temp_folder()
    {
        if (!path_.empty()) std::filesystem::remove_all(path_);
    }
    const std::string& path() const { return path_; }
    void put(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path p = path_ + "/" + relative;
        // The letter folders, such as "s" or ".terminfo/s", do not exist yet, and opening a file
        // does not create them.
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a lookup reads it.
        std::ofstream(p, std::ios::binary) << bytes;
    }

private:
    std::string path_;
};

// Builds an environment from a map instead of the process's own variables. A name missing from the
// map gives nullopt, while one mapped to "" gives an empty string, so tests can tell unset from
// empty.
environment env_of(std::map<std::string, std::string> vars)
{
    // The map is captured by value because the returned function outlives the parameter.
    return [vars](const char* name) -> std::optional<std::string> {
        auto at = vars.find(name);
        return at == vars.end() ? std::nullopt : std::optional<std::string>(at->second);
    };
}

TEST(terminal_probe, looks_entries_up_where_the_terminfo_library_does)
{
    // One folder for each place searched. seltrace-erasing has bce in the first and lacks it in
    // the home folder, so the answer shows which of the two was read.
    temp_folder first, home, listed;
    ASSERT_FALSE(first.path().empty());
    first.put("s/seltrace-erasing", entry(legacy, "seltrace-erasing", 37, true));
    // 0x73 is the code of 's'. No "s/seltrace-hex" exists, so this entry is found only if the
    // folder named by the hex code is tried as well.
    first.put("73/seltrace-hex", entry(legacy, "seltrace-hex", 37, true));  // 's' as its code
    home.put(".terminfo/s/seltrace-erasing", entry(legacy, "seltrace-erasing", 37, false));
    home.put(".terminfo/s/seltrace-home", entry(legacy, "seltrace-home", 37, false));
    listed.put("s/seltrace-listed", entry(wide_numbers, "seltrace-listed", 37, true));
    // The leading colon makes the first element of TERMINFO_DIRS empty. The folder after it must
    // still be searched.
    const auto env =
        env_of({{"TERMINFO", first.path()}, {"HOME", home.path()}, {"TERMINFO_DIRS", ":" + listed.path()}});

    EXPECT_EQ(terminfo_erases_in_background("seltrace-erasing", env), true);  // TERMINFO before HOME
    EXPECT_EQ(terminfo_erases_in_background("seltrace-hex", env), true);
    // The name is absent under TERMINFO, so the search has to go on to .terminfo under HOME.
    EXPECT_EQ(terminfo_erases_in_background("seltrace-home", env), false);
    EXPECT_EQ(terminfo_erases_in_background("seltrace-listed", env), true);
    EXPECT_EQ(terminfo_erases_in_background("seltrace-missing", env), std::nullopt);
    // Neither a name with a path in it nor an empty name finds an entry.
    EXPECT_EQ(terminfo_erases_in_background("../s/seltrace-erasing", env), std::nullopt);
    EXPECT_EQ(terminfo_erases_in_background("", env), std::nullopt);
}

// A FIFO or a folder where an entry should be is no entry, and the lookup
// goes on past it without waiting for a writer.
TEST(terminal_probe, takes_only_regular_files_as_entries)
{
    temp_folder first, second;
    ASSERT_FALSE(first.path().empty());
    std::filesystem::create_directories(first.path() + "/s/seltrace-folder");
    std::filesystem::create_directories(first.path() + "/s");
    // mkfifo creates no parent folders, so "s" has to exist by now.
    ASSERT_EQ(::mkfifo((first.path() + "/s/seltrace-fifo").c_str(), 0600), 0);
    // The real entries lie in the second folder and lack bce. An answer of false thus shows that
    // the search reached them; nullopt would mean that it stopped at the FIFO or the folder.
    second.put("s/seltrace-fifo", entry(legacy, "seltrace-fifo", 37, false));
    second.put("s/seltrace-folder", entry(legacy, "seltrace-folder", 37, false));
    const auto env = env_of({{"TERMINFO", first.path()}, {"TERMINFO_DIRS", second.path()}});
    // Run aside, so that a lookup that blocks fails the test instead of
    // holding it.
    auto found = std::make_shared<std::promise<std::pair<std::optional<bool>, std::optional<bool>>>>();
    auto answer = found->get_future();
    // The thread is detached and may outlive the test if the lookup blocks, so it holds its own
    // copies of the environment and the shared promise and refers to nothing on the test's stack.
    // A future taken from a promise does not wait in its destructor, as one from std::async would.
    std::thread([found, env] {
        found->set_value({terminfo_erases_in_background("seltrace-fifo", env),
                          terminfo_erases_in_background("seltrace-folder", env)});
    }).detach();
    // ASSERT leaves the test on a timeout, before get() could wait without a limit.
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the lookup blocks";
    const auto [fifo, folder] = answer.get();
    EXPECT_EQ(fifo, false);
    EXPECT_EQ(folder, false);
}

// Entries every Debian system has (ncurses-base), as infocmp shows them.
TEST(terminal_probe, reads_the_systems_own_entries)
{
    // With no variables set, neither the developer's TERMINFO nor their HOME can lead the lookup
    // to other entries.
    const auto env = env_of({});
    const std::pair<const char*, bool> known[] = {
        {"xterm", true}, {"linux", true}, {"screen", false}, {"vt100", false}};
    for (const auto& [term, erases] : known) {
        const auto found = terminfo_erases_in_background(term, env);
        // The skip ends the whole test: the terminals after a missing one are not looked at.
        if (!found) GTEST_SKIP() << "no terminfo entry for " << term;
        EXPECT_EQ(*found, erases) << term;
    }
}

struct bce_case {
    const char* name;
    std::map<std::string, std::string> vars;
    bool erases;
};

// The cases fix the order of the rules. SELTRACE_BCE decides if it is "0" or "1"; then a non-empty
// STY means no, then TMUX means yes, then the entry of TERM answers, and without an entry the
// answer is yes. Cases that test an earlier rule mostly carry an entry that says the opposite: STY
// with seltrace-erasing must give false, TMUX with seltrace-plain must give true.
TEST(terminal_probe, decides_whether_the_terminal_erases_in_the_background)
{
    temp_folder info;
    info.put("s/seltrace-erasing", entry(legacy, "seltrace-erasing", 37, true));
    info.put("s/seltrace-plain", entry(legacy, "seltrace-plain", 37, false));
    const std::string dir = info.path();
    const bce_case cases[] = {
        {"GNU screen", {{"STY", "1.pts-0.host"}, {"TERM", "seltrace-erasing"}, {"TERMINFO", dir}}, false},
        {"tmux, whose entry has no bce",
         {{"TMUX", "/tmp/tmux-0/default,1,0"}, {"TERM", "seltrace-plain"}, {"TERMINFO", dir}},
         true},
        {"screen around tmux or tmux around screen", {{"STY", "1.pts-0.host"}, {"TMUX", "/tmp/t,1,0"}}, false},
        {"entry with bce", {{"TERM", "seltrace-erasing"}, {"TERMINFO", dir}}, true},
        {"entry without bce", {{"TERM", "seltrace-plain"}, {"TERMINFO", dir}}, false},
        {"no entry", {{"TERM", "seltrace-missing"}, {"TERMINFO", dir}}, true},
        {"no TERM", {}, true},
        {"forced off", {{"SELTRACE_BCE", "0"}, {"TERM", "seltrace-erasing"}, {"TERMINFO", dir}}, false},
        {"forced on inside screen", {{"SELTRACE_BCE", "1"}, {"STY", "1.pts-0.host"}}, true},
        {"a value that forces nothing", {{"SELTRACE_BCE", "yes"}, {"STY", "1.pts-0.host"}}, false},
        {"an empty STY", {{"STY", ""}, {"TERM", "seltrace-erasing"}, {"TERMINFO", dir}}, true},
    };
    for (const auto& c : cases) {
        // Names the case in a failure's message, since the loop shares one line among them.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(erases_in_background(env_of(c.vars)), c.erases);
    }
}

// The system's entries as the terminfo library reads them, as infocmp
// shows them: a VT100 and a VT220 without colours.
TEST(terminal_probe, reads_the_systems_entries_through_the_library)
{
    const auto env = env_of({});
    const std::pair<const char*, entry_capabilities> known[] = {
        {"xterm", {true, true, true, true, true, true}},       {"linux", {true, false, true, false, true, true}},
        {"vt100", {false, false, false, false, false, false}}, {"vt220", {false, false, true, false, true, false}},
        {"screen", {false, true, true, true, true, true}},
    };
    for (const auto& [term, caps] : known) {
        const auto found = terminfo_capabilities(term, env);
        if (!found) GTEST_SKIP() << "no terminfo entry for " << term;
        // The structs are compared whole, so one wrong capability fails the terminal.
        EXPECT_EQ(*found, caps) << term;
    }
    // A missing entry gives nullopt, not an entry without capabilities, which is what vt100 has.
    EXPECT_EQ(terminfo_capabilities("seltrace-missing", env), std::nullopt);
}

// The library would wait on a FIFO where the entry stands: it is not asked
// then, and the lookup does not wait either.
TEST(terminal_probe, never_lets_the_library_open_a_fifo)
{
    temp_folder first, second;
    ASSERT_FALSE(first.path().empty());
    std::filesystem::create_directories(first.path() + "/x");
    ASSERT_EQ(::mkfifo((first.path() + "/x/xterm").c_str(), 0600), 0);
    // This name has nothing under TERMINFO and a regular file in the next folder, so the library
    // may be asked for it.
    second.put("s/seltrace-erasing", entry(legacy, "seltrace-erasing", 37, true));
    const auto env = env_of({{"TERMINFO", first.path()}, {"TERMINFO_DIRS", second.path()}});
    auto found = std::make_shared<std::promise<std::pair<bool, std::optional<entry_capabilities>>>>();
    auto answer = found->get_future();
    std::thread([found, env] {
        found->set_value({library_may_read_entry("seltrace-erasing", env), terminfo_capabilities("xterm", env)});
    }).detach();
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the lookup blocks";
    const auto [erasing, xterm] = answer.get();
    EXPECT_TRUE(erasing);
    // Unlike the bce lookup, which goes on past a FIFO, this one gives no entry at all, even on a
    // system that has an xterm entry of its own.
    EXPECT_EQ(xterm, std::nullopt);
}

struct screen_case {
    const char* name;
    std::map<std::string, std::string> vars;
    // What the lookup would have found, handed over directly so that no terminfo files are needed;
    // nullopt stands for no entry.
    std::optional<entry_capabilities> entry;
    // scrolls by count, inserts rows, has the alternate screen, keeps the
    // window, hides the cursor, has colours
    std::array<bool, 6> kind;
};

// Multiplexers come before the entry. TMUX without STY turns everything on, even with the bare
// vt100 entry. STY, or a TERM of "screen", takes away keeping the window, and STY does so with
// TMUX set too. Without an entry the name of TERM decides, as xterm-kitty and seltrace-missing
// show.
TEST(terminal_probe, decides_how_the_terminal_scrolls_and_shows_a_second_screen)
{
    const entry_capabilities xterm{true, true, true, true, true, true};
    const entry_capabilities linux_console{true, false, true, false, true, true};
    const entry_capabilities vt100{false, false, false, false, false, false};
    // clang-format off
    const screen_case cases[] = {
        {"an entry with all of them", {{"TERM", "xterm"}}, xterm, {true, true, true, true, true, true}},
        {"the Linux console", {{"TERM", "linux"}}, linux_console, {false, true, false, false, true, true}},
        {"a VT100", {{"TERM", "vt100"}}, vt100, {false, false, false, false, false, false}},
        {"GNU screen by its TERM", {{"TERM", "screen"}}, xterm, {true, true, true, false, true, true}},
        {"GNU screen by STY", {{"TERM", "xterm"}, {"STY", "1.pts-0.host"}}, xterm, {true, true, true, false, true, true}},
        {"GNU screen inside tmux", {{"TERM", "screen"}, {"STY", "1.pts-0.host"}, {"TMUX", "/tmp/t,1,0"}}, xterm,
         {true, true, true, false, true, true}},
        {"tmux, whatever its TERM says", {{"TERM", "screen"}, {"TMUX", "/tmp/t,1,0"}}, vt100,
         {true, true, true, true, true, true}},
        {"no entry, a known modern name", {{"TERM", "xterm-kitty"}}, std::nullopt, {true, true, true, true, true, true}},
        {"no entry, an unknown name: as a VT102, in colour", {{"TERM", "seltrace-missing"}}, std::nullopt,
         {false, true, true, false, true, true}},
        {"no TERM: as a VT102, in colour", {}, std::nullopt, {false, true, true, false, true, true}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that nothing set by the case before can show through.
        terminal_kind kind;
        take_capabilities(kind, env_of(c.vars), c.entry);
        // Listed in the order of screen_case::kind; the two must change together.
        const std::array<bool, 6> got = {kind.scrolls_by_count, kind.inserts_rows, kind.has_alternate_screen,
                                         kind.keeps_window,     kind.hides_cursor, kind.has_colours};
        EXPECT_EQ(got, c.kind);
    }
    // The entry's bce counts where no rule of the environment decides.
    EXPECT_FALSE(erases_in_background(env_of({{"TERM", "vt100"}}), vt100));
    // The same entry without bce, but TMUX is a rule that decides, so the answer turns to true.
    EXPECT_TRUE(erases_in_background(env_of({{"TERM", "vt100"}, {"TMUX", "/tmp/t,1,0"}}), vt100));
}

struct charset_case {
    const char* name;
    std::map<std::string, std::string> vars;
    // The codeset name the locale would report. Passing it in spares the test from changing the
    // process's locale.
    const char* codeset;
    charset chars;
};

// A setting that is recognised wins over the codeset. One that is not, such as "ebcdic", is passed
// over and the codeset decides. A codeset without a charset of its own, such as KOI8-R, falls back
// to ASCII.
TEST(terminal_probe, takes_the_character_set_from_the_locale_or_the_setting)
{
    const charset_case cases[] = {
        {"UTF-8 locale", {}, "UTF-8", charset::utf8},
        {"C locale", {}, "ANSI_X3.4-1968", charset::ascii},
        {"Latin-1 locale", {}, "ISO-8859-1", charset::latin1},
        {"Latin-9 locale", {}, "ISO-8859-15", charset::latin9},
        {"another 8-bit set", {}, "KOI8-R", charset::ascii},
        {"set to Latin-1 in a UTF-8 locale", {{"SELTRACE_CHARSET", "latin-1"}}, "UTF-8", charset::latin1},
        {"set to ASCII", {{"SELTRACE_CHARSET", "ascii"}}, "UTF-8", charset::ascii},
        {"set to UTF-8 in the C locale", {{"SELTRACE_CHARSET", "UTF8"}}, "ANSI_X3.4-1968", charset::utf8},
        {"a set not known", {{"SELTRACE_CHARSET", "ebcdic"}}, "UTF-8", charset::utf8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chosen_charset(env_of(c.vars), c.codeset), c.chars);
    }
}

TEST(terminal_probe, reads_the_codeset_from_a_locale_name)
{
    // LC_ALL comes before LANG, and the codeset is the part after the dot.
    EXPECT_EQ(codeset_in_locale_name(env_of({{"LC_ALL", "de_DE.ISO-8859-1"}, {"LANG", "en_US.UTF-8"}})), "ISO-8859-1");
    // An empty LC_ALL counts as unset, and the modifier from '@' on is cut off.
    EXPECT_EQ(codeset_in_locale_name(env_of({{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8@euro"}})), "UTF-8");
    // The first variable with a value decides even if it names no codeset: the result is empty and
    // LANG's UTF-8 is not used.
    EXPECT_EQ(codeset_in_locale_name(env_of({{"LC_CTYPE", "POSIX"}, {"LANG", "en_US.UTF-8"}})), "");
    EXPECT_EQ(codeset_in_locale_name(env_of({})), "");
}

}  // namespace
}  // namespace stream
