// The class summary of 100 000 practice records (a class of 30 practising
// count 6, twenty questions each) read from memory as JSON Lines, timed
// against the goal of a second. Prints figures; judges nothing.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "classroom/record.h"
#include "classroom/record_stream.h"
#include "classroom/summary.h"
#include "texts/language.h"

namespace {

constexpr int records = 100000;
constexpr int learners = 30;
constexpr double goal_seconds = 1.0;

// Depends on r alone, so each run of the benchmark summarises the same records. Record 31 belongs
// to learner 1.
classroom::practice_record record_number(int r)
{
    static const char* const slips[] = {"d_i_for_d_imax", "other_direction", "first_not_last", "off_by_one"};
    classroom::practice_record p;
    p.name = "learner " + std::to_string(r % learners);
    p.time = classroom::utc_time(1798675200 + r * 60LL);
    p.version = "0.2.0";
    p.variant = 1 + r % 4;
    p.language = "en";
    p.values = {70, 50, 6, 77, 37, 12};
    p.seed = "learner " + std::to_string(r % learners);
    for (int q = 0; q < 20; ++q) {
        // Every fourth question is a swap, which makes 15 comparisons and 5 swaps in a record.
        const bool comparison = q % 4 != 3;
        // Among twenty consecutive values of r + q exactly four divide by 5, so each record has 16
        // right answers. Those four are 5 apart, so their remainders by 4 all differ and each slip
        // occurs once: for r = 0, questions 0, 5, 10 and 15 take slips 0, 1, 2 and 3.
        const bool right = (r + q) % 5 != 0;
        p.questions.push_back(
            {q + 2, comparison,
             comparison ? "k = 2: D[2] = 50 > D[3] = 6 ?  t/f" : "D[6] = 12 swaps with D[?] :", comparison ? 1 : 4,
             right ? (comparison ? 1 : 4) : (comparison ? 0 : 3), right, right ? "" : slips[(r + q) % 4]});
        p.right += right ? 1 : 0;
    }
    p.answered = 20;
    p.asked = 20;
    p.finished = true;
    p.seconds = 120 + r % 60;
    return p;
}

}  // namespace

int main()
{
    // All the lines are built before either clock starts, so making the records is not part of the
    // figure.
    std::string lines;
    for (int r = 0; r < records; ++r) {
        lines += classroom::record_line(record_number(r));
    }
    // Processor time adds up over threads, so it can exceed the elapsed time taken beside it.
    const std::clock_t cpu_start = std::clock();
    const auto start = std::chrono::steady_clock::now();
    classroom::summary_builder builder;
    const auto bad = classroom::read_records(lines, "class.jsonl", builder);
    // Asked for only after read_records() has passed the records to the builder.
    const classroom::class_summary s = builder.result();
    const std::string text = classroom::summary_text(s, texts::english);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    std::printf("summary of %d records (%.1f MB of JSON Lines, %zu bad): %.3f s\n", s.records,
                static_cast<double>(lines.size()) / 1e6, bad.size(), took.count());
    std::printf("processor time on all threads: %.3f s\n", cpu);
    // With all 100000 records counted, 0.25 s would print 0.25 and 400000 records a second.
    std::printf("against the goal of %.1f s: %.2f (below 1 meets it); %.0f records a second\n", goal_seconds,
                took.count() / goal_seconds, s.records / took.count());
    // The status depends on whether a text came out, not on the time taken.
    return text.empty() ? 1 : 0;
}
