#include "tracer/trace.h"

#include <array>
#include <charconv>
#include <string_view>

#include "console/console.h"
#include "tracer/connector.h"
#include "tracer/settings.h"
#include "tracer/state.h"
#include "tracer/statement.h"
#include "tracer/table.h"

namespace tracer {
namespace {

using namespace console;

// What tells the two variants apart; the skeleton of a pass is shared.
struct variant {
    bool backward;
    char op;
    sorted_side side;
};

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

void header(const variant& v)
{
    if (v.backward) {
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

void inner_loop_lines(const variant& v)
{
    const std::int32_t first_k = v.backward ? state.i - 1 : state.i + 1;
    if (v.backward) {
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
    if (v.backward) {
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

// Strict: equal values never hold, so among equal extremes the one
// nearest to i stays selected.
bool holds(const variant& v, std::int32_t left, std::int32_t right)
{
    return v.op == '>' ? left > right : left < right;
}

void comparison_line(const variant& v)
{
    const bool outcome = holds(v, D(state.k), D(state.imax));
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

void pass(const variant& v)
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

    inner_loop_lines(v);
    if (v.backward) {
        for (state.k = state.i - 1; state.k >= 1; --state.k) {
            comparison_line(v);
        }
    } else {
        for (state.k = state.i + 1; state.k <= state.n; ++state.k) {
            comparison_line(v);
        }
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

}  // namespace

bool runs_backward() { return state.pilih == 1 || state.pilih == 4; }

void trace_backward()
{
    const variant v{true, state.pilih == 1 ? '>' : '<', sorted_side::right};
    header(v);
    if (state.n < 2) {
        return;
    }
    for (state.i = state.n; state.i >= 2; --state.i) {
        pass(v);
    }
}

void trace_forward()
{
    const variant v{false, state.pilih == 2 ? '>' : '<', sorted_side::left};
    header(v);
    if (state.n < 2) {
        return;
    }
    // With n at least 2 and at most 12, n - 1 cannot wrap.
    for (state.i = 1; state.i <= state.n - 1; ++state.i) {
        pass(v);
    }
}

}  // namespace tracer
