/*
 * Holds practice mode's wording as two constant tables and picks one by its language code. The
 * tables are filled by position and their members are all string views, so two strings in the
 * wrong order would still compile and show in each other's place.
 */
#include "quiz/texts.h"

namespace quiz {

// 0x1A an arrow right, 0x1B left, 0x18 up.
const texts indonesian{
    "id",
    "skor",
    "sisa",
    "k = ",
    ": D[k] ",
    " D[imax] ?  t/f",
    "D[",
    "] ditukar dengan D[?] : ",
    "bukan angka",
    "End belum bisa: masih ada pertanyaan",
    "\x1a/n maju  \x1b/p mundur  Home awal  PgUp/PgDn gulir  q/Esc keluar",
    "t TRUE  f FALSE  \x1b/p mundur  PgUp/PgDn gulir  q keluar",
    "angka lalu Enter  Esc hapus  \x18 mundur  PgUp/PgDn gulir",
    "benar",
    "salah",
    "jawabanmu ",
    "yang benar ",
    " Skor latihan : ",
    " benar dari ",
    " yang ditanyakan, dari ",
    " pertanyaan",
};

// A hex escape takes in every hex digit that follows, so each arrow code needs a character such as
// '/' or a blank after it.
const texts english{
    "en",
    "score",
    "left",
    "k = ",
    ": D[k] ",
    " D[imax] ?  t/f",
    "D[",
    "] swaps with D[?] : ",
    "not a number",
    "End not yet: questions remain",
    "\x1a/n next  \x1b/p back  Home first  PgUp/PgDn scroll  q/Esc leave",
    "t TRUE  f FALSE  \x1b/p back  PgUp/PgDn scroll  q leave",
    "a number, then Enter  Esc clear  \x18 back  PgUp/PgDn scroll",
    "right",
    "wrong",
    "you said ",
    "the answer is ",
    " Practice score : ",
    " right out of ",
    " asked, of ",
    " questions",
};

const texts& texts_for(std::string_view language)
{
    // The match is exact: "EN" gets Indonesian too.
    return language == english.language ? english : indonesian;
}

}  // namespace quiz
