/*
 * Holds two parallel tables of texts, Indonesian and English, and finds one by its code. The
 * initialisers are positional, so the order of the entries decides which member each text fills.
 * Numbers are left out: the trace writes them between two pieces, which is why many begin or end
 * with a blank.
 */
#include "tracer/language.h"

namespace tracer {

// An entry added, dropped or moved shifts the texts after it, and as nearly all are string views
// the types give little warning. Change both tables together.
const language indonesian{
    "id",
    " Jumlah data : ",
    " Menu Selection Sorting : ",
    {"   1. Maximum-Selection (Ascending)", "   2. Maximum-Selection (Descending)",
     "   3. Manimum-Selection (Ascending)", "   4. Manimum-Selection (Descending)"},
    " Pilih : ",
    " Tracing : ",
    " Hasil Pengurutan dengan ",
    "Ascending",
    "Descending",
    " indeks =",
    " Perulangan : \"for i:=n downto 2\" ==> Untuk i = ",
    " turun sampai i = 2",
    " :: Perulangan : \"for k:=i-1 downto 1\" ==> Untuk k = ",
    " turun sampai i = 1",
    " turun sampai k=1 --> D[k] ",
    " Perulangan : \"for i:=1 to n-1\" ==> Untuk i = 1 sampai i = ",
    " :: Perulangan : \"for k:=i+1 to n\" ==> Untuk k = ",
    " sampai i = ",
    " sampai k=",
    " --> D[k] ",
    " :: Periksa : Untuk k=",
    " D[imax] ?",
    "    ==> { Bila True : imax = k }",
    " == Perulangan ke i = ",
    " :: imax = i ==> imax = ",
    " { inisialisasi imax }",
    " == Akhir Perulangan ke i = ",
    "Data",
    "hitam, berbingkai: sel yang dipilih (imax), ditukar dengan D[i]",
    "merah, bergaris bawah: bagian yang sudah terurut",
    "Jejak yang sama lagi",
};

// The index label is nine characters in both tables, so its '=' stands under the one of "      D
// =": "index" is a letter shorter than "indeks" and gets a second blank in front.
const language english{
    "en",
    " Number of items : ",
    " Selection Sort Menu : ",
    {"   1. Maximum-Selection (Ascending)", "   2. Maximum-Selection (Descending)",
     "   3. Minimum-Selection (Ascending)", "   4. Minimum-Selection (Descending)"},
    " Choice : ",
    " Tracing : ",
    " Sorted with ",
    "Ascending",
    "Descending",
    "  index =",
    " Loop : \"for i:=n downto 2\" ==> For i = ",
    " down to i = 2",
    " :: Loop : \"for k:=i-1 downto 1\" ==> For k = ",
    " down to k = 1",
    " down to k=1 --> D[k] ",
    " Loop : \"for i:=1 to n-1\" ==> For i = 1 to i = ",
    " :: Loop : \"for k:=i+1 to n\" ==> For k = ",
    " to k = ",
    " to k=",
    " --> D[k] ",
    " :: Check : For k=",
    " D[imax] ?",
    "    ==> { If True : imax = k }",
    " == Pass i = ",
    " :: imax = i ==> imax = ",
    " { initialise imax }",
    " == End of pass i = ",
    "Data",
    "black, framed: the selected cell (imax), swapped with D[i]",
    "red, underlined: the part already sorted",
    "The same trace again",
};

// The match is exact: "en" passes over the first table and gives &english, "EN" gives nullptr, so
// test the result before use.
const language* find_language(std::string_view code)
{
    for (const language* l : {&indonesian, &english}) {
        if (l->code == code) {
            return l;
        }
    }
    return nullptr;
}

}  // namespace tracer
