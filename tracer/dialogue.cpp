/*
 * Runs one session on the console: asks for the count, shows the data, asks for the choice, traces
 * the sort in that variant's loop direction and shows the result. The run object carries the state
 * between these steps, so their order matters: the count is settled before the data are filled,
 * and the variant before the trace and the result heading read it.
 */
#include "tracer/dialogue.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "selection/colours.h"
#include "selection/variant.h"
#include "selection/variant_words.h"
#include "tracer/data.h"
#include "tracer/run.h"
#include "tracer/statement.h"
#include "tracer/table.h"
#include "tracer/trace.h"

namespace tracer {
namespace {

using namespace console;

void plain_table(run& run)
{
    fit_tables(run);
    draw_border(run);
    draw_values(run);
    draw_border(run);
    draw_indices(run, run.words().index_label);
}

void menu(const run& run)
{
    line(run.words().menu_title);
    for (const selection::variant& v : selection::variants) {
        line(selection::menu_item(v, run.words()));
    }
}

void rule_line()
{
    // One blank and 78 signs take 79 columns, which keeps the rule within an 80-column row.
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
void result_heading(const run& run, const selection::variant& v)
{
    text(run.words().result_heading);
    text(selection::extreme_word(v, run.words()));
    text(run.words().result_middle);
    text(selection::order_word(v, run.words()));
    text(run.words().result_tail);
    blank_line();
}

}  // namespace

// Joins the same words as the result heading, but without its head and with a plain ")" in place
// of result_tail.
std::string variant_name(const run& run)
{
    const selection::variant& v = *run.variant;
    return std::string(selection::extreme_word(v, run.words())) + std::string(run.words().result_middle) +
           std::string(selection::order_word(v, run.words())) + ")";
}

__attribute__((noinline)) void run_dialogue(run& run)
{
    set_text_background(selection::colour::background(selection::colour::normal));
    set_text_color(selection::colour::foreground(selection::colour::normal));
    clear_screen();
    blank_line();
    blank_line();
    blank_line();

    text(run.words().count_prompt);
    // The input checks stand here in the dialogue itself, so that a failure
    // report names the line of the entry.
    run.n = read_int();
    skip_line();
    check_io();
    // Only the upper end is clamped, and before fill_data writes D[1..n]. A count of 0 or below
    // passes through and gives no data.
    if (run.n > max_items) {
        run.n = max_items;
    }
    fill_data(run);
    blank_line();
    plain_table(run);
    blank_line();

    menu(run);
    text(run.words().choice_prompt);
    run.pilih = read_int();
    skip_line();
    check_io();
    if (run.pilih > selection::last_choice) {
        run.pilih = selection::last_choice;
    }
    // The run keeps the address, so variant_of has to return a reference to an object that
    // outlives the run.
    run.variant = &selection::variant_of(run.pilih);
    run.tanda = selection::symbol(run.variant->op);
    blank_line();
    rule_line();
    blank_line();
    line(run.words().tracing_heading);
    blank_line();

    if (run.variant->loop == selection::direction::backward) {
        trace_backward(run);
    } else {
        trace_forward(run);
    }
    blank_line();

    // Takes i, k and imax as they stand in the run after the trace, so nothing between the two may
    // change them.
    mark_step({step_kind::result, run.i, run.k, run.imax, false});
    result_heading(run, *run.variant);
    blank_line();
    plain_table(run);

    skip_line();
    check_io();
}

}  // namespace tracer
