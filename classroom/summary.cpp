/*
 * Gathers practice records into one summary of a class and writes it out as tables, plain text or
 * CSV. Records go in one at a time through add(), tallied by exercise and, inside it, by learner,
 * slip and day; join() appends a builder whose records come later, so that parts read apart give
 * what one pass would. result() then merges the exercises asked for into rows by learner and by
 * slip, sorts them and works out the best and last scores. The table and text functions work on
 * that finished summary alone, with the words of the language they are given.
 */
#include "classroom/summary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "classroom/seed_word.h"
#include "stream/cp437.h"
#include "stream/spelled_out.h"
#include "texts/language.h"

namespace classroom {
namespace {

// A word of the language's table in UTF-8, as every text of the summary is
// (names and questions come from the records in it already).
std::string said(std::string_view words) { return stream::console_utf8(words); }

// A field from a record file as a terminal is given it: every byte that
// would act there (a control, DEL, a C1 control, a byte that is no UTF-8)
// spelled out, as messages show what they quote.
std::string shown(std::string_view field) { return stream::spelled_out(field); }

// Columns a text takes on a terminal: one for each character of UTF-8.
std::size_t columns_of(std::string_view text)
{
    // Bytes of the form 10xxxxxx continue a character and are not counted: "É" is C3 89, two bytes
    // and one column.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A better score: the larger share of the run's questions, then more right.
bool better(const score_of_run& a, const score_of_run& b)
{
    // Shares are compared by cross-multiplying, without rounding: 3 of 4 against 5 of 8 is 24
    // against 20, so the first is better. 2 of 4 and 1 of 2 tie at 4, and the 2 right decide. The
    // 1 put for a run of no questions keeps its zero from wiping out the other side.
    const std::int64_t left = static_cast<std::int64_t>(a.right) * std::max(b.asked, 1);
    const std::int64_t right = static_cast<std::int64_t>(b.right) * std::max(a.asked, 1);
    return left != right ? left > right : a.right > b.right;
}

// Held at the ends of 16 bits, as a bare cast would wrap: 65536 would become 0, where this gives
// 65535.
std::uint16_t small(int n) { return static_cast<std::uint16_t>(std::clamp(n, 0, 0xFFFF)); }

// The seed as text, whether a word or a number. A record with neither gives an empty text, which
// the exercises table shows as "-" and exercise_named() never matches.
std::string seed_text(const practice_record& r)
{
    if (const auto* word = std::get_if<std::string>(&r.seed)) {
        return *word;
    }
    if (const auto* number = std::get_if<std::int64_t>(&r.seed)) {
        return std::to_string(*number);
    }
    return {};
}

// Days since 1970, rounded down also before it. Division drops the fraction towards zero, so -1 is
// first moved to -86400 and gives day -1; undivided by that step it would share day 0 with the day
// after.
std::int64_t day_of(std::int64_t time) { return (time >= 0 ? time : time - 86399) / 86400; }

void add_tallies(slip_tallies& into, const slip_tallies& more)
{
    for (std::size_t n = 0; n < into.size(); ++n) {
        into[n].chances += more[n].chances;
        into[n].times += more[n].times;
    }
}

std::string answer_text(const question_record& q, std::int32_t v)
{
    // For a comparison the value is a truth value, any number but 0 being true; for a swap it is
    // the number of an element.
    if (q.comparison) {
        return v != 0 ? "TRUE" : "FALSE";
    }
    return "D[" + std::to_string(v) + "]";
}

std::string score_text(const score_of_run& s)
{
    return std::to_string(s.right) + "/" + std::to_string(s.asked) + " " + std::to_string(s.percent()) + "%";
}

std::string example_text(const slip_row& s, const summary_words& w)
{
    const question_record& q = s.example;
    return s.example_name + ": " + q.asked + "  " + said(w.said) + " " + answer_text(q, q.given) + ", " +
           said(w.answer) + " " + answer_text(q, q.expected);
}

// "1 learner", "5 learners".
std::string counted(long long n, texts::text one, texts::text more)
{
    return std::to_string(n) + " " + said(n == 1 ? one : more);
}

std::string share(long long part, long long whole)
{
    // Rounded to the nearest percent, a half upwards, in whole numbers: 1 of 8 is (200 + 8) / 16 =
    // 13%. A whole of zero has no share and gives "-".
    return whole > 0 ? std::to_string((200 * part + whole) / (2 * whole)) + "%" : std::string("-");
}

std::string counts(const class_summary& s, const summary_words& w)
{
    const auto shown_exercises =
        std::count_if(s.exercises.begin(), s.exercises.end(), [](const exercise_row& e) { return e.shown; });
    return counted(s.records, w.record, w.records) + ", " +
           counted(static_cast<long long>(s.learners.size()), w.learner, w.learners) + ", " +
           counted(shown_exercises, w.exercise, w.exercises);
}

// Values with single blanks between them. exercise_named() compares a limit with exactly this
// text, so a change of the separator here must be made in values_named() as well.
std::string values_text(const std::vector<std::int32_t>& values)
{
    std::string out;
    for (const std::int32_t v : values) {
        out += (out.empty() ? "" : " ") + std::to_string(v);
    }
    return out;
}

summary_table exercises_table(const class_summary& s, const summary_words& w)
{
    summary_table t{{said(w.number), said(w.seed), said(w.choice), said(w.language), said(w.values), said(w.records),
                     said(w.learners)},
                    {true, false, true, false, false, true, true},
                    {},
                    {}};
    // An exercise left out by the limit keeps its number, so the numbers shown may have gaps, and
    // the same number names the same exercise with or without a limit.
    for (const exercise_row& e : s.exercises) {
        if (e.shown) {
            t.rows.push_back({std::to_string(e.number), e.seed.empty() ? "-" : e.seed, std::to_string(e.variant),
                              e.language, values_text(e.values), std::to_string(e.records),
                              std::to_string(e.learners)});
        }
    }
    return t;
}

summary_table learners_table(const class_summary& s, const summary_words& w)
{
    summary_table t{{said(w.name), said(w.runs), said(w.last), said(w.best), said(w.slips_made), said(w.time)},
                    {false, true, true, true, true, true},
                    {},
                    {}};
    for (const learner_row& l : s.learners) {
        t.rows.push_back({l.name, std::to_string(l.runs), score_text(l.last), score_text(l.best),
                          std::to_string(l.slips_made), duration_text(l.seconds)});
    }
    return t;
}

// The runs table's head, and its rows made one at a time: a class of a
// million runs is written row by row, never held as a table.
summary_table runs_head(const summary_words& w)
{
    return {{said(w.name), said(w.run), said(w.date), said(w.score), said(w.finished)},
            {false, true, false, true, false},
            {},
            {}};
}

// Hands each run to `visit` in one row that is filled again for the next, so a visitor that keeps
// a row must copy it, as runs_table() does. The learner's name stands on the first of their runs
// only, and runs count from 1 for each learner.
template <typename Visit>
void each_run_row(const class_summary& s, const summary_words& w, Visit&& visit)
{
    const std::string yes = said(w.yes);
    const std::string no = said(w.no);
    std::vector<std::string> row(5);
    for (const learner_row& l : s.learners) {
        for (std::size_t n = 0; n < l.history.size(); ++n) {
            const run_row& r = l.history[n];
            row[0] = n == 0 ? l.name : std::string();
            row[1] = std::to_string(n + 1);
            row[2] = date_text(r.time);
            row[3] = score_text({r.right, r.asked});
            row[4] = r.finished ? yes : no;
            visit(row);
        }
    }
}

summary_table runs_table(const class_summary& s, const summary_words& w)
{
    summary_table t = runs_head(w);
    each_run_row(s, w, [&](const std::vector<std::string>& row) { t.rows.push_back(row); });
    return t;
}

std::string names_text(const std::vector<named_count>& names)
{
    std::string out;
    for (const named_count& n : names) {
        out += (out.empty() ? "" : ", ") + n.name + " " + std::to_string(n.times);
    }
    return out;
}

std::string names_text(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) {
        out += (out.empty() ? "" : ", ") + n;
    }
    return out.empty() ? "-" : out;
}

// "3 of 5 learners", and "7 of 40 chances, 18%"; a slip of a later release,
// whose chances are not known, by its learners and times alone.
std::string learners_cell(const slip_row& r, const summary_words& w)
{
    // Zero chances mark a slip this release does not know: one it knows gets at least one chance
    // whenever it is made.
    if (r.chances == 0) {
        return counted(r.learners, w.learner, w.learners);
    }
    return std::to_string(r.learners) + " " + said(w.of) + " " + counted(r.chance_learners, w.learner, w.learners);
}

std::string chances_cell(const slip_row& r, const summary_words& w)
{
    if (r.chances == 0) {
        return std::to_string(r.times) + " " + said(w.times);
    }
    return std::to_string(r.times) + " " + said(w.of) + " " + counted(r.chances, w.chance, w.chances) + ", " +
           share(r.times, r.chances);
}

summary_table slips_table(const class_summary& s, const summary_words& w, const texts::feedback_texts& names)
{
    summary_table t{{said(w.slip), said(w.learners), said(w.chances), said(w.made_by), said(w.never), said(w.example)},
                    {false, false, false, false, false, false},
                    {},
                    {}};
    for (const slip_row& r : s.slips) {
        t.rows.push_back({slip_words(r.slip, names), learners_cell(r, w), chances_cell(r, w), names_text(r.made_by),
                          names_text(r.never), example_text(r, w)});
        // The cells hold the slip in the reader's language; the identifier is kept beside them,
        // row for row, for whoever must tell slips apart without the words.
        t.row_ids.push_back(r.slip);
    }
    return t;
}

std::string kind_name(const kind_row& k, const summary_words& w) { return said(k.comparison ? w.comparison : w.swap); }

summary_table kinds_table(const class_summary& s, const summary_words& w)
{
    summary_table t{{said(w.kind), said(w.right), said(w.answered), said(w.share)}, {false, true, true, true}, {}, {}};
    for (const kind_row& k : s.kinds) {
        t.rows.push_back(
            {kind_name(k, w), std::to_string(k.right), std::to_string(k.answered), share(k.right, k.answered)});
    }
    return t;
}

// A CSV field as RFC 4180 quotes it, what would act on a terminal spelled
// out first: in double quotes, doubled inside,
// when it holds a comma, a quote or a line end. A name a spreadsheet would
// take for a formula (its first character =, +, -, @; a tab or a carriage
// return is spelled out) gets a ' in front, so that it stays the text it is.
std::string csv_field(std::string_view raw)
{
    const std::string text = shown(raw);
    // The ' goes in before the quoting, so it ends up inside the quotes: =A1,"x" becomes
    // "'=A1,""x""".
    const bool formula = !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
    const std::string field = (formula ? "'" : "") + std::string(text);
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        return field;
    }
    std::string out = "\"";
    for (const char c : field) {
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return out + "\"";
}

}  // namespace

int score_of_run::percent() const
{
    // Rounded as share() does, a half upwards: 2 of 3 is (400 + 3) / 6 = 67. The 64-bit steps keep
    // 200 times the score from overflowing an int, and a run of no questions is 0.
    return asked > 0 ? static_cast<int>((200 * std::int64_t{right} + asked) / (2 * std::int64_t{asked})) : 0;
}

namespace {

// The slips a question could have been, from its exercise's questions; none
// for a question the exercise does not have as recorded (a record of
// another release, or written by hand).
std::uint8_t chances_at(const std::vector<question_chance>& chances, const question_record& q)
{
    // The binary search needs the chances in rising order of their steps. It stops at the first
    // step not below the question's, which may be a later one or the end, so the step is compared
    // again below.
    const auto at = std::lower_bound(chances.begin(), chances.end(), q.step,
                                     [](const question_chance& c, int step) { return c.step < step; });
    if (at == chances.end() || at->step != q.step || at->comparison != q.comparison || at->expected != q.expected) {
        return 0;
    }
    return at->slips;
}

// "7,50 6" as "7 50 6".
std::string values_named(std::string_view limit)
{
    std::string out;
    std::string word;
    // Goes one place past the end, where a blank is made up to close the last word; without it
    // "7,50 6" would lose its 6. Several separators in a row add nothing, as an empty word is
    // skipped.
    for (std::size_t at = 0; at <= limit.size(); ++at) {
        const char c = at < limit.size() ? limit[at] : ' ';
        if (c == ',' || c == ' ' || c == '\t') {
            if (!word.empty()) {
                out += (out.empty() ? "" : " ") + word;
            }
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

}  // namespace

bool exercise_named(const exercise_row& e, std::string_view limit)
{
    // A limit is tried as a number, as a seed and as values, for each exercise by itself, so one
    // limit can name several: "3" fits exercise 3 and also another whose seed is 3.
    if (limit == std::to_string(e.number)) {
        return true;
    }
    if (!e.seed.empty() && same_seed_word(e.seed, limit)) {
        return true;
    }
    const std::string values = values_named(limit);
    // Compared as text, not as numbers: "7, 50" fits the values 7 and 50, while "07 50" does not.
    // A limit of separators alone is no list of values, and so does not name an exercise without
    // any.
    return !values.empty() && values == values_text(e.values);
}

summary_builder::exercise& summary_builder::exercise_of(const practice_record& r)
{
    // Variant, language and values make an exercise; the seed does not, so records of different
    // seeds that led to the same values fall together, and the row keeps the first one's seed. The
    // index holds positions, which stay right as the list grows.
    const auto [at, fresh] = index_.try_emplace(std::make_tuple(r.variant, r.language, r.values), exercises_.size());
    if (fresh) {
        exercise e;
        e.row.number = static_cast<int>(exercises_.size()) + 1;
        e.row.variant = r.variant;
        e.row.language = r.language;
        e.row.values = r.values;
        e.row.seed = seed_text(r);
        e.chances = chances_of(r.variant, r.values);
        exercises_.push_back(std::move(e));
    }
    return exercises_[at->second];
}

void summary_builder::add(const practice_record& r)
{
    exercise& e = exercise_of(r);
    ++e.row.records;
    if (watch_) {
        // Called once the record is counted, so an exercise's first record comes with a count of
        // 1. The row's number of learners is not kept up here; result() fills it in on its own
        // copy.
        watch_(r, e.row);
    }
    learner& l = e.learners[r.name];
    // A time that can't be read counts as 0: its run sorts before those dated after 1970, its
    // tallies go to day 0, and date_text() shows it as "-".
    const std::int64_t time = time_of(r.time).value_or(0);
    // Finished: every question answered, wherever the learner left.
    l.runs.push_back({time, small(r.right), small(r.asked), 0, r.answered >= r.asked});
    l.seconds += r.seconds;
    // The seed kept is that of the latest run by its time, and of the later read where times are
    // equal. The first run sets it whatever its time, so that there is one to compare with.
    if (l.runs.size() == 1 || time >= l.seed_time) {
        l.seed = seed_text(r);
        l.seed_time = time;
    }
    slip_tallies& day = e.days[day_of(time)];
    for (const question_record& q : r.questions) {
        // Place 0 is for comparisons and 1 for swaps; join() and result() add the places up one by
        // one and rely on that order.
        kind_row& k = e.kinds[q.comparison ? 0 : 1];
        ++k.answered;
        k.right += q.right ? 1 : 0;
        const bool slipped = !q.right && !q.slip.empty();
        // known_slip_count stands for no known slip, both for an answer without one and for an
        // identifier this release lacks; every use of `made` as a place in a table is behind a
        // test against it.
        const std::size_t made = slipped ? slip_index(q.slip) : known_slip_count;
        // A slip made is a chance to make it, even where the rules of this
        // release would not have named one.
        const unsigned possible = chances_at(e.chances, q) | (made < known_slip_count ? 1U << made : 0U);
        // Bit n stands for known slip n: a mask of 5 (binary 101) gives one chance each to slips 0
        // and 2, for the learner and for the day alike.
        for (std::size_t n = 0; n < known_slip_count; ++n) {
            if ((possible >> n & 1U) != 0) {
                ++l.slips[n].chances;
                ++day[n].chances;
            }
        }
        if (!slipped) {
            continue;
        }
        if (made < known_slip_count) {
            ++l.slips[made].times;
            ++day[made].times;
            if (!e.examples[made].seen) {
                e.examples[made] = {true, r.name, q};
            }
            continue;
        }
        // A slip not known here is kept under its own identifier, with its times and learners but
        // no chances, and it does not enter the day's tallies.
        other_slip& o = e.others[q.slip];
        ++o.times;
        ++o.learners[r.name];
        if (!o.first.seen) {
            o.first = {true, r.name, q};
        }
    }
}

// `later` must hold records that come after all those here: the numbers of exercises, the first
// examples and the seeds at equal times depend on that order. It is taken by value because its
// parts are moved out.
void summary_builder::join(summary_builder later)
{
    for (exercise& b : later.exercises_) {
        const auto [at, fresh] =
            index_.try_emplace(std::make_tuple(b.row.variant, b.row.language, b.row.values), exercises_.size());
        if (fresh) {
            exercises_.push_back(std::move(b));
            // Numbered after it is added, so the size is its place counted from 1, as in
            // exercise_of(). An exercise that was number 1 in its part becomes 4 when three are
            // here already.
            exercises_.back().row.number = static_cast<int>(exercises_.size());
            continue;
        }
        exercise& e = exercises_[at->second];
        e.row.records += b.row.records;
        for (auto& [name, bl] : b.learners) {
            // try_emplace moves nothing when the name is there already, so `bl` is still whole for
            // the merging below.
            const auto [lat, new_learner] = e.learners.try_emplace(name, std::move(bl));
            if (new_learner) {
                continue;
            }
            learner& l = lat->second;
            l.runs.insert(l.runs.end(), bl.runs.begin(), bl.runs.end());
            // Emptied once copied, so that a learner's runs are not held twice while the rest is
            // joined.
            bl.runs.clear();
            l.seconds += bl.seconds;
            add_tallies(l.slips, bl.slips);
            if (bl.seed_time >= l.seed_time) {
                l.seed = bl.seed;
                l.seed_time = bl.seed_time;
            }
        }
        for (std::size_t n = 0; n < known_slip_count; ++n) {
            // An example found here is earlier than any of the later part, and stays.
            if (!e.examples[n].seen) {
                e.examples[n] = std::move(b.examples[n]);
            }
        }
        for (auto& [id, bo] : b.others) {
            const auto [oat, new_slip] = e.others.try_emplace(id, std::move(bo));
            if (new_slip) {
                continue;
            }
            // The entry here keeps its own first example, being the earlier; only the times and
            // the learners are added.
            oat->second.times += bo.times;
            for (const auto& [name, times] : bo.learners) {
                oat->second.learners[name] += times;
            }
        }
        for (const auto& [day, tallies] : b.days) {
            add_tallies(e.days[day], tallies);
        }
        for (std::size_t k = 0; k < e.kinds.size(); ++k) {
            e.kinds[k].right += b.kinds[k].right;
            e.kinds[k].answered += b.kinds[k].answered;
        }
    }
}

namespace {

// The most widespread first: the larger share of those who had a chance,
// then the higher rate, then more often; a slip of a later release, whose
// chances are not known, after the others.
bool more_widespread(const slip_row& a, const slip_row& b)
{
    if ((a.chances == 0) != (b.chances == 0)) {
        return a.chances != 0;
    }
    // Shares by cross-multiplying again: 3 of 5 learners against 2 of 3 is 9 against 10, so the
    // second slip goes first. The rates below are compared the same way.
    const std::int64_t share_a = std::int64_t{a.learners} * std::max(b.chance_learners, 1);
    const std::int64_t share_b = std::int64_t{b.learners} * std::max(a.chance_learners, 1);
    if (share_a != share_b) {
        return share_a > share_b;
    }
    const std::int64_t rate_a = std::int64_t{a.times} * std::max(b.chances, 1);
    const std::int64_t rate_b = std::int64_t{b.times} * std::max(a.chances, 1);
    return rate_a != rate_b ? rate_a > rate_b : a.times > b.times;
}

}  // namespace

class_summary summary_builder::result(std::string_view limit) const&
{
    // The result takes the runs out of the builder, so a builder that is to go on adding works on
    // a copy. That doubles the memory for a moment; a caller done with its builder should move it
    // in.
    summary_builder copy = *this;
    return std::move(copy).result(limit);
}

// Leaves the builder emptied of its runs, so it is good for one result only.
class_summary summary_builder::result(std::string_view limit) &&
{
    class_summary out;
    std::map<std::string, learner_row> rows;
    std::map<std::string, std::int64_t> seed_times;
    // These point into exercises_, which must neither grow nor shrink until the slip rows below
    // have copied what they need.
    std::array<const example*, known_slip_count> examples{};
    std::map<std::string, other_slip> others;
    std::map<std::int64_t, slip_tallies> days;
    for (exercise& e : exercises_) {
        exercise_row row = e.row;
        row.learners = static_cast<int>(e.learners.size());
        row.shown = limit.empty() || exercise_named(row, limit);
        // Listed before the limit is applied, with its `shown` flag, so the summary knows every
        // exercise; all the totals that follow come from the shown ones alone.
        out.exercises.push_back(row);
        if (!row.shown) {
            continue;
        }
        out.records += row.records;
        for (std::size_t k = 0; k < out.kinds.size(); ++k) {
            out.kinds[k].right += e.kinds[k].right;
            out.kinds[k].answered += e.kinds[k].answered;
        }
        for (auto& [name, l] : e.learners) {
            learner_row& r = rows[name];
            r.name = name;
            // The runs handed over: a block given back as soon as it is
            // taken, so that the class's runs are held once.
            if (r.history.empty()) {
                r.history = std::move(l.runs);
                for (run_row& run : r.history) {
                    run.exercise = small(row.number);
                }
            } else {
                for (; !l.runs.empty(); l.runs.pop_front()) {
                    run_row run = l.runs.front();
                    run.exercise = small(row.number);
                    r.history.push_back(run);
                }
            }
            l.runs.clear();
            r.seconds += l.seconds;
            add_tallies(r.slips, l.slips);
            const auto [st, first] = seed_times.try_emplace(name, l.seed_time);
            // The same rule as in add(), now between exercises: the latest seed wins, and at equal
            // times the one of the higher exercise number. The times are kept in a map of their
            // own as a learner's row has no place for them.
            if (first || l.seed_time >= st->second) {
                r.seed = l.seed;
                st->second = l.seed_time;
            }
        }
        for (std::size_t n = 0; n < known_slip_count; ++n) {
            // Exercises are gone through by number, so the example comes from the first shown
            // exercise where the slip was made.
            if (examples[n] == nullptr && e.examples[n].seen) {
                examples[n] = &e.examples[n];
            }
        }
        for (const auto& [id, o] : e.others) {
            const auto [at, fresh] = others.try_emplace(id, o);
            if (!fresh) {
                at->second.times += o.times;
                for (const auto& [name, times] : o.learners) {
                    at->second.learners[name] += times;
                }
            }
        }
        for (const auto& [day, tallies] : e.days) {
            add_tallies(days[day], tallies);
        }
    }
    // Room for every learner first: a row's runs may be copied when the
    // list grows, as their move may throw.
    out.learners.reserve(rows.size());
    for (auto& [name, r] : rows) {
        // The runs lie exercise by exercise until here; sorting by time mixes them into the order
        // they were made in, and the first and last run are read off the ends afterwards. Runs of
        // equal time stay in the order they had.
        std::stable_sort(r.history.begin(), r.history.end(),
                         [](const run_row& a, const run_row& b) { return a.time < b.time; });
        r.runs = static_cast<int>(r.history.size());
        for (const run_row& run : r.history) {
            const score_of_run sc{run.right, run.asked};
            // The first run is taken unasked, so that the best is always a score really made.
            // Later ones must be strictly better, so the earliest of equal runs stays.
            if (&run == &r.history.front() || better(sc, r.best)) {
                r.best = sc;
            }
        }
        if (!r.history.empty()) {
            r.last = {r.history.back().right, r.history.back().asked};
        }
        // Known slips only; those kept by identifier alone are not in this count.
        for (const slip_tally& t : r.slips) {
            r.slips_made += t.times;
        }
        // The map hands the names out in the order of their bytes, and so the learners come, as do
        // the names listed for each slip.
        out.learners.push_back(std::move(r));
    }
    for (std::size_t n = 0; n < known_slip_count; ++n) {
        slip_row s{std::string(known_slips[n]), 0, 0, 0, 0, {}, {}, {}, {}};
        for (const learner_row& l : out.learners) {
            const slip_tally& t = l.slips[n];
            s.times += t.times;
            s.chances += t.chances;
            s.learners += t.times > 0 ? 1 : 0;
            s.chance_learners += t.chances > 0 ? 1 : 0;
            // A learner is listed as having made the slip or as never having made it; one who had
            // no chance is in neither list, as nothing is known of them.
            if (t.times > 0) {
                s.made_by.push_back({l.name, t.times});
            } else if (t.chances > 0) {
                s.never.push_back(l.name);
            }
        }
        // A known slip that nobody made gets no row.
        if (s.times > 0 && examples[n] != nullptr) {
            s.example_name = examples[n]->name;
            s.example = examples[n]->question;
            out.slips.push_back(std::move(s));
        }
    }
    for (const auto& [id, o] : others) {
        // The two zeros are the unknown chances, by which sorting and cells recognise such a slip.
        slip_row s{id, o.times, static_cast<int>(o.learners.size()), 0, 0, {}, {}, o.first.name, o.first.question};
        for (const auto& [name, times] : o.learners) {
            s.made_by.push_back({name, times});
        }
        out.slips.push_back(std::move(s));
    }
    // Slips equal in everything compared keep the order they were added in: known ones as in
    // known_slips, then the others by identifier.
    std::stable_sort(out.slips.begin(), out.slips.end(), more_widespread);
    for (const auto& [day, tallies] : days) {
        out.days.push_back({day, tallies});
    }
    return out;
}

std::string duration_text(std::int64_t seconds)
{
    char text[48];
    const auto h = static_cast<long long>(seconds / 3600);
    const auto m = static_cast<long long>(seconds / 60 % 60);
    const auto s = static_cast<long long>(seconds % 60);
    // Hours appear only when there are any: 125 seconds is 2:05, and 3725 is 1:02:05.
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    }
    return text;
}

// Time 0 stands for one that could not be read, so the very first second of 1970 is shown as "-"
// too.
std::string date_text(std::int64_t time) { return time != 0 ? utc_time(time).substr(0, 10) : std::string("-"); }

std::optional<std::int64_t> time_of(std::string_view utc)
{
    // 2026-12-30T14:05:09Z
    const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int n = 0;
        for (std::size_t at = from; at < from + count; ++at) {
            if (utc[at] < '0' || utc[at] > '9') {
                return std::nullopt;
            }
            n = n * 10 + (utc[at] - '0');
        }
        return n;
    };
    // The length is tested first, as the places read after it, here and in digits(), are not
    // checked again.
    if (utc.size() != 20 || utc[4] != '-' || utc[7] != '-' || utc[10] != 'T' || utc[13] != ':' || utc[16] != ':' ||
        utc[19] != 'Z') {
        return std::nullopt;
    }
    const auto y = digits(0, 4);
    const auto mo = digits(5, 2);
    const auto d = digits(8, 2);
    const auto h = digits(11, 2);
    const auto mi = digits(14, 2);
    const auto s = digits(17, 2);
    // Second 60 is let in for leap seconds and counts as the first second of the next minute.
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 60) {
        return std::nullopt;
    }
    using namespace std::chrono;
    // A date can be built from any month and day; ok() then refuses a month 13 or a 30 February.
    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    // Whole days since 1970 and the seconds of the day: 1970-01-02T00:01:05Z is 86400 + 65 =
    // 86465.
    return sys_days{date}.time_since_epoch().count() * std::int64_t{86400} + *h * 3600 + *mi * 60 + *s;
}

namespace {

// A table's lines, its rows handed over by `each_row` twice, once for the
// widths and once to be written; each cell as a terminal is given it, so
// that the widths are those it shows.
template <typename Rows>
void append_table_text(std::string& out, const summary_table& head, Rows&& each_row)
{
    // The head sets the number of columns: no row may have more cells than it, and it needs a
    // numeric flag for each.
    std::vector<std::size_t> width(head.head.size());
    for (std::size_t c = 0; c < head.head.size(); ++c) {
        width[c] = columns_of(head.head[c]);
    }
    each_row([&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            width[c] = std::max(width[c], columns_of(shown(row[c])));
        }
    });
    const auto line = [&](const std::vector<std::string>& cells, bool from_record) {
        const std::size_t start = out.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Heads are the program's own words and go out as they are; their widths above are
            // measured the same way. If one side were spelled out and the other not, the padding
            // could fall below zero and wrap to a huge count.
            const std::string cell = from_record ? shown(cells[c]) : cells[c];
            const std::string pad(width[c] - columns_of(cell), ' ');
            out += c > 0 ? "  " : "";
            if (head.numeric[c]) {
                out += pad;
                out += cell;
            } else {
                out += cell;
                out += c + 1 < cells.size() ? pad : "";
            }
        }
        const std::size_t end = out.find_last_not_of(' ');
        // Trailing blanks are cut from this line alone. When all its cells are blank, the search
        // ends in an earlier line or finds nothing, and the cut then begins at this line's start.
        out.erase(end == std::string::npos || end < start ? start : end + 1);
        out += "\n";
    };
    line(head.head, false);
    each_row([&](const std::vector<std::string>& row) { line(row, true); });
}

}  // namespace

std::string table_text(const summary_table& t)
{
    std::string out;
    append_table_text(out, t, [&](const auto& visit) {
        for (const auto& row : t.rows) {
            visit(row);
        }
    });
    return out;
}

std::string slip_words(std::string_view id, const texts::feedback_texts& w)
{
    struct named {
        std::string_view id;
        texts::text texts::feedback_texts::*words;
    };
    // The identifiers records hold, each with the words of its note.
    static constexpr named slips[] = {
        {"tie_is_not_greater", &texts::feedback_texts::tie_not_greater},
        {"tie_is_not_smaller", &texts::feedback_texts::tie_not_smaller},
        {"tie_moves_imax", &texts::feedback_texts::tie_moves_imax},
        {"d_i_for_d_imax", &texts::feedback_texts::with_d_i},
        {"other_direction", &texts::feedback_texts::other_direction},
        {"first_not_last", &texts::feedback_texts::first_not_last},
        {"off_by_one", &texts::feedback_texts::off_by_one},
    };
    // Found by identifier, so the table's order is free. An identifier not in it comes back as the
    // record had it, and whoever prints it must spell it out first, as the text writers here do.
    for (const named& n : slips) {
        if (n.id == id) {
            return said(w.*n.words);
        }
    }
    return std::string(id);
}

summary_tables tables_of(const class_summary& s, const texts::language& l)
{
    const summary_words& w = l.summary;
    // Here the runs are held as a table, for callers that need them all at once. Cells from
    // records are as recorded, not yet spelled out for a terminal.
    return {counts(s, w),
            exercises_table(s, w),
            learners_table(s, w),
            runs_table(s, w),
            slips_table(s, w, l.practice.reasons),
            kinds_table(s, w)};
}

std::string summary_text(const class_summary& s, const texts::language& l)
{
    const summary_words& w = l.summary;
    // Every table but the runs, which are written as they are made.
    summary_tables t{
        counts(s, w),     exercises_table(s, w), learners_table(s, w), {}, slips_table(s, w, l.practice.reasons),
        kinds_table(s, w)};
    std::string out = said(w.title) + ": " + t.counts + "\n\n";
    out += said(w.exercises_heading) + "\n" + table_text(t.exercises) + "\n";
    out += said(w.learners_heading) + "\n" + table_text(t.learners) + "\n";
    out += said(w.runs_heading) + "\n";
    append_table_text(out, runs_head(w), [&](const auto& visit) { each_run_row(s, w, visit); });
    out += "\n";
    out += said(w.slips) + ", " + said(w.slips_order) + "\n";
    if (s.slips.empty()) {
        out += said(w.no_slips) + "\n";
    }
    // Each slip a block: its words and spread on one line, then who made it,
    // who never did, and the example.
    for (const auto& row : t.slips.rows) {
        // The places follow the columns of slips_table(), and must change with them.
        out += shown(row[0]) + ": " + row[1] + " (" + row[2] + ")\n";
        out += "  " + said(w.made_by) + ": " + shown(row[3]) + "\n";
        // "-" is what names_text() gives for an empty list, so the line is left out when nobody
        // avoided the slip.
        if (row[4] != "-") {
            out += "  " + said(w.never) + ": " + shown(row[4]) + "\n";
        }
        out += "  " + said(w.example) + ": " + shown(row[5]) + "\n";
    }
    out += "\n" + said(w.kinds) + "\n" + table_text(t.kinds);
    return out;
}

std::string summary_csv(const class_summary& s)
{
    // The column names are fixed and in no one's language, so that programs can rely on them. The
    // slip columns follow known_slips, the same order as each learner's tallies; a slip not known
    // here has no column.
    std::string out = "name,runs,finished_runs,last_score,best_score,seconds,slips,seed,first_date,last_date";
    for (const std::string_view id : known_slips) {
        out += "," + std::string(id);
    }
    out += "\n";
    for (const learner_row& l : s.learners) {
        const auto finished =
            std::count_if(l.history.begin(), l.history.end(), [](const run_row& r) { return r.finished; });
        out += csv_field(l.name) + "," + std::to_string(l.runs) + "," + std::to_string(finished) + "," +
               std::to_string(l.last.percent()) + "," + std::to_string(l.best.percent()) + "," +
               std::to_string(l.seconds) + "," + std::to_string(l.slips_made) + "," + csv_field(l.seed) + "," +
               (l.history.empty() ? "" : date_text(l.history.front().time)) + "," +
               (l.history.empty() ? "" : date_text(l.history.back().time));
        for (const slip_tally& t : l.slips) {
            out += "," + std::to_string(t.times);
        }
        out += "\n";
    }
    return out;
}

std::string question_rows_head() { return "learner,run,date,step,kind,asked,expected,given,right,slip\n"; }

std::string question_rows(const practice_record& r, int run)
{
    // The same start for all of the record's rows. The date is cut from the text only once
    // time_of() has accepted it, so it needs no quoting; otherwise the field is empty. The fields
    // below must keep the order of question_rows_head().
    const std::string lead = csv_field(r.name) + "," + std::to_string(run) + "," +
                             (time_of(r.time) ? r.time.substr(0, 10) : std::string()) + ",";
    std::string out;
    for (const question_record& q : r.questions) {
        const auto answer = [&](std::int32_t v) {
            return q.comparison ? std::string(v != 0 ? "TRUE" : "FALSE") : std::to_string(v);
        };
        out += lead + std::to_string(q.step) + "," + (q.comparison ? "comparison" : "swap") + "," + csv_field(q.asked) +
               "," + answer(q.expected) + "," + answer(q.given) + "," + (q.right ? "1" : "0") + "," +
               csv_field(q.slip) + "\n";
    }
    return out;
}

}  // namespace classroom
