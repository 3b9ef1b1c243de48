#include "tracer/dialogue.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "selection/variant.h"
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
    for (const selection::variant& v : selection::variants) {
        line(selection::menu_item(v, words()));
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

// A choice of 0 or below runs as choice 3, which sorts ascending, so its
// heading names that too.
void result_heading(const selection::variant& v)
{
    text(words().result_heading);
    text(selection::extreme_word(v, words()));
    text(words().result_middle);
    text(selection::order_word(v, words()));
    text(words().result_tail);
    blank_line();
}

}  // namespace

std::string variant_name()
{
    const selection::variant& v = *state.variant;
    return std::string(selection::extreme_word(v, words())) + std::string(words().result_middle) +
           std::string(selection::order_word(v, words())) + ")";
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
    if (state.pilih > selection::last_choice) {
        state.pilih = selection::last_choice;
    }
    state.variant = &selection::variant_of(state.pilih);
    state.tanda = selection::symbol(state.variant->op);
    blank_line();
    rule_line();
    blank_line();
    line(words().tracing_heading);
    blank_line();

    if (state.variant->loop == selection::direction::backward) {
        trace_backward();
    } else {
        trace_forward();
    }
    blank_line();

    mark_step({step_kind::result, state.i, state.k, state.imax, false});
    result_heading(*state.variant);
    blank_line();
    plain_table();

    skip_line();
    check_io();
}

}  // namespace tracer
