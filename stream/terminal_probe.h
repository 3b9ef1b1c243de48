// What kind of terminal the window is drawn on, found at start-up:
//   - whether it erases in the current background: SELTRACE_BCE=0 or 1
//     says so; else GNU screen (STY set) does not and tmux (TMUX set) does;
//     else the bce flag of $TERM's terminfo entry; a terminal with no entry
//     (or no TERM) is taken to erase in the background;
//   - how it scrolls a region, whether it has an alternate screen that
//     gives the window back and whether it hides the cursor: from the
//     capabilities of $TERM's terminfo entry, read through the terminfo
//     library; tmux has all of them; GNU screen (STY set, or a TERM of
//     screen*) may not give the window back; a terminal with no entry has
//     them all when its name is that of a known modern one, and otherwise
//     scrolls as a VT102 does and gets its window drawn again;
//   - whether it has colours: the colors number of its entry (8 at least);
//     tmux has them, and so does a terminal with no entry;
//   - its character set: SELTRACE_CHARSET (utf-8, latin-1, latin-9, ascii);
//     else the codeset of the locale (LC_ALL, LC_CTYPE, LANG; the one its
//     name gives when the system lacks it), where any set but UTF-8,
//     Latin-1 and Latin-9 is taken as ASCII.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "stream/terminal_encoder.h"

namespace stream {

// A variable of the environment, or nothing when it is not set.
using environment = std::function<std::optional<std::string>(const char* name)>;

// The bce flag of an entry in the compiled terminfo format (the legacy one
// and the one with 32-bit numbers); nothing when the bytes are no such entry.
std::optional<bool> compiled_entry_erases_in_background(std::string_view entry);

// The bce flag of the terminal's entry, looked up where the terminfo
// library looks: $TERMINFO, $HOME/.terminfo, $TERMINFO_DIRS, then
// /etc/terminfo, /lib/terminfo, /usr/share/terminfo; nothing when no entry
// is found.
std::optional<bool> terminfo_erases_in_background(std::string_view term, const environment& env);

// What a terminfo entry says of the terminal, as far as the window's
// bytes go.
struct entry_capabilities {
    bool erases_in_background = false;  // bce
    bool scrolls_by_count = false;      // indn and rin
    bool inserts_rows = false;          // il and dl
    bool has_alternate_screen = false;  // smcup
    bool hides_cursor = false;          // civis and cnorm
    bool has_colours = false;           // colors, 8 at least

    friend bool operator==(const entry_capabilities&, const entry_capabilities&) = default;
};

// Whether the terminfo library may read the terminal's entry: the first
// file found where it looks (as above) is a regular file holding a
// compiled entry. The library opens what it finds and waits on a FIFO;
// only our own lookup, which opens without blocking, may go first.
bool library_may_read_entry(std::string_view term, const environment& env);

// The entry's capabilities through the terminfo library; nothing when it
// has no entry for the name, or may not read it.
std::optional<entry_capabilities> terminfo_capabilities(std::string_view term, const environment& env);

// The entry's bce as the library read it; without one, from our own lookup.
bool erases_in_background(const environment& env, const std::optional<entry_capabilities>& entry);
bool erases_in_background(const environment& env);
// The terminal's scroll, alternate screen and cursor, into kind.
void take_capabilities(terminal_kind& kind, const environment& env, const std::optional<entry_capabilities>& entry);
// The codeset part of the locale's name (LC_ALL, LC_CTYPE, LANG: the first
// one set), for a locale the system does not have; empty when none is named.
std::string codeset_in_locale_name(const environment& env);
charset chosen_charset(const environment& env, std::string_view locale_codeset);

// The set this process's terminal shows text in, from its environment and
// its locale.
charset probe_charset();

// The kind of the terminal this process runs on, from its environment and
// its locale.
terminal_kind probe_terminal();

}  // namespace stream
