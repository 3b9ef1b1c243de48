// The forms a document is written in: a run's as text, ANSI text or HTML,
// the class summary's as text, HTML or CSV.
#pragma once

namespace documents {

enum class output_format { text, ansi, html, csv };

}  // namespace documents
