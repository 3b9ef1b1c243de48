#include "tracer/dialogue.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "tracer/data.h"
#include "tracer/settings.h"
#include "tracer/state.h"
#include "tracer/statement.h"
#include "tracer/table.h"
#include "tracer/trace.h"

namespace tracer {
namespace {

using namespace console;

const texts::language& words() { return *settings.words; }

void plain_table()
{
    fit_tables();
    draw_border();
    draw_values();
    draw_border();
    draw_indices(words().index_label);
}

void menu()
{
    line(words().menu_title);
    for (const std::string_view item : words().menu_items) {
        line(item);
    }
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
struct variant_words {
    std::string_view extreme;
    std::string_view order;
};

variant_words words_of_choice()
{
    const bool maximum = state.pilih == 1 || state.pilih == 2;
    const bool ascending = state.pilih == 1 || state.pilih == 3 || state.pilih < 1;
    return {maximum ? words().result_maximum : words().result_minimum,
            ascending ? words().ascending : words().descending};
}

void result_heading()
{
    const variant_words v = words_of_choice();
    text(words().result_heading);
    text(v.extreme);
    text(words().result_middle);
    text(v.order);
    text(words().result_tail);
    blank_line();
}

}  // namespace

std::string variant_name()
{
    const variant_words v = words_of_choice();
    return std::string(v.extreme) + std::string(words().result_middle) + std::string(v.order) + ")";
}

__attribute__((noinline)) void run_dialogue()
{
    set_text_background(7);
    set_text_color(0);
    clear_screen();
    blank_line();
    blank_line();
    blank_line();

    text(words().count_prompt);
    // The input checks stand here in the dialogue itself, so that a failure
    // report names the line of the entry.
    state.n = read_int();
    skip_line();
    check_io();
    if (state.n > max_items) {
        state.n = max_items;
    }
    fill_data(settings.data);
    blank_line();
    plain_table();
    blank_line();

    menu();
    text(words().choice_prompt);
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
    line(words().tracing_heading);
    blank_line();

    if (runs_backward()) {
        trace_backward();
    } else {
        trace_forward();
    }
    blank_line();

    mark_step({step_kind::result, state.i, state.k, state.imax, false});
    result_heading();
    blank_line();
    plain_table();

    skip_line();
    check_io();
}

}  // namespace tracer
