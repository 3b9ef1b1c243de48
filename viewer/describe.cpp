/*
 * Turns the mark of one step into two texts, one to show and one to speak, by a switch on the
 * mark's kind. Indices come from the mark or the array state, values from that state and wording
 * from the text table, so the state passed in must be the one that belongs to the step.
 */
#include "viewer/describe.h"

namespace viewer {

// Indices count from 1: with 5 values, e = 5 gets its value while 0 and 6 give the bare name. The
// test for e >= 1 is what keeps 0 out, since 0 would pass the size test.
std::string cell_text(const array_state& a, std::int32_t e)
{
    std::string text = "D[" + std::to_string(e) + "]";
    if (e >= 1 && static_cast<std::size_t>(e) <= a.values.size()) {
        text += " = " + std::to_string(a.D(e));
    }
    return text;
}

std::string comparison_text(const array_state& a, selection::comparison op)
{
    return cell_text(a, a.k) + " " + std::string(selection::symbol(op)) + " " + cell_text(a, a.compared_imax);
}

std::string_view true_or_false(bool outcome) { return outcome ? "TRUE" : "FALSE"; }

namespace {

std::string all_values(const array_state& a)
{
    std::string text;
    for (std::size_t e = 0; e < a.values.size(); ++e) {
        text += (e == 0 ? "" : ", ") + std::to_string(a.values[e]);
    }
    return text;
}

}  // namespace

step_words describe(const session& s, std::size_t step, const array_state& a, const step_texts& w)
{
    const console::step_mark& m = s.steps[step].mark;
    const std::string i = std::to_string(m.i);
    switch (m.kind) {
    case console::step_kind::pass_start: {
        const std::string shown = "imax = i = " + i;
        return {shown, std::string(w.said_pass_start) + i + std::string(w.said_pass_start_tail) + shown};
    }
    case console::step_kind::comparison: {
        const std::string values = comparison_text(a, s.code.op);
        const std::string_view outcome = true_or_false(m.outcome);
        // A true outcome names the index the mark carries, a false one the index the comparison
        // was made with.
        const std::string then = m.outcome ? std::string(w.imax_becomes) + std::to_string(m.imax)
                                           : std::string(w.imax_stays) + std::to_string(a.compared_imax);
        return {values + " ?  " + std::string(outcome),
                std::string(w.said_comparison) + values + ", " + std::string(outcome) + "; " + then};
    }
    case console::step_kind::swap: {
        // Named as they stood before the exchange the step shows done.
        const array_state before = before_swap(a);
        const std::string shown = m.i == m.imax ? cell_text(before, m.i) + std::string(w.stays)
                                                : std::string(w.swap) + cell_text(before, m.i) +
                                                      std::string(w.swap_and) + cell_text(before, m.imax);
        // With i equal to imax no cells change places, so one cell is named, followed by w.stays.
        const std::string said =
            m.i == m.imax ? shown : cell_text(before, m.i) + std::string(w.swap_and) + cell_text(before, m.imax);
        return {shown, std::string(w.said_swap) + said};
    }
    case console::step_kind::pass_end: {
        const std::string shown = cell_text(a, m.i) + std::string(w.in_place);
        return {shown, std::string(w.said_pass_end) + i + ": " + shown};
    }
    case console::step_kind::result: return {"", std::string(w.said_result) + all_values(a)};
    }
    // Reached for a kind outside the cases above; both texts are then empty.
    return {};
}

}  // namespace viewer
