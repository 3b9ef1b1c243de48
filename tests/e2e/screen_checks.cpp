/*
 * Turns expected screens and terminal states into gtest results whose messages show what differs.
 * Expected rows come in as cells with an attribute, or are built from text and a mask, and the row
 * and window checks send each pair of rows through one shared comparison that keeps a running
 * count of differences. Other checks compare terminal modes, default-coloured text and the failure
 * report. The dialogue helpers wait for a prompt or the final rows before they type, so keys
 * follow what the screen shows. The check of the restored terminal writes to the screen, so checks
 * of the window and the cursor belong before it.
 */
#include "screen_checks.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace e2e {

namespace {

// Limits the cells listed in one message, not those counted: the total in the failure text still
// covers the differences past it.
constexpr int max_reported = 16;

// Takes each character's length from its lead byte alone, so the input must be valid UTF-8: 0xC3
// lies below 0xE0 and takes two bytes. Callers rely on one element per screen column.
std::vector<std::string> utf8_characters(const std::string& s)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto lead = static_cast<unsigned char>(s[i]);
        std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

// Expects exactly one character as cut by utf8_characters, since the byte count picks the masks.
// The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9. The cast to unsigned char keeps bytes above 0x7F
// from being sign-extended.
char32_t code_point_of(const std::string& ch)
{
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(ch[i])); };
    switch (ch.size()) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

std::string describe(const cell& c)
{
    std::string s = "'" + c.text + "' fg " + c.fg.describe() + " bg " + c.bg.describe();
    if (c.bold) s += " bold";
    if (c.reverse) s += " reverse";
    if (c.blink) s += " blink";
    if (c.underline) s += " underline";
    return s;
}

std::string describe(const expected_cell& c)
{
    auto a = ansi_of(c.attr);
    return "'" + utf8_of(c.ch) + "' fg " + std::to_string(a.fg) + " bg " + std::to_string(a.bg);
}

bool plain(const cell& c) { return !c.bold && !c.reverse && !c.blink && !c.underline; }

// The attribute is turned into two indexed colours before comparing, and any of the four styles on
// the actual cell makes it differ, even when text and colours agree.
bool cell_is(const cell& actual, const expected_cell& expected)
{
    auto a = ansi_of(expected.attr);
    return actual.text == utf8_of(expected.ch) && actual.fg == colour::indexed(a.fg) &&
           actual.bg == colour::indexed(a.bg) && plain(actual);
}

bool in_default_colours(const cell& c)
{
    return c.fg == colour::default_colour() && c.bg == colour::default_colour() && plain(c);
}

// Appends the differences of one row; returns their number.
int row_differences(const cell_row& actual, const expected_line& expected, int row, int& reported,
                    std::ostringstream& out)
{
    int found = 0;
    for (std::size_t col = 0; col < actual.size(); ++col) {
        expected_cell want = col < expected.size() ? expected[col] : expected_cell{};
        if (cell_is(actual[col], want)) continue;
        // The row's two texts are printed once, ahead of its first listed cell, so the column
        // numbers below them can be placed.
        if (found == 0 && reported < max_reported) {
            out << "row " << row << ":\n  expected |" << text_of(expected) << "|\n  actual   |"
                << pty_terminal::row_text_of(actual) << "|\n";
        }
        if (reported < max_reported) {
            out << "  col " << col << ": expected " << describe(want) << ", actual " << describe(actual[col]) << "\n";
        }
        ++found;
        ++reported;
    }
    // The loop above runs over the actual cells only, so expected cells past the right edge need
    // this check. Skipping it once the limit is reached cannot turn a failure into a pass, because
    // by then the caller's total already holds the earlier differences.
    if (expected.size() > actual.size() && reported < max_reported) {
        out << "row " << row << ": expected line of " << expected.size() << " cells is wider than the window\n";
        ++found;
        ++reported;
    }
    return found;
}

}  // namespace

std::vector<std::string> seltrace_argv() { return {SELTRACE_PATH}; }

std::string find_on_path(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The last directory has no colon after it, so its end is set to the string's length and the
    // next start passes it, which ends the loop. For "/usr/bin:/bin" (13 characters) start goes 0,
    // 9, 14. The first executable match wins.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

std::vector<cell_row> scrollback_and_window(const pty_terminal& term)
{
    std::vector<cell_row> rows = term.scrollback();
    for (int r = 0; r < term.rows(); ++r) rows.push_back(term.row_cells(r));
    return rows;
}

std::vector<expected_line> rows_from_literal(const std::vector<literal_row>& rows)
{
    std::vector<expected_line> out;
    for (const auto& r : rows) {
        expected_line l;
        auto chars = utf8_characters(r.text);
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // The mask is indexed by character, not by byte, so a multi-byte character in the text
            // still takes one mask letter.
            char m = i < r.mask.size() ? r.mask[i] : ' ';
            std::uint8_t attr = m == 's' ? attr_selected : m == 'r' ? attr_sorted : attr_normal;
            l.push_back({code_point_of(chars[i]), attr});
        }
        out.push_back(std::move(l));
    }
    return out;
}

::testing::AssertionResult rows_match(const std::vector<cell_row>& actual, const std::vector<expected_line>& expected,
                                      int first_row)
{
    std::ostringstream out;
    int reported = 0;
    int differences = 0;
    // A wrong number of rows counts as a difference of its own, because the loop below compares
    // only the rows both sides have.
    if (actual.size() != expected.size()) {
        out << "expected " << expected.size() << " rows, got " << actual.size() << "\n";
        ++differences;
    }
    for (std::size_t r = 0; r < std::min(actual.size(), expected.size()); ++r)
        differences += row_differences(actual[r], expected[r], first_row + static_cast<int>(r), reported, out);
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " cell differences\n" << out.str();
}

::testing::AssertionResult window_matches(const pty_terminal& term, const std::vector<expected_line>& expected,
                                          const std::set<int>& skip)
{
    std::ostringstream out;
    int reported = 0;
    int differences = 0;
    if (static_cast<int>(expected.size()) > term.rows()) {
        out << "expected " << expected.size() << " rows, the window has " << term.rows() << "\n";
        ++differences;
    }
    for (int r = 0; r < term.rows(); ++r) {
        // A skipped row still takes up its place in the expected rows, so the rows after it stay
        // aligned.
        if (skip.count(r) != 0) continue;
        expected_line want =
            r < static_cast<int>(expected.size()) ? expected[static_cast<std::size_t>(r)] : expected_line{};
        differences += row_differences(term.row_cells(r), want, r, reported, out);
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " cell differences\n" << out.str();
}

::testing::AssertionResult row_in_default_colours(const pty_terminal& term, int row, int from, const std::string& text)
{
    auto cells = term.row_cells(row);
    auto chars = utf8_characters(text);
    std::ostringstream out;
    int reported = 0;
    for (std::size_t col = 0; col < cells.size(); ++col) {
        const auto& c = cells[col];
        // Position within the text: negative is left of it and not checked, past its length must
        // be blank. With from = 15 and 31 characters, columns 0 to 14 are ignored, 15 to 45 hold
        // the text and 46 onwards are blank.
        auto i = static_cast<int>(col) - from;
        bool ok;
        std::string want;
        if (i >= 0 && i < static_cast<int>(chars.size())) {
            ok = c.text == chars[static_cast<std::size_t>(i)] && in_default_colours(c);
            want = "'" + chars[static_cast<std::size_t>(i)] + "' fg default bg default";
        } else if (i >= static_cast<int>(chars.size())) {
            ok = cell_is(c, expected_cell{});
            want = describe(expected_cell{});
        } else {
            continue;
        }
        // The increment runs for every wrong cell, also past the limit, so zero below means that
        // no cell was wrong.
        if (!ok && reported++ < max_reported)
            out << "  col " << col << ": expected " << want << ", actual " << describe(c) << "\n";
    }
    if (reported == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "row " << row << " |" << term.row_text(row) << "|\n" << out.str();
}

::testing::AssertionResult same_termios(const termios& before, const termios& after)
{
    std::ostringstream out;
    // Switches back to decimal after each flag, since the control character indexes and values
    // further down share this stream.
    auto flag = [&](const char* name, tcflag_t b, tcflag_t a) {
        if (b != a) out << "  " << name << ": before " << std::hex << b << ", after " << a << std::dec << "\n";
    };
    flag("c_iflag", before.c_iflag, after.c_iflag);
    flag("c_oflag", before.c_oflag, after.c_oflag);
    flag("c_cflag", before.c_cflag, after.c_cflag);
    flag("c_lflag", before.c_lflag, after.c_lflag);
    if (before.c_line != after.c_line) out << "  c_line differs\n";
    for (std::size_t i = 0; i < NCCS; ++i)
        if (before.c_cc[i] != after.c_cc[i])
            out << "  c_cc[" << i << "]: before " << int(before.c_cc[i]) << ", after " << int(after.c_cc[i]) << "\n";
    if (cfgetispeed(&before) != cfgetispeed(&after) || cfgetospeed(&before) != cfgetospeed(&after))
        out << "  speeds differ\n";
    // Each mismatch writes a line, so an empty message means equal modes.
    if (out.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "terminal modes changed:\n" << out.str();
}

::testing::AssertionResult terminal_restored(pty_terminal& term)
{
    auto modes = same_termios(term.termios_before(), term.termios_now());
    if (!modes) return modes;
    if (!term.cursor_visible()) return ::testing::AssertionFailure() << "the cursor is left hidden";
    // Taken before the write, because the mark lands on this cell and moves the cursor on.
    auto at = term.cursor();
    if (!term.write_from_slave("#"))
        return ::testing::AssertionFailure() << "text written after the program never arrived";
    auto c = term.cell_at(at.row, at.col);
    if (c.text != "#" || !in_default_colours(c))
        return ::testing::AssertionFailure()
               << "text written after the program shows as " << describe(c) << ", not in the default colours";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult is_failure_report(const std::string& bytes, std::string* address)
{
    // The whole text must match, so anything before or after the report fails. The third address
    // may be any eight upper-case hex digits; the first two are compared below.
    static const std::regex form(
        "Runtime error 106 at 0x([0-9A-F]{8})\r\n  0x([0-9A-F]{8})\r\n  0x[0-9A-F]{8}\r\n\r\n");
    std::smatch m;
    if (!std::regex_match(bytes, m, form))
        return ::testing::AssertionFailure() << "not the failure report: \"" << bytes << "\"";
    if (m[1] != m[2])
        return ::testing::AssertionFailure() << "the second line's address " << m[2] << " is not the first's " << m[1];
    // Set only on success; after a failure the caller's string is unchanged.
    if (address != nullptr) *address = m[1];
    return ::testing::AssertionSuccess();
}

bool wait_for_final_wait(pty_terminal& term, const std::vector<expected_line>& expected)
{
    // Only the last rows are compared, since a long run may have scrolled the earlier ones out of
    // the window. With 30 expected rows and the cursor on row 24, rows 23 up to 17 are held
    // against expected rows 29 down to 23. Only text is compared here, not colours.
    const int tail = std::min<int>(7, static_cast<int>(expected.size()));
    return term.wait_until([&] {
        auto at = term.cursor();
        if (at.col != 0 || at.row < tail) return false;
        for (int i = 1; i <= tail; ++i)
            if (term.row_text(at.row - i) != text_of(expected[expected.size() - static_cast<std::size_t>(i)]))
                return false;
        return true;
    });
}

::testing::AssertionResult type_entries(pty_terminal& term, const std::string& count_keys,
                                        const std::string& choice_keys, std::string_view count_prompt,
                                        std::string_view choice_prompt)
{
    // Each entry is typed only after its prompt shows. Success means the keys were sent, not that
    // the program accepted them.
    if (!term.wait_for_text(count_prompt)) return ::testing::AssertionFailure() << "no count prompt\n" << term.dump();
    term.type(count_keys);
    if (!term.wait_for_text(choice_prompt)) return ::testing::AssertionFailure() << "no choice prompt\n" << term.dump();
    term.type(choice_keys);
    return ::testing::AssertionSuccess();
}

}  // namespace e2e

namespace e2e {

::testing::AssertionResult run_whole_dialogue(pty_terminal& term, const run_entries& entries)
{
    // The echoed texts serve as the keys too, so this suits entries that appear just as typed;
    // others need type_entries with their own keys.
    auto typed = type_entries(term, entries.count_echo + "\r", entries.choice_echo + "\r");
    if (!typed) return typed;
    if (!wait_for_final_wait(term, expected_run(entries)))
        return ::testing::AssertionFailure() << "no final wait\n" << term.dump();
    term.type("\r");
    // Success says only that the program ended; its exit status and final screen are left to the
    // caller.
    if (!term.wait_for_exit()) return ::testing::AssertionFailure() << "the program did not end\n" << term.dump();
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
