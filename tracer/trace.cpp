#include "tracer/trace.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/console.h"
#include "selection/variant.h"
#include "tracer/connector.h"
#include "tracer/settings.h"
#include "tracer/state.h"
#include "tracer/statement.h"
#include "tracer/table.h"

namespace tracer {
namespace {

using namespace console;

using selection::direction;
using selection::variant;

std::int32_t& D(std::int32_t e) { return state.D[static_cast<std::size_t>(e)]; }

const texts::language& words() { return *settings.words; }

// n - 1 for the forward header, which for the lowest count does not fit
// 32 bits: shown as the true value, -2147483649.
void write_count_less_one()
{
    const std::int64_t value = static_cast<std::int64_t>(state.n) - 1;
    std::array<char, 24> digits{};
    const auto res = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    write_text(std::string_view(digits.data(), static_cast<std::size_t>(res.ptr - digits.data())));
}

void header(direction loop)
{
    if (loop == direction::backward) {
        write_text(words().backward_header);
        write_int(state.n);
        write_text(words().backward_header_tail);
    } else {
        write_text(words().forward_header);
        write_count_less_one();
    }
    end_line();
    blank_line();
}

void inner_loop_lines(direction loop)
{
    const std::int32_t first_k = selection::inner_range(loop, state.i, state.n).first;
    if (loop == direction::backward) {
        write_text(words().backward_inner);
        write_int(first_k);
        write_text(words().backward_inner_tail);
    } else {
        write_text(words().forward_inner);
        write_int(first_k);
        write_text(words().forward_inner_to);
        write_int(state.n);
    }
    end_line();

    write_text(words().check_head);
    write_int(first_k);
    if (loop == direction::backward) {
        write_text(words().backward_check_tail);
    } else {
        write_text(words().forward_check_to);
        write_int(state.n);
        write_text(words().forward_check_tail);
    }
    write_char(static_cast<std::uint8_t>(state.tanda));
    write_text(words().check_tail);
    end_line();

    write_text(words().if_true);
    end_line();
}

void comparison_line(const variant& v)
{
    const bool outcome = selection::holds(v.op, D(state.k), D(state.imax));
    if (outcome) {
        state.imax = state.k;
    }
    mark_step({step_kind::comparison, state.i, state.k, state.imax, outcome});
    write_text(words().comparison_head);
    write_int(state.k);
    if (state.k < 10) {
        write_text(" ");
    }
    write_text(words().comparison_arrow);
    write_text(outcome ? words().comparison_true : words().comparison_false);
    write_text(words().comparison_imax);
    write_int(state.imax);
    end_line();
}

void swap()
{
    state.temp = D(state.i);
    D(state.i) = D(state.imax);
    D(state.imax) = state.temp;
}

void pass(direction loop, const variant& v)
{
    state.imax = state.i;
    mark_step({step_kind::pass_start, state.i, 0, state.imax, false});
    write_text(words().pass_heading);
    write_int(state.i);
    end_line();
    blank_line();

    write_text(words().imax_start);
    write_int(state.i);
    write_text(words().imax_start_tail);
    end_line();
    blank_line();

    inner_loop_lines(loop);
    const selection::index_range ks = selection::inner_range(loop, state.i, state.n);
    for (state.k = ks.first; ks.within(state.k); state.k += ks.step) {
        comparison_line(v);
    }
    blank_line();

    mark_step({step_kind::swap, state.i, 0, state.imax, false});
    fit_tables();
    draw_border();
    draw_marked_values(state.imax, state.i, v.side);
    draw_border();
    swap();
    draw_connector(state.i, state.imax);
    draw_border();
    draw_marked_values(state.i, state.i, v.side);
    draw_border();
    draw_indices(trace_label);
    blank_line();

    mark_step({step_kind::pass_end, state.i, 0, state.imax, false});
    write_text(words().pass_end);
    write_int(state.i);
    end_line();
    blank_line();
}

// Both loop directions on one skeleton; the chosen variant gives the
// comparison and the sorted side.
void trace(direction loop)
{
    header(loop);
    if (state.n < 2) {
        return;
    }
    const selection::index_range is = selection::outer_range(loop, state.n);
    for (state.i = is.first; is.within(state.i); state.i += is.step) {
        pass(loop, *state.variant);
    }
}

}  // namespace

void trace_backward() { trace(direction::backward); }

void trace_forward() { trace(direction::forward); }

}  // namespace tracer
