// The table of variants against a selection sort written here: each row's
// loops, comparison and sorted side give the passes that sort, the order it
// names and the cells it calls sorted; and the trace's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "selection/colours.h"
#include "selection/variant.h"
#include "selection/variant_words.h"
#include "tests/support/reference_sort.h"
#include "tests/support/screen.h"

namespace {

using selection::variant;

// What each choice is, as the menu and the result heading promise it.
struct promise {
    std::int32_t choice;
    bool from_right;  // each pass places its value at the right end of the unsorted cells
    bool largest;     // each pass selects the largest
    bool ascending;   // the order at the end
    std::string_view tanda;
};

const promise promises[] = {
    {1, true, true, true, ">"},
    {2, false, true, false, ">"},
    {3, false, false, true, "<"},
    {4, true, false, false, "<"},
};

struct pass_result {
    int i;
    int imax;
    friend bool operator==(const pass_result&, const pass_result&) = default;
};

// The passes of the tests' own selection sort (tests/support/reference_sort.h)
// of the row, and the values it leaves.
std::vector<pass_result> reference_passes(std::vector<int>& d, const variant& v)
{
    std::vector<pass_result> passes;
    const std::vector<reference::sort_step> steps = reference::selection_sort(d, reference::variant_of(v));
    for (const reference::sort_step& s : steps) {
        if (s.kind == reference::step_kind::swap) {
            passes.push_back({s.i, s.imax});
        }
    }
    d = steps.back().values;
    return passes;
}

// The same values sorted by the row's own rules, with the sorted region it
// names after each pass checked against the final order.
std::vector<pass_result> row_sort(std::vector<int>& d, const variant& v, const std::vector<int>& final_order)
{
    std::vector<pass_result> passes;
    const auto n = static_cast<std::int32_t>(d.size());
    const selection::index_range is = selection::outer_range(v.loop, n);
    for (std::int32_t i = is.first; is.within(i); i += is.step) {
        std::int32_t imax = i;
        const selection::index_range ks = selection::inner_range(v.loop, i, n);
        for (std::int32_t k = ks.first; ks.within(k); k += ks.step) {
            EXPECT_GE(k, 1);
            EXPECT_LE(k, n);
            if (selection::holds(v.op, d[static_cast<std::size_t>(k - 1)], d[static_cast<std::size_t>(imax - 1)])) {
                imax = k;
            }
        }
        passes.push_back({i, imax});
        std::swap(d[static_cast<std::size_t>(i - 1)], d[static_cast<std::size_t>(imax - 1)]);
        const selection::cell_span placed = selection::sorted_region(v, i, n, true);
        for (std::int32_t e = placed.from; e <= placed.to; ++e) {
            EXPECT_EQ(d[static_cast<std::size_t>(e - 1)], final_order[static_cast<std::size_t>(e - 1)])
                << "choice " << v.choice << ", pass " << i << ": cell " << e << " is not in its place";
        }
    }
    return passes;
}

const std::vector<std::vector<int>> data_sets = {
    {},
    {5},
    {5, 12, 7},
    {40, 7, 3},
    {3, 3, 3},
    {1, 2, 3, 4},
    {4, 3, 2, 1},
    {2, 9, 2, 9, 5, 5},
    {70, 50, 6, 77, 37, 12, 94, 75, 81, 58, 75, 47},
};

TEST(variants, each_row_sorts_as_its_choice_promises)
{
    ASSERT_EQ(selection::variants.size(), std::size(promises));
    for (const promise& p : promises) {
        const variant& v = selection::variant_of(p.choice);
        EXPECT_EQ(v.choice, p.choice);
        EXPECT_EQ(v.side == selection::sorted_side::right, p.from_right) << "choice " << p.choice;
        EXPECT_EQ(v.picks == selection::extreme::maximum, p.largest) << "choice " << p.choice;
        EXPECT_EQ(v.result == selection::order::ascending, p.ascending) << "choice " << p.choice;
        EXPECT_EQ(selection::symbol(v.op), p.tanda) << "choice " << p.choice;
        for (const auto& values : data_sets) {
            std::vector<int> want = values;
            const std::vector<pass_result> want_passes = reference_passes(want, v);
            std::vector<int> ordered = values;
            std::sort(ordered.begin(), ordered.end());
            if (!p.ascending) {
                std::reverse(ordered.begin(), ordered.end());
            }
            EXPECT_EQ(want, ordered) << "the test's own sort, choice " << p.choice;

            std::vector<int> got = values;
            EXPECT_EQ(row_sort(got, v, ordered), want_passes) << "choice " << p.choice << ", n " << values.size();
            EXPECT_EQ(got, ordered) << "choice " << p.choice << ", n " << values.size();
        }
    }
}

TEST(variants, the_sorted_side_is_the_region_before_each_pass)
{
    const std::int32_t n = 7;
    for (const variant& v : selection::variants) {
        for (std::int32_t i = 1; i <= n; ++i) {
            const selection::cell_span before = selection::sorted_region(v, i, n, false);
            for (std::int32_t e = 1; e <= n; ++e) {
                EXPECT_EQ(selection::in_sorted_region(v.side, e, i), e >= before.from && e <= before.to)
                    << "choice " << v.choice << ", i " << i << ", cell " << e;
            }
        }
    }
}

TEST(variants, choices_outside_the_menu)
{
    struct case_t {
        std::int32_t pilih;
        std::int32_t runs_as;
    };
    const case_t cases[] = {{0, 3}, {-1, 3}, {INT32_MIN, 3}, {1, 1}, {4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(selection::variant_of(c.pilih).choice, c.runs_as) << c.pilih;
    }
    EXPECT_EQ(selection::last_choice, 4);
}

TEST(variants, no_pass_and_no_wrap_below_two_values)
{
    for (const variant& v : selection::variants) {
        for (const std::int32_t n : {1, 0, -7, INT32_MIN}) {
            const selection::index_range is = selection::outer_range(v.loop, n);
            EXPECT_FALSE(is.within(is.first)) << "choice " << v.choice << ", n " << n;
        }
    }
}

TEST(variants, the_menu_item_of_each_row_names_its_choice)
{
    for (const texts::language* words : texts::all_languages()) {
        for (const variant& v : selection::variants) {
            EXPECT_TRUE(selection::menu_item(v, *words).starts_with("   " + std::to_string(v.choice) + ". "))
                << words->code << ", choice " << v.choice;
        }
    }
}

// The trace's colours: a marked cell's colours with the sorted region
// before the selected cell, and the records' attributes read back by
// their backgrounds, whatever the foreground.
TEST(trace_colours, cells_and_attributes_read_back)
{
    namespace colour = selection::colour;
    EXPECT_EQ(colour::of_cell(false, false), test::normal);
    EXPECT_EQ(colour::of_cell(true, false), test::selected);
    EXPECT_EQ(colour::of_cell(false, true), test::sorted);
    EXPECT_EQ(colour::of_cell(true, true), test::sorted);
    struct case_t {
        std::uint8_t attr;
        bool selected;
        bool sorted;
    };
    const case_t cases[] = {
        {test::normal, false, false}, {test::selected, true, false}, {test::sorted, false, true}, {0x0F, true, false},
        {0x4E, false, true},          {0x87, false, false},          {0xC7, false, false},        {0x17, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colour::marks_selected(c.attr), c.selected) << int{c.attr};
        EXPECT_EQ(colour::marks_sorted(c.attr), c.sorted) << int{c.attr};
    }
}

}  // namespace
