/*
 * Folds a word, hashes the folded bytes to a 64-bit seed, and names what is wrong with a word that
 * can't be one. Comparing and hashing share the one folding, so words that compare equal give
 * equal seeds.
 */
#include "classroom/seed_word.h"

namespace classroom {

namespace {
constexpr std::uint64_t fnv_offset = 14695981039346656037ULL;
constexpr std::uint64_t fnv_prime = 1099511628211ULL;
constexpr std::size_t longest_word = 64;
}  // namespace

std::string folded_seed_word(std::string_view word)
{
    const std::size_t from = word.find_first_not_of(" \t");
    if (from == std::string_view::npos) {
        return {};
    }
    const std::size_t to = word.find_last_not_of(" \t");
    std::string out(word.substr(from, to + 1 - from));
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

bool same_seed_word(std::string_view a, std::string_view b) { return folded_seed_word(a) == folded_seed_word(b); }

std::uint64_t seed_of_word(std::string_view word)
{
    std::uint64_t h = fnv_offset;
    for (const char c : folded_seed_word(word)) {
        // Through an unsigned byte: where char is signed, a byte past 0x7F would otherwise flip
        // the upper bits too and change the seed.
        h ^= static_cast<std::uint8_t>(c);
        h *= fnv_prime;
    }
    return h;
}

std::string_view seed_word_fault(std::string_view word)
{
    if (word.find_first_not_of(" \t") == std::string_view::npos) {
        return "needs a number or a word";
    }
    if (word.size() > longest_word) {
        return "takes a word of at most 64 bytes";
    }
    for (const char c : word) {
        const auto b = static_cast<std::uint8_t>(c);
        // The word is judged unfolded, so a tab is refused even at its ends.
        if (b < 0x20 || b == 0x7F) {
            return "takes a word without control characters";
        }
    }
    return {};
}

}  // namespace classroom
