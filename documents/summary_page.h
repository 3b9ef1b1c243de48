// The class summary as one HTML page: the summary's tables and a bar chart
// of the slips in SVG, no script, printable on A4.
#pragma once

#include <string>

#include "classroom/summary.h"
#include "texts/names.h"

namespace documents {

std::string summary_page(const classroom::class_summary& s, const texts::language& l);

}  // namespace documents
