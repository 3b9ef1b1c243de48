#include "stream/terminal_probe.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <utility>
#include <vector>

// The terminfo library's own names, without the macros of curses.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace stream {
namespace {

constexpr unsigned legacy_magic = 0432;
constexpr unsigned wide_numbers_magic = 01036;
constexpr std::size_t header_size = 12;
// back_color_erase is the 29th of the standard boolean capabilities.
constexpr std::size_t bce_index = 28;
// Entries are a few KiB; a larger file is no entry.
constexpr std::size_t max_entry_size = 1 << 16;

unsigned short_at(std::string_view bytes, std::size_t at)
{
    const unsigned low = static_cast<unsigned char>(bytes[at]);
    const unsigned high = static_cast<unsigned char>(bytes[at + 1]);
    return low | (high << 8U);
}

// Only a regular file is an entry. It is opened without blocking, so that
// a FIFO or a device in its place can't hold start-up up.
std::optional<std::string> file_text(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes(static_cast<std::size_t>(max_entry_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
        text = std::move(bytes);
    }
    ::close(fd);
    return text;
}

// The folders in the order of the lookup; an empty part of TERMINFO_DIRS
// stands for the system's folders.
std::vector<std::string> terminfo_folders(const environment& env)
{
    static constexpr std::array<const char*, 3> system_folders = {"/etc/terminfo", "/lib/terminfo",
                                                                  "/usr/share/terminfo"};
    std::vector<std::string> folders;
    if (const auto dir = env("TERMINFO"); dir && !dir->empty()) {
        folders.push_back(*dir);
    }
    if (const auto home = env("HOME"); home && !home->empty()) {
        folders.push_back(*home + "/.terminfo");
    }
    if (const auto dirs = env("TERMINFO_DIRS")) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = dirs->find(':', from);
            const std::string part = dirs->substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            if (part.empty()) {
                folders.insert(folders.end(), system_folders.begin(), system_folders.end());
            } else {
                folders.push_back(part);
            }
            if (colon == std::string::npos) {
                break;
            }
            from = colon + 1;
        }
    }
    folders.insert(folders.end(), system_folders.begin(), system_folders.end());
    return folders;
}

// Where an entry of the name may stand, in the order of the lookup: under
// the name's first letter, or its hexadecimal code, in each folder. None
// for a name that is not one file in one folder.
std::vector<std::string> entry_paths(std::string_view term, const environment& env)
{
    std::vector<std::string> paths;
    if (term.empty() || term.find('/') != std::string_view::npos || term == "." || term == "..") {
        return paths;
    }
    static constexpr std::array<char, 16> hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                 '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    const auto first = static_cast<unsigned char>(term[0]);
    const std::array<std::string, 2> subfolders = {std::string(1, term[0]),
                                                   std::string{hex[first >> 4], hex[first & 15]}};
    for (const std::string& folder : terminfo_folders(env)) {
        for (const std::string& sub : subfolders) {
            paths.push_back(folder + "/" + sub + "/" + std::string(term));
        }
    }
    return paths;
}

bool is_flag(const std::optional<std::string>& value, const char* flag) { return value && *value == flag; }

}  // namespace

std::optional<bool> compiled_entry_erases_in_background(std::string_view entry)
{
    if (entry.size() < header_size) {
        return std::nullopt;
    }
    const unsigned magic = short_at(entry, 0);
    if (magic != legacy_magic && magic != wide_numbers_magic) {
        return std::nullopt;
    }
    const std::size_t names_size = short_at(entry, 2);
    const std::size_t bool_count = short_at(entry, 4);
    // Counts above 0x7FFF are negative in the format: no entry.
    if (names_size > 0x7FFF || bool_count > 0x7FFF || header_size + names_size + bool_count > entry.size()) {
        return std::nullopt;
    }
    if (bool_count <= bce_index) {
        return false;
    }
    return entry[header_size + names_size + bce_index] == 1;
}

std::optional<bool> terminfo_erases_in_background(std::string_view term, const environment& env)
{
    for (const std::string& path : entry_paths(term, env)) {
        if (const auto entry = file_text(path)) {
            if (const auto bce = compiled_entry_erases_in_background(*entry)) {
                return bce;
            }
        }
    }
    return std::nullopt;
}

bool library_may_read_entry(std::string_view term, const environment& env)
{
    for (const std::string& path : entry_paths(term, env)) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) {
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            return false;
        }
        if (const auto entry = file_text(path); entry && compiled_entry_erases_in_background(*entry)) {
            return true;
        }
    }
    return false;
}

std::optional<entry_capabilities> terminfo_capabilities(std::string_view term, const environment& env)
{
    if (!library_may_read_entry(term, env)) {
        return std::nullopt;
    }
    // With an error pointer the library writes nothing and ends nothing;
    // it reads the entry alone and leaves the terminal as it is.
    int error = 0;
    const std::string name(term);
    if (::setupterm(name.c_str(), STDOUT_FILENO, &error) != OK) {
        return std::nullopt;
    }
    const auto has = [](const char* cap) {
        const char* value = ::tigetstr(cap);
        return value != nullptr && value != reinterpret_cast<char*>(-1);
    };
    entry_capabilities found;
    found.erases_in_background = ::tigetflag("bce") > 0;
    found.scrolls_by_count = has("indn") && has("rin");
    found.inserts_rows = has("il") && has("dl");
    found.has_alternate_screen = has("smcup");
    found.hides_cursor = has("civis") && has("cnorm");
    found.has_colours = ::tigetnum("colors") >= 8;
    ::del_curterm(cur_term);
    return found;
}

bool erases_in_background(const environment& env) { return erases_in_background(env, std::nullopt); }

bool erases_in_background(const environment& env, const std::optional<entry_capabilities>& entry)
{
    const auto forced = env("SELTRACE_BCE");
    if (is_flag(forced, "0") || is_flag(forced, "1")) {
        return *forced == "1";
    }
    // GNU screen keeps no background-colour erase unless told to, whatever
    // its entry says; tmux always erases in the background.
    if (const auto sty = env("STY"); sty && !sty->empty()) {
        return false;
    }
    if (const auto tmux = env("TMUX"); tmux && !tmux->empty()) {
        return true;
    }
    if (entry) {
        return entry->erases_in_background;
    }
    if (const auto term = env("TERM")) {
        if (const auto bce = terminfo_erases_in_background(*term, env)) {
            return *bce;
        }
    }
    // Nothing known of the terminal: as terminals mostly do.
    return true;
}

namespace {

// Terminals that scroll a region by a count, keep an alternate screen and
// hide the cursor, known by the names they give TERM.
bool known_modern_terminal(std::string_view term)
{
    static constexpr std::array<std::string_view, 8> families = {"xterm", "tmux", "rxvt-unicode", "alacritty",
                                                                 "kitty", "foot", "wezterm",      "vte"};
    return std::any_of(families.begin(), families.end(), [&](std::string_view f) { return term.starts_with(f); });
}

}  // namespace

void take_capabilities(terminal_kind& kind, const environment& env, const std::optional<entry_capabilities>& entry)
{
    const auto set = [&](const char* name) {
        const auto value = env(name);
        return value && !value->empty();
    };
    const std::string term = env("TERM").value_or("");
    if (set("TMUX") && !set("STY")) {
        // tmux keeps each of them whatever TERM says.
        kind.scrolls_by_count = kind.inserts_rows = kind.has_alternate_screen = kind.keeps_window = kind.hides_cursor =
            kind.has_colours = true;
        return;
    }
    if (entry) {
        kind.scrolls_by_count = entry->scrolls_by_count;
        kind.inserts_rows = entry->inserts_rows;
        kind.has_alternate_screen = entry->has_alternate_screen;
        kind.hides_cursor = entry->hides_cursor;
        kind.keeps_window = entry->has_alternate_screen;
        kind.has_colours = entry->has_colours;
    } else {
        const bool modern = known_modern_terminal(term);
        kind.scrolls_by_count = modern;
        kind.inserts_rows = true;
        // Sent all the same: a terminal without it takes it for nothing.
        kind.has_alternate_screen = true;
        kind.keeps_window = modern;
        kind.hides_cursor = true;
        kind.has_colours = true;
    }
    // GNU screen shows the alternate screen only when told to.
    if (set("STY") || term.starts_with("screen")) {
        kind.keeps_window = false;
    }
}

std::string codeset_in_locale_name(const environment& env)
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const auto value = env(name);
        if (!value || value->empty()) {
            continue;
        }
        // language_territory.codeset@modifier
        const std::size_t dot = value->find('.');
        if (dot == std::string::npos) {
            return {};
        }
        return value->substr(dot + 1, value->find('@', dot) - dot - 1);
    }
    return {};
}

charset chosen_charset(const environment& env, std::string_view locale_codeset)
{
    if (const auto forced = env("SELTRACE_CHARSET")) {
        if (const auto set = charset_named(*forced)) {
            return *set;
        }
    }
    return charset_of_codeset(locale_codeset);
}

namespace {

std::optional<std::string> process_environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

charset probe_charset()
{
    const environment env = process_environment;
    // The codeset of the user's locale, read and put back: the layer's own
    // rules do not depend on the locale.
    const char* was = std::setlocale(LC_CTYPE, nullptr);
    const std::string before = was != nullptr ? was : "C";
    std::string codeset;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        codeset = nl_langinfo(CODESET);
    } else {
        // A locale that is named but not installed (often so over ssh):
        // the terminal still shows the codeset its name gives.
        codeset = codeset_in_locale_name(env);
    }
    std::setlocale(LC_CTYPE, before.c_str());
    return chosen_charset(env, codeset);
}

terminal_kind probe_terminal()
{
    const environment env = process_environment;
    const auto term = env("TERM");
    const auto entry = term ? terminfo_capabilities(*term, env) : std::nullopt;
    terminal_kind kind{erases_in_background(env, entry), probe_charset()};
    take_capabilities(kind, env, entry);
    return kind;
}

}  // namespace stream
