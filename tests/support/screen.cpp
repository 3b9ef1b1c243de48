/*
 * Drives a dialogue from a script and reads back what it left on the screen. keys() queues the
 * input before run_dialogue() consumes it; afterwards lines(), attrs() and colour_map() read the
 * console's transcript. The free functions build expected values to compare with them.
 */
#include "tests/support/screen.h"

#include <map>

#include "stream/key_decoder.h"

namespace test {

void screen::keys(std::string_view script)
{
    using console::key_event;
    // std::less<> lets find() take the string_view from the script without making a string.
    static const std::map<std::string, key_event, std::less<>> named{
        {"Home", {key_event::kind::special, console::key_code::home}},
        {"End", {key_event::kind::special, console::key_code::end}},
        {"Left", {key_event::kind::special, console::key_code::left}},
        {"Right", {key_event::kind::special, console::key_code::right}},
        {"Up", {key_event::kind::special, console::key_code::up}},
        {"Down", {key_event::kind::special, console::key_code::down}},
        {"PgUp", {key_event::kind::special, console::key_code::page_up}},
        {"PgDn", {key_event::kind::special, console::key_code::page_down}},
        {"Esc", {key_event::kind::character, 27}},
        {"BS", {key_event::kind::character, 8}},
        {"^Z", {key_event::kind::character, 26}},
        {"^S", {key_event::kind::character, 19}},
        {"^Y", {key_event::kind::character, 25}},
        {"LF", {key_event::kind::character, 10}},
        {"NUL", {key_event::kind::character, 0}},
        {"Enter", {key_event::kind::character, 13}},
    };
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] == '{') {
            const std::size_t close = script.find('}', at);
            const auto name = script.substr(at + 1, close - at - 1);
            const auto found = named.find(name);
            if (found == named.end()) {
                ADD_FAILURE() << "unknown key {" << name << "}";
                // An unknown name fails the test and drops the rest of the script; the keys before
                // it stay queued.
                return;
            }
            console.push(found->second);
            // Lands on the brace, and the loop's increment steps past it.
            at = close;
        } else {
            console.type(script.substr(at, 1));
        }
    }
}

int screen::run_dialogue()
{
    try {
        tracer::run_dialogue(run);
        return 0;
    } catch (const console::process_ended& e) {
        // The dialogue may end the process by throwing; the exception's status then takes the
        // place of the 0 of a normal return.
        return e.status;
    }
}

std::vector<std::string> screen::lines() const
{
    std::vector<std::string> out;
    for (const auto& row : console.transcript()) {
        std::string text;
        for (const auto& c : row) {
            text.push_back(static_cast<char>(c.byte));
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out.push_back(text);
    }
    // Only empty rows at the end go. Those in between stay, so an index here is still the
    // transcript row.
    while (!out.empty() && out.back().empty()) {
        out.pop_back();
    }
    return out;
}

std::vector<std::uint8_t> screen::attrs(int transcript_row, int count) const
{
    const auto all = console.transcript();
    std::vector<std::uint8_t> out;
    for (int col = 0; col < count; ++col) {
        // Neither index is checked: the row must exist and have at least count cells.
        out.push_back(all[static_cast<std::size_t>(transcript_row)][static_cast<std::size_t>(col)].attr);
    }
    return out;
}

std::string screen::colour_map(int transcript_row, int count) const
{
    std::string map;
    for (const auto a : attrs(transcript_row, count)) {
        // Any attribute other than these three shows as '?', so it stands out in a comparison.
        map.push_back(a == normal ? '.' : a == selected ? 's' : a == sorted ? 'r' : '?');
    }
    return map;
}

std::string marked_row_map(std::string_view bodies)
{
    std::string map(80, '.');
    for (std::size_t e = 1; e <= bodies.size(); ++e) {
        // Element e covers four cells from 5 * e + 6: the first takes columns 11 to 14, the
        // fourteenth 76 to 79. A fifteenth would start past the 80 columns, and replace would
        // throw.
        map.replace(5 * e + 6, 4, 4, bodies[e - 1]);
    }
    return map;
}

std::vector<std::string> split_lines(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            // A final newline adds no empty line: "a\n" gives one line, while "a\n\nb" gives
            // three, the middle one empty.
            if (at < text.size()) {
                out.emplace_back(text.substr(at));
            }
            break;
        }
        out.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace test
