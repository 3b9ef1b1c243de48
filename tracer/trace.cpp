/*
 * Sorts D by selection while printing each stage of the work. Both entry points share trace(),
 * which writes the header and runs the outer loop; pass() then finds the cell to select, draws the
 * table, swaps, and draws it again. The loop variables and imax live in the run, so the helpers
 * read the current position from there. A step is marked before its lines are written, with the
 * values it ends on.
 */
#include "tracer/trace.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/console.h"
#include "selection/variant.h"
#include "texts/language.h"
#include "tracer/connector.h"
#include "tracer/run.h"
#include "tracer/statement.h"
#include "tracer/table.h"

namespace tracer {
namespace {

using namespace console;

using selection::direction;
using selection::variant;

// Gives a reference, so swap() can write through it. The index is not checked: e has to stay
// within 1 to n.
std::int32_t& D(run& run, std::int32_t e) { return run.D[static_cast<std::size_t>(e)]; }

// n - 1 for the forward header, which for the lowest count does not fit
// 32 bits: shown as the true value, -2147483649.
void write_count_less_one(const run& run)
{
    // Widened before the subtraction, since taking 1 from the lowest 32-bit value would overflow.
    const std::int64_t value = static_cast<std::int64_t>(run.n) - 1;
    // A 64-bit number takes at most 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> digits{};
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    write_text(std::string_view(digits.data(), static_cast<std::size_t>(res.ptr - digits.data())));
}

void header(const run& run, direction loop)
{
    if (loop == direction::backward) {
        write_text(run.words().backward_header);
        write_int(run.n);
        write_text(run.words().backward_header_tail);
    } else {
        write_text(run.words().forward_header);
        write_count_less_one(run);
    }
    end_line();
    blank_line();
}

void inner_loop_lines(const run& run, direction loop)
{
    // The first k is the neighbour of i on the unsorted side: for i = 5, 4 going backward and 6
    // going forward.
    const std::int32_t first_k = selection::inner_range(loop, run.i, run.n).first;
    if (loop == direction::backward) {
        write_text(run.words().backward_inner);
        write_int(first_k);
        write_text(run.words().backward_inner_tail);
    } else {
        write_text(run.words().forward_inner);
        write_int(first_k);
        write_text(run.words().forward_inner_to);
        write_int(run.n);
    }
    end_line();

    write_text(run.words().check_head);
    write_int(first_k);
    if (loop == direction::backward) {
        write_text(run.words().backward_check_tail);
    } else {
        write_text(run.words().forward_check_to);
        write_int(run.n);
        write_text(run.words().forward_check_tail);
    }
    write_text(run.tanda);
    write_text(run.words().check_tail);
    end_line();

    write_text(run.words().if_true);
    end_line();
}

void comparison_line(run& run, const variant& v)
{
    // The outcome is taken before imax moves; afterwards D[k] would be compared with itself.
    const bool outcome = selection::holds(v.op, D(run, run.k), D(run, run.imax));
    if (outcome) {
        run.imax = run.k;
    }
    // The mark carries the new imax. states_of() gets the old one from the step before.
    mark_step({step_kind::comparison, run.i, run.k, run.imax, outcome});
    write_text(run.words().comparison_head);
    write_int(run.k);
    // A blank after a one-digit k keeps the arrows in one column when k reaches 10.
    if (run.k < 10) {
        write_text(" ");
    }
    write_text(run.words().comparison_arrow);
    write_text(outcome ? run.words().comparison_true : run.words().comparison_false);
    write_text(run.words().comparison_imax);
    write_int(run.imax);
    end_line();
}

void swap(run& run)
{
    run.temp = D(run, run.i);
    D(run, run.i) = D(run, run.imax);
    D(run, run.imax) = run.temp;
}

void pass(run& run, direction loop, const variant& v)
{
    // With 3, 1, 2, a backward loop and > as the operator, i = 3 starts with imax = 3. k = 2 fails
    // (1 > 2), k = 1 holds (3 > 2) and makes imax 1, and the swap leaves 2, 1, 3.
    run.imax = run.i;
    mark_step({step_kind::pass_start, run.i, 0, run.imax, false});
    write_text(run.words().pass_heading);
    write_int(run.i);
    end_line();
    blank_line();

    write_text(run.words().imax_start);
    write_int(run.i);
    write_text(run.words().imax_start_tail);
    end_line();
    blank_line();

    inner_loop_lines(run, loop);
    const selection::index_range ks = selection::inner_range(loop, run.i, run.n);
    for (run.k = ks.first; ks.within(run.k); run.k += ks.step) {
        comparison_line(run, v);
    }
    blank_line();

    mark_step({step_kind::swap, run.i, 0, run.imax, false});
    // Fitted once a pass, so both tables and the connector between them share one layout.
    fit_tables(run);
    draw_border(run);
    draw_marked_values(run, run.imax, run.i, v.side);
    draw_border(run);
    // Has to come between the two tables: the first marks the chosen value at imax, the second
    // marks it at i, where it has moved. With i equal to imax it changes nothing.
    swap(run);
    draw_connector(run, run.i, run.imax);
    draw_border(run);
    draw_marked_values(run, run.i, run.i, v.side);
    draw_border(run);
    draw_indices(run, trace_label);
    blank_line();

    mark_step({step_kind::pass_end, run.i, 0, run.imax, false});
    write_text(run.words().pass_end);
    write_int(run.i);
    end_line();
    blank_line();
}

// Both loop directions on one skeleton; the chosen variant gives the
// comparison and the sorted side.
void trace(run& run, direction loop)
{
    header(run, loop);
    // Fewer than two items still get the header but no pass, and run.variant is not dereferenced.
    if (run.n < 2) {
        return;
    }
    const selection::index_range is = selection::outer_range(loop, run.n);
    for (run.i = is.first; is.within(run.i); run.i += is.step) {
        pass(run, loop, *run.variant);
    }
}

}  // namespace

void trace_backward(run& run) { trace(run, direction::backward); }

void trace_forward(run& run) { trace(run, direction::forward); }

}  // namespace tracer
