/*
 * Defines the two word sets as constants that other sources reach through the header's extern
 * declarations. The values are matched to fields by position alone and share one type, so a word
 * added or dropped midway shifts the later ones without a compile error.
 */
#include "classroom/summary_words.h"

namespace classroom {

const summary_words indonesian_summary{
    "id",
    "Ringkasan kelas",
    "catatan",
    "peserta",
    "Peserta",
    "nama",
    "latihan",
    "terakhir",
    "terbaik",
    "waktu",
    "Kekeliruan",
    "kekeliruan",
    "kali",
    "contoh",
    "jawabnya",
    "yang benar",
    "Tidak ada kekeliruan yang dikenal.",
    "Jawaban benar per jenis pertanyaan",
    "jenis",
    "benar",
    "dijawab",
    "perbandingan",
    "tukar",
};

const summary_words english_summary{
    "en",    "Class summary", "records",  "learners",   "Learners",       "name",
    "runs",  "last",          "best",     "time",       "Slips",          "slip",
    "times", "example",       "said",     "answer",     "No known slip.", "Right answers by kind of question",
    "kind",  "right",         "answered", "comparison", "swap",
};

}  // namespace classroom
