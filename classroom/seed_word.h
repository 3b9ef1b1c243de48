// A learner's word (a name or a number of the class list) as the seed of
// random data: the same word gives the same values on every platform.
#pragma once

#include <cstdint>
#include <string_view>

namespace classroom {

// 64-bit FNV-1a over the word's bytes as given (UTF-8, case kept):
// start from 14695981039346656037, then for each byte xor it in and
// multiply by 1099511628211, modulo 2^64.
std::uint64_t seed_of_word(std::string_view word);

// Why a word can't be a seed, or empty when it can: 1 to 64 bytes, none of
// them a control character.
std::string_view seed_word_fault(std::string_view word);

}  // namespace classroom
