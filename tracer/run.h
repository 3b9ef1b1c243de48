// One run of the dialogue: what it is given before it starts (the language
// of its texts, where its data come from) and the variables the dialogue
// and the trace work on, all zero at start. The command line makes one and
// hands it down; nothing of a run lives anywhere else.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "selection/table_layout.h"
#include "selection/variant.h"
#include "texts/names.h"
#include "tracer/data.h"

namespace tracer {

inline constexpr std::int32_t max_items = 12;

// What a run is given from outside the dialogue, set before it starts.
struct run_settings {
    const texts::language* words = &texts::indonesian;
    data_plan data;
};

struct run {
    run_settings settings;

    // D is indexed 1 to 12 (slot 0 is never used).
    std::array<std::int32_t, max_items + 1> D{};
    std::int32_t n = 0;
    std::int32_t pilih = 0;
    // The row of pilih, set with tanda once the choice is read.
    const selection::variant* variant = nullptr;
    std::string_view tanda;
    std::int32_t i = 0;
    std::int32_t k = 0;
    std::int32_t imax = 0;
    std::int32_t j = 0;
    std::int32_t temp = 0;

    // D[1] to D[n] as they were drawn, before the trace moved any.
    std::vector<std::int32_t> drawn;
    // Characters of a cell's number in every table: 2, or the widest value's.
    int width = 2;
    // The layout of the tables being drawn; the connector follows it.
    selection::table_layout layout;

    const texts::language& words() const { return *settings.words; }
    // D[1] to D[n], none for n of 0 or below: after the trace, sorted.
    std::vector<std::int32_t> values() const;
};

}  // namespace tracer
