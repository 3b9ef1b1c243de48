#include "classroom/summary.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

#include "stream/spelled_out.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace classroom {
namespace {

// A field from a record file as a terminal is given it: every byte that
// would act there (a control, DEL, a C1 control, a byte that is no UTF-8)
// spelled out, as messages show what they quote.
std::string shown(std::string_view field) { return stream::spelled_out(field); }

// Columns a text takes on a terminal: one for each character of UTF-8.
std::size_t columns_of(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A better score: the larger share of the run's questions, then more right.
bool better(const score_of_run& a, const score_of_run& b)
{
    const std::int64_t left = static_cast<std::int64_t>(a.right) * std::max(b.asked, 1);
    const std::int64_t right = static_cast<std::int64_t>(b.right) * std::max(a.asked, 1);
    return left != right ? left > right : a.right > b.right;
}

std::string answer_text(const question_record& q, std::int32_t v)
{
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
    return s.example_name + ": " + q.asked + "  " + std::string(w.said) + " " + answer_text(q, q.given) + ", " +
           std::string(w.answer) + " " + answer_text(q, q.expected);
}

std::string counts(const class_summary& s, const summary_words& w)
{
    return std::to_string(s.records) + " " + std::string(w.records) + ", " + std::to_string(s.learners.size()) + " " +
           std::string(w.learners);
}

summary_table learners_table(const class_summary& s, const summary_words& w)
{
    summary_table t{
        {std::string(w.name), std::string(w.runs), std::string(w.last), std::string(w.best), std::string(w.time)},
        {false, true, true, true, true},
        {},
        {}};
    for (const learner_row& l : s.learners) {
        t.rows.push_back(
            {l.name, std::to_string(l.runs), score_text(l.last), score_text(l.best), duration_text(l.seconds)});
    }
    return t;
}

summary_table slips_table(const class_summary& s, const summary_words& w, const texts::feedback_texts& names)
{
    summary_table t{{std::string(w.slip), std::string(w.times), std::string(w.learners), std::string(w.example)},
                    {false, true, true, false},
                    {},
                    {}};
    for (const slip_row& r : s.slips) {
        t.rows.push_back(
            {slip_words(r.slip, names), std::to_string(r.times), std::to_string(r.learners), example_text(r, w)});
        t.row_ids.push_back(r.slip);
    }
    return t;
}

std::string kind_name(const kind_row& k, const summary_words& w)
{
    return std::string(k.comparison ? w.comparison : w.swap);
}

std::string share(int part, int whole)
{
    return whole > 0 ? std::to_string((200 * part + whole) / (2 * whole)) + "%" : std::string("-");
}

summary_table kinds_table(const class_summary& s, const summary_words& w)
{
    summary_table t{
        {std::string(w.kind), std::string(w.right), std::string(w.answered), ""}, {false, true, true, true}, {}, {}};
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

namespace {

// A share of the lines read into a summary of its own, with the numbers
// (from 0) of those that are no record.
struct part {
    summary_builder read;
    std::vector<std::size_t> bad;
};

void read_part(const std::vector<std::string_view>& lines, std::size_t from, std::size_t to, part& into)
{
    for (std::size_t n = from; n < to; ++n) {
        if (const std::optional<practice_record> r = read_record(lines[n])) {
            into.read.add(*r);
        } else if (lines[n].find_first_not_of(" \t") != std::string_view::npos) {
            into.bad.push_back(n);
        }
    }
}

// The lines are independent, so a large class's are read on several
// threads where the platform has them, each share into its own summary;
// the shares are then joined in the lines' order, so that no record is
// kept once it is counted.
std::vector<part> read_lines(const std::vector<std::string_view>& lines)
{
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
    constexpr std::size_t lines_a_thread = 2000;
    const std::size_t threads = std::clamp<std::size_t>(lines.size() / lines_a_thread, 1,
                                                        std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
    std::vector<part> parts(threads);
    std::vector<std::thread> helpers;
    const std::size_t share = (lines.size() + threads - 1) / threads;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back(read_part, std::cref(lines), std::min(lines.size(), t * share),
                             std::min(lines.size(), (t + 1) * share), std::ref(parts[t]));
    }
    read_part(lines, 0, std::min(lines.size(), share), parts[0]);
    for (auto& h : helpers) {
        h.join();
    }
#else
    std::vector<part> parts(1);
    read_part(lines, 0, lines.size(), parts[0]);
#endif
    return parts;
}

}  // namespace

int score_of_run::percent() const { return asked > 0 ? (200 * right + asked) / (2 * asked) : 0; }

void summary_builder::add(const practice_record& r)
{
    ++records_;
    learner& l = learners_[r.name];
    const score_of_run sc{r.right, r.asked};
    if (l.runs == 0 || better(sc, l.best)) {
        l.best = sc;
    }
    // The latest run is the last; of two at the same second, the later line.
    if (l.runs == 0 || r.time >= l.last_time) {
        l.last = sc;
        l.last_time = r.time;
    }
    ++l.runs;
    l.seconds += r.seconds;
    for (const question_record& q : r.questions) {
        kind_row& k = kinds_[q.comparison ? 0 : 1];
        ++k.answered;
        k.right += q.right ? 1 : 0;
        if (q.right || q.slip.empty()) {
            continue;
        }
        slip_seen& s = slips_[q.slip];
        if (s.times == 0) {
            s.example_name = r.name;
            s.example = q;
        }
        ++s.times;
        s.learners.insert(r.name);
    }
}

void summary_builder::join(const summary_builder& later)
{
    records_ += later.records_;
    for (const auto& [name, b] : later.learners_) {
        const auto [at, fresh] = learners_.try_emplace(name, b);
        if (fresh) {
            continue;
        }
        learner& l = at->second;
        // As add() takes them one by one: the first best, the latest last.
        if (better(b.best, l.best)) {
            l.best = b.best;
        }
        if (b.last_time >= l.last_time) {
            l.last = b.last;
            l.last_time = b.last_time;
        }
        l.runs += b.runs;
        l.seconds += b.seconds;
    }
    for (const auto& [id, b] : later.slips_) {
        const auto [at, fresh] = slips_.try_emplace(id, b);
        if (!fresh) {
            at->second.times += b.times;
            at->second.learners.insert(b.learners.begin(), b.learners.end());
        }
    }
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        kinds_[k].right += later.kinds_[k].right;
        kinds_[k].answered += later.kinds_[k].answered;
    }
}

class_summary summary_builder::result() const
{
    class_summary out;
    out.records = records_;
    out.kinds = kinds_;
    for (const auto& [name, l] : learners_) {
        out.learners.push_back({name, l.runs, l.last, l.best, l.seconds});
    }
    for (const auto& [name, s] : slips_) {
        out.slips.push_back({name, s.times, static_cast<int>(s.learners.size()), s.example_name, s.example});
    }
    std::stable_sort(out.slips.begin(), out.slips.end(),
                     [](const slip_row& a, const slip_row& b) { return a.times > b.times; });
    return out;
}

std::vector<bad_line> read_records(std::istream& in, const std::string& file, summary_builder& into)
{
    std::string text;
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    return read_records(std::string_view(text), file, into);
}

std::vector<bad_line> read_records(std::string_view text, const std::string& file, summary_builder& into)
{
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        at = end + 1;
    }
    std::vector<bad_line> bad;
    for (const part& p : read_lines(lines)) {
        into.join(p.read);
        for (const std::size_t n : p.bad) {
            bad.push_back({file, n + 1});
        }
    }
    return bad;
}

std::string duration_text(std::int64_t seconds)
{
    char text[48];
    const auto h = static_cast<long long>(seconds / 3600);
    const auto m = static_cast<long long>(seconds / 60 % 60);
    const auto s = static_cast<long long>(seconds % 60);
    if (h > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    }
    return text;
}

// Each cell as a terminal is given it, so that the widths are those it shows.
std::string table_text(const summary_table& raw)
{
    summary_table t = raw;
    for (auto& row : t.rows) {
        for (auto& cell : row) {
            cell = shown(cell);
        }
    }
    std::vector<std::size_t> width(t.head.size());
    for (std::size_t c = 0; c < t.head.size(); ++c) {
        width[c] = columns_of(t.head[c]);
        for (const auto& row : t.rows) {
            width[c] = std::max(width[c], columns_of(row[c]));
        }
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string pad(width[c] - columns_of(cells[c]), ' ');
            out += c > 0 ? "  " : "";
            out += t.numeric[c] ? pad + cells[c] : cells[c] + (c + 1 < cells.size() ? pad : "");
        }
        out.erase(out.find_last_not_of(' ') + 1);
        return out + "\n";
    };
    std::string out = line(t.head);
    for (const auto& row : t.rows) {
        out += line(row);
    }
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
    for (const named& n : slips) {
        if (n.id == id) {
            return std::string(w.*n.words);
        }
    }
    return std::string(id);
}

summary_tables tables_of(const class_summary& s, const texts::language& l)
{
    const summary_words& w = l.summary;
    return {counts(s, w), learners_table(s, w), slips_table(s, w, l.practice.reasons), kinds_table(s, w)};
}

std::string summary_text(const class_summary& s, const texts::language& l)
{
    const summary_words& w = l.summary;
    const summary_tables t = tables_of(s, l);
    std::string out = std::string(w.title) + ": " + t.counts + "\n\n";
    out += std::string(w.learners_heading) + "\n" + table_text(t.learners) + "\n";
    out += std::string(w.slips) + "\n";
    out += s.slips.empty() ? std::string(w.no_slips) + "\n" : table_text(t.slips);
    out += "\n" + std::string(w.kinds) + "\n" + table_text(t.kinds);
    return out;
}

std::string summary_csv(const class_summary& s)
{
    std::string out = "name,runs,last_score,best_score,seconds\n";
    for (const learner_row& l : s.learners) {
        out += csv_field(l.name) + "," + std::to_string(l.runs) + "," + std::to_string(l.last.percent()) + "," +
               std::to_string(l.best.percent()) + "," + std::to_string(l.seconds) + "\n";
    }
    return out;
}

}  // namespace classroom
