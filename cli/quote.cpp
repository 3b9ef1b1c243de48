/*
 * Makes outside text fit to show in a message, or to paste back into a shell, using the plainest
 * of three forms that still holds the word.
 */
#include "cli/quote.h"

#include <algorithm>
#include <cstdint>

#include "stream/spelled_out.h"

namespace cli {

std::string quoted(std::string_view text, stream::charset set) { return stream::spelled_out(text, set); }

std::string shell_word(std::string_view word)
{
    const bool plain = !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789+-.,/:=@%_") == std::string_view::npos;
    if (plain) {
        return std::string(word);
    }
    // Nothing needs spelling out, so single quotes do. A quote inside closes them, stands escaped
    // and opens them again: it's becomes 'it'\''s'. An empty word lands here too, as ''.
    if (quoted(word) == word) {
        std::string out = "'";
        for (const char c : word) {
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return out + "'";
    }
    // Inside $'...' a backslash and a quote are escaped too; neither is
    // ever part of a UTF-8 sequence.
    std::string out = "$'";
    // Quoted piece by piece between backslashes and quotes: a, a quote and a newline give
    // $'a\'\n'.
    for (std::size_t from = 0; from <= word.size();) {
        const std::size_t to = std::min(word.find_first_of("\\'", from), word.size());
        out += quoted(word.substr(from, to - from));
        if (to < word.size()) {
            out += '\\';
            out += word[to];
        }
        from = to + 1;
    }
    return out + "'";
}

}  // namespace cli
