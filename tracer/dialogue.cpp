#include "tracer/dialogue.h"

#include <string_view>

#include "console/console.h"
#include "tracer/statement.h"
#include "tracer/state.h"
#include "tracer/table.h"
#include "tracer/trace.h"

namespace tracer {
namespace {

using namespace console;

void plain_table()
{
    draw_border();
    draw_values();
    draw_border();
    draw_indices(main_label);
}

void fill_data()
{
    for (std::int32_t e = 1; e <= state.n; ++e) {
        state.D[static_cast<std::size_t>(e)] = random_below(99);
    }
}

void menu()
{
    line(" Menu Selection Sorting : ");
    line("   1. Maximum-Selection (Ascending)");
    line("   2. Maximum-Selection (Descending)");
    line("   3. Manimum-Selection (Ascending)");
    line("   4. Manimum-Selection (Descending)");
}

void rule_line()
{
    write_char(' ');
    end_statement();
    for (int e = 0; e < 78; ++e) {
        write_char('=');
        end_statement();
    }
    blank_line();
}

// A choice of 0 or below runs the forward variant with '<', which sorts
// ascending, so its heading names that: as for choice 3.
void result_heading()
{
    const bool maximum = state.pilih == 1 || state.pilih == 2;
    const bool ascending = state.pilih == 1 || state.pilih == 3 || state.pilih < 1;
    text(" Hasil Pengurutan dengan ");
    text(maximum ? "MAXI" : "MINI");
    text("MUM-SELECTION (");
    text(ascending ? "Ascending" : "Descending");
    text("):");
    blank_line();
}

}  // namespace

__attribute__((noinline)) void run_dialogue()
{
    set_text_background(7);
    set_text_color(0);
    clear_screen();
    blank_line();
    blank_line();
    blank_line();

    text(" Jumlah data : ");
    // The input checks stand here in the dialogue itself, so that a failure
    // report names the line of the entry.
    state.n = read_int();
    skip_line();
    check_io();
    if (state.n > max_items) {
        state.n = max_items;
    }
    fill_data();
    blank_line();
    plain_table();
    blank_line();

    menu();
    text(" Pilih : ");
    state.pilih = read_int();
    skip_line();
    check_io();
    if (state.pilih > 4) {
        state.pilih = 4;
    }
    state.tanda = state.pilih == 1 || state.pilih == 2 ? '>' : '<';
    blank_line();
    rule_line();
    blank_line();
    line(" Tracing : ");
    blank_line();

    if (state.pilih == 1 || state.pilih == 4) {
        trace_backward();
    } else {
        trace_forward();
    }
    blank_line();

    result_heading();
    blank_line();
    plain_table();

    skip_line();
    check_io();
}

}  // namespace tracer
