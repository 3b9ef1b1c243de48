/*
 * Holds the viewer's words in Indonesian and English and picks a table by language code. The
 * tables are filled by position, so the strings must keep the order of the struct's fields: all
 * are string_views, and two that changed places would still compile.
 */
#include "viewer/texts.h"

namespace viewer {

// Code page 437 bytes: 0x1A is an arrow right, 0x1B an arrow left.
const texts indonesian{
    "id",
    "langkah",
    "perbandingan",
    "tukar",
    "\x1a/n maju  \x1b/p mundur  Home/End awal/akhir  PgUp/PgDn gulir  q/Esc keluar",
    "Spasi jeda  \x1a/n maju  \x1b/p mundur  Home/End  PgUp/PgDn gulir  q keluar",
    "Spasi putar  \x1a/n maju  \x1b/p mundur  Home/End  PgUp/PgDn gulir  q keluar",
    "Perbesar jendela: paling sedikit 40 kolom dan 10 baris",
    "for i:=n downto 2",
    "for i:=1 to n-1",
    "imax = i",
    "for k:=i-1 downto 1",
    "for k:=i+1 to n",
    "jika D[k] ",
    " D[imax] maka imax = k",
    "tukar D[i], D[imax]",
};

// The comparison's head ends in a blank and its tail begins with one, so an operator such as ">"
// goes between them as it is.
const texts english{
    "en",
    "step",
    "comparisons",
    "swaps",
    "\x1a/n next  \x1b/p back  Home/End first/last  PgUp/PgDn scroll  q/Esc leave",
    "Space pause  \x1a/n next  \x1b/p back  Home/End  PgUp/PgDn scroll  q leave",
    "Space play  \x1a/n next  \x1b/p back  Home/End  PgUp/PgDn scroll  q leave",
    "Please make the window larger: 40 columns and 10 rows at least",
    "for i:=n downto 2",
    "for i:=1 to n-1",
    "imax = i",
    "for k:=i-1 downto 1",
    "for k:=i+1 to n",
    "if D[k] ",
    " D[imax] then imax = k",
    "swap D[i], D[imax]",
};

// The match is exact, so "EN" gets the Indonesian table too.
const texts& texts_for(std::string_view language)
{
    return language == english.language ? english : indonesian;
}

}  // namespace viewer
