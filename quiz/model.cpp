#include "quiz/model.h"

#include <algorithm>

#include "console/number.h"
#include "viewer/array_state.h"

namespace quiz {
namespace {

namespace key_code = console::key_code;
using console::key_event;

namespace key_byte = console::key_byte;

const key_event next_step{key_event::kind::special, key_code::right};

bool is_special(const key_event& k, std::uint8_t code) { return k.what == key_event::kind::special && k.code == code; }

// A key the viewer takes for the next step: it would go on from here.
bool is_forward(const model& m, const key_event& k) { return viewer::update(m.view, k).current == m.view.current + 1; }

int question_of(const model& m, int step)
{
    const auto& at = m.questions->at_step;
    return step >= 0 && step < static_cast<int>(at.size()) ? at[static_cast<std::size_t>(step)] : -1;
}

bool unanswered(const model& m, int step)
{
    const int q = question_of(m, step);
    return q >= 0 && !m.given[static_cast<std::size_t>(q)];
}

bool questions_left(const model& m)
{
    return std::any_of(m.given.begin(), m.given.end(), [](const auto& g) { return !g.has_value(); });
}

model give(model m, std::int32_t value)
{
    m.given[static_cast<std::size_t>(question_of(m, m.view.current + 1))] = value;
    m.asking = false;
    m.typed = {};
    m.view = viewer::update(m.view, next_step);
    return m;
}

// Keys at a step, with no question open.
model stepping(model m, const key_event& k)
{
    if (is_special(k, key_code::end) && questions_left(m)) {
        m.note = notice::end_refused;
        return m;
    }
    if (is_forward(m, k) && unanswered(m, m.view.current + 1)) {
        m.asking = true;
        m.typed = {};
        return m;
    }
    m.view = viewer::update(m.view, k);
    return m;
}

// Keys that put the question away and act as at the step itself.
model put_away(model m, const key_event& k)
{
    m.asking = false;
    m.typed = {};
    return stepping(m, k);
}

// t or f answer; a key that goes back or leaves acts as at the step; a
// pan keeps the question; any other key is answered with the hint.
model answer_outcome(model m, const key_event& k)
{
    if (k.what == key_event::kind::character && (k.code | 0x20) == 't') {
        return give(m, 1);
    }
    if (k.what == key_event::kind::character && (k.code | 0x20) == 'f') {
        return give(m, 0);
    }
    const viewer::model moved = viewer::update(m.view, k);
    if (moved.leaving || moved.current < m.view.current || is_special(k, key_code::end)) {
        return put_away(m, k);
    }
    if (moved.current == m.view.current && moved.pan != m.view.pan) {
        m.view = moved;
        return m;
    }
    m.note = notice::t_or_f;
    return m;
}

// What a number is made of: digits, a sign, '$' and hexadecimal digits
// after it, '%', blanks; the editing keys are controls.
bool types_into_number(const console::line& typed, std::uint8_t ch)
{
    if (ch < 0x20 || ch == 0x7F) {
        return true;
    }
    if ((ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '$' || ch == '%' || ch == ' ') {
        return true;
    }
    const auto lower = static_cast<std::uint8_t>(ch | 0x20);
    return lower >= 'a' && lower <= 'f' && typed.text.find('$') != std::string::npos;
}

// Only the first word counts, as at the program's prompts; a line of
// blanks is no answer yet.
model take_number(model m)
{
    const std::string t = m.typed.text;
    const console::word w = console::first_word(t);
    m.typed = {};
    if (w.begin == w.end) {
        return m;
    }
    const auto value = console::convert_number(
        std::string_view(t).substr(static_cast<std::size_t>(w.begin), static_cast<std::size_t>(w.end - w.begin)));
    if (!value) {
        m.note = notice::not_a_number;
        return m;
    }
    const question& q = m.questions->questions[static_cast<std::size_t>(question_of(m, m.view.current + 1))];
    const index_range r = partner_range(*m.view.run, q);
    if (*value < r.first || *value > r.last) {
        m.note = notice::not_an_index;
        m.refused = *value;
        m.range = r;
        return m;
    }
    return give(m, *value);
}

model answer_partner(model m, const key_event& k)
{
    switch (k.what) {
    case key_event::kind::character:
        if (k.code == key_byte::enter) {
            return take_number(m);
        }
        if (k.code == key_byte::escape || k.code == 'q') {
            return put_away(m, k);
        }
        if (!types_into_number(m.typed, k.code)) {
            m.note = notice::not_a_number;
            return m;
        }
        m.typed = console::edit(m.typed, k);
        return m;
    case key_event::kind::special:
        if (is_special(k, key_code::up)) {
            return put_away(m, k);
        }
        m.typed = console::edit(m.typed, k);
        return m;
    case key_event::kind::end_of_input: return put_away(m, k);
    default: return m;
    }
}

}  // namespace

model first_model(const viewer::session& s, const paper& p, const texts::practice_words& words,
                  viewer::window_size window)
{
    model m;
    m.view = viewer::first_model(s, window);
    m.questions = &p;
    m.words = &words;
    m.given.assign(p.questions.size(), std::nullopt);
    return m;
}

model update(model m, const key_event& event)
{
    m.note = notice::none;
    const std::optional<key_event> key = m.keys.take(event);
    if (!key) {
        return m;
    }
    const key_event& k = *key;
    // The help, over a question too: the next key puts it away.
    if (m.view.help && k.what != key_event::kind::end_of_input) {
        m.view.help = false;
        return m;
    }
    if (k.what == key_event::kind::character && k.code == '?') {
        m.view.help = true;
        return m;
    }
    const question* q = asked_now(m);
    if (q == nullptr) {
        return stepping(m, k);
    }
    // The trace scrolls with the question still open.
    if (is_special(k, key_code::page_up) || is_special(k, key_code::page_down)) {
        m.view = viewer::update(m.view, k);
        return m;
    }
    return q->kind == ask::outcome ? answer_outcome(m, k) : answer_partner(m, k);
}

model tick(model m) { return m.view.playing && !m.view.help ? update(m, next_step) : m; }

model resize(model m, viewer::window_size window)
{
    m.view = viewer::resize(m.view, window);
    return m;
}

const question* asked_now(const model& m)
{
    const int q = m.asking ? question_of(m, m.view.current + 1) : -1;
    return q >= 0 ? &m.questions->questions[static_cast<std::size_t>(q)] : nullptr;
}

const question* answered_here(const model& m)
{
    const int q = question_of(m, m.view.current);
    if (q < 0 || !m.given[static_cast<std::size_t>(q)]) {
        return nullptr;
    }
    return &m.questions->questions[static_cast<std::size_t>(q)];
}

std::int32_t given_to(const model& m, const question& q)
{
    const auto index = static_cast<std::size_t>(&q - m.questions->questions.data());
    return m.given[index].value_or(0);
}

index_range partner_range(const viewer::session& s, const question& q)
{
    // The complement of the cells placed before the pass, which stand at
    // one end of the row.
    const viewer::array_state& a = viewer::state_at(s, q.step);
    const auto n = static_cast<std::int32_t>(a.values.size());
    if (a.sorted_from > a.sorted_to) {
        return {1, n};
    }
    return a.sorted_from == 1 ? index_range{a.sorted_to + 1, n} : index_range{1, a.sorted_from - 1};
}

score score_of(const model& m)
{
    score s;
    s.asked = static_cast<int>(m.given.size());
    for (std::size_t j = 0; j < m.given.size(); ++j) {
        if (m.given[j]) {
            ++s.answered;
            s.right += *m.given[j] == m.questions->questions[j].answer ? 1 : 0;
        }
    }
    return s;
}

}  // namespace quiz
