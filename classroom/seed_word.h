// A learner's word (a name or a number of the class list) as the seed of
// random data: the same word gives the same values on every platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace classroom {

// A word as it is hashed, so that "Ani", " ani " and "ANI" give one set of
// data: blanks (spaces and tabs) before and after it dropped, the letters A
// to Z as a to z. Every other byte stays as it is, so a letter beyond ASCII
// ("Élodie", "Çağrı") keeps its case: "É" and "é" are two words.
std::string folded_seed_word(std::string_view word);
bool same_seed_word(std::string_view a, std::string_view b);

// 64-bit FNV-1a over the folded word's bytes (UTF-8): start from
// 14695981039346656037, then for each byte xor it in and multiply by
// 1099511628211, modulo 2^64.
std::uint64_t seed_of_word(std::string_view word);

// Why a word can't be a seed, or empty when it can: 1 to 64 bytes, none of
// them a control character.
std::string_view seed_word_fault(std::string_view word);

}  // namespace classroom
