#include "viewer/paint.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

namespace viewer {
namespace {

using row = std::vector<console::cell>;

// Row r of a frame; rows are counted as the window counts them, from 0.
const row& at(const frame& f, int r) { return f[static_cast<std::size_t>(r)]; }
row& at(frame& f, int r) { return f[static_cast<std::size_t>(r)]; }

// What a scroll costs against the cells it saves, and what each run of
// cells to write costs for the move to it: a few bytes each, as a terminal
// counts them.
constexpr std::size_t scroll_cost = 16;
constexpr std::size_t move_cost = 6;
// Only the shifts that line up the most rows are weighed.
constexpr std::size_t shifts_weighed = 3;
// Cells that stay and are written again all the same, at most.
constexpr std::size_t gap_filled = 3;

std::size_t cost(const row& want, const row& was)
{
    std::size_t n = 0;
    bool in_run = false;
    for (std::size_t c = 0; c < want.size(); ++c) {
        const bool differs = !(want[c] == was[c]);
        n += differs ? 1 + (in_run ? 0 : move_cost) : 0;
        in_run = differs;
    }
    return n;
}

std::size_t cost_blank(const row& want, std::uint8_t attr) { return cost(want, row(want.size(), {' ', attr})); }

// A row of one cell repeated lines up with every other such row: no shift
// is found by it.
bool uniform(const row& r)
{
    return std::all_of(r.begin(), r.end(), [&](const console::cell& c) { return c == r.front(); });
}

std::size_t hash_of(const row& r)
{
    static_assert(sizeof(console::cell) == 2);
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(r.data()), r.size() * 2));
}

// The cells the region costs after the shift.
std::size_t cost_after(const row_shift& s, const frame& next, const frame& shown)
{
    std::size_t n = scroll_cost;
    for (int r = s.top; r <= s.bottom; ++r) {
        const int from = r + s.by;
        n += from >= s.top && from <= s.bottom ? cost(at(next, r), at(shown, from)) : cost_blank(at(next, r), s.attr);
    }
    return n;
}

// Cell c stays, in a gap of a few cells that stay between two that change,
// all in the colours of the cell before the gap: written again, they cost
// less than a move past them.
bool short_gap(const row& want, const row& was, std::size_t c)
{
    std::size_t start = c;
    while (start > 0 && want[start - 1] == was[start - 1]) {
        if (c - start >= gap_filled) {
            return false;
        }
        --start;
    }
    std::size_t end = c;
    while (end < want.size() && want[end] == was[end]) {
        if (end - start >= gap_filled) {
            return false;
        }
        ++end;
    }
    if (start == 0 || end == want.size()) {
        return false;
    }
    for (std::size_t k = start; k < end; ++k) {
        if (want[k].attr != want[start - 1].attr) {
            return false;
        }
    }
    return true;
}

// A row without its first two cells, where the viewer marks the step shown.
row tail(const row& r) { return row(r.begin() + std::min<std::ptrdiff_t>(2, std::ssize(r)), r.end()); }

// The first phase: the shifts that line up rows of next with rows of
// shown, whole (2) or without their marks (1), the most lined-up first; only
// the few best are kept.
std::vector<std::pair<int, std::size_t>> likely_shifts(const frame& next, const frame& shown)
{
    const int rows = static_cast<int>(next.size());
    std::unordered_multimap<std::size_t, int> shown_rows;
    std::unordered_multimap<std::size_t, int> shown_tails;
    for (int j = 0; j < rows; ++j) {
        if (!uniform(at(shown, j))) {
            shown_rows.emplace(hash_of(at(shown, j)), j);
            shown_tails.emplace(hash_of(tail(at(shown, j))), j);
        }
    }
    std::map<int, std::size_t> lined_up;
    for (int i = 0; i < rows; ++i) {
        if (at(next, i) == at(shown, i) || uniform(at(next, i))) {
            continue;
        }
        const auto [from, to] = shown_rows.equal_range(hash_of(at(next, i)));
        for (auto hit = from; hit != to; ++hit) {
            lined_up[hit->second - i] += at(next, i) == at(shown, hit->second) ? 2U : 0U;
        }
        const row t = tail(at(next, i));
        const auto [tail_from, tail_to] = shown_tails.equal_range(hash_of(t));
        for (auto hit = tail_from; hit != tail_to; ++hit) {
            lined_up[hit->second - i] += t == tail(at(shown, hit->second)) ? 1U : 0U;
        }
    }
    lined_up.erase(0);
    std::vector<std::pair<int, std::size_t>> ranked(lined_up.begin(), lined_up.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    ranked.resize(std::min(ranked.size(), shifts_weighed));
    return ranked;
}

// The second phase: the rows the shift helps most, as one run, top and
// bottom: the greatest sum of what each row saves, each row taking the one
// `by` rows away; nullopt when no row gains.
std::optional<std::pair<int, int>> best_run(const frame& next, const frame& shown, int by)
{
    const int rows = static_cast<int>(next.size());
    long run = 0;
    long best = 0;
    int run_top = 0;
    int top = -1;
    int bottom = -1;
    for (int r = 0; r < rows; ++r) {
        const int from = r + by;
        const std::size_t moved = from >= 0 && from < rows ? cost(at(next, r), at(shown, from))
                                                           : cost_blank(at(next, r), at(next, r).front().attr);
        run += static_cast<long>(cost(at(next, r), at(shown, r))) - static_cast<long>(moved);
        if (run <= 0) {
            run = 0;
            run_top = r + 1;
        } else if (run > best) {
            best = run;
            top = run_top;
            bottom = r;
        }
    }
    if (top < 0) {
        return std::nullopt;
    }
    return std::pair{top, bottom};
}

// The third phase: of the two regions for the run, the rows it takes from
// or only its own rows with blanks scrolled in (the rows past it may be ones
// that stay, such as the rows under the trace), the one that saves more
// than best_saving, which it then raises.
std::optional<row_shift> best_region(const frame& next, const frame& shown, int by, std::pair<int, int> run,
                                     std::size_t& best_saving)
{
    const int rows = static_cast<int>(next.size());
    const auto [top, bottom] = run;
    const row_shift taking{std::max(0, std::min(top, top + by)), std::min(rows - 1, std::max(bottom, bottom + by)), by,
                           0};
    std::optional<row_shift> best;
    for (row_shift s : {taking, row_shift{top, bottom, by, 0}}) {
        // A terminal takes no scrolling margin of one row, and a region
        // no taller than its shift only blanks itself.
        if (s.bottom - s.top < std::abs(by)) {
            continue;
        }
        s.attr = at(next, by > 0 ? s.bottom : s.top).front().attr;
        std::size_t before = 0;
        for (int r = s.top; r <= s.bottom; ++r) {
            before += cost(at(next, r), at(shown, r));
        }
        const std::size_t after = cost_after(s, next, shown);
        if (after < before && before - after > best_saving) {
            best = s;
            best_saving = before - after;
        }
    }
    return best;
}

}  // namespace

std::optional<row_shift> best_shift(const frame& next, const frame& shown)
{
    std::optional<row_shift> best;
    std::size_t best_saving = 0;
    for (const auto& [by, count] : likely_shifts(next, shown)) {
        if (count == 0) {
            continue;
        }
        if (const auto run = best_run(next, shown, by)) {
            if (const auto s = best_region(next, shown, by, *run, best_saving)) {
                best = s;
            }
        }
    }
    return best;
}

void apply(const row_shift& s, frame& shown)
{
    const frame was(shown.begin() + s.top, shown.begin() + s.bottom + 1);
    const int size = s.bottom - s.top + 1;
    for (int k = 0; k < size; ++k) {
        const int from = k + s.by;
        at(shown, s.top + k) =
            from >= 0 && from < size ? at(was, from) : row(at(shown, s.top + k).size(), {' ', s.attr});
    }
}

void paint(console::backend& screen, const frame& next, frame& shown)
{
    const bool whole = shown.size() != next.size() || (!next.empty() && shown.front().size() != next.front().size());
    if (!whole) {
        if (const auto s = best_shift(next, shown);
            s && screen.scroll_rows(s->top + 1, s->bottom + 1, s->by, s->attr)) {
            apply(*s, shown);
        }
    }
    for (std::size_t r = 0; r < next.size(); ++r) {
        const row& want = next[r];
        for (std::size_t c = 0; c < want.size(); ++c) {
            if (whole || !(shown[r][c] == want[c]) || short_gap(want, shown[r], c)) {
                screen.set_cell(static_cast<int>(c) + 1, static_cast<int>(r) + 1, want[c].byte, want[c].attr);
            }
        }
    }
    screen.place_cursor(1, std::max<int>(1, static_cast<int>(next.size())));
    shown = next;
}

}  // namespace viewer
