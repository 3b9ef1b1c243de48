// What kind of terminal the window is drawn on, found at start-up:
//   - whether it erases in the current background: SELTRACE_BCE=0 or 1
//     says so; else GNU screen (STY set) does not and tmux (TMUX set) does;
//     else the bce flag of $TERM's terminfo entry; a terminal with no entry
//     (or no TERM) is taken to erase in the background;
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

bool erases_in_background(const environment& env);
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
