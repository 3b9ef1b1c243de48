/*
 * Runs practice as a mode of the viewer's loop and turns the state it ends in into an attempt. The
 * loop calls the local mode object, which passes keys, ticks and sizes to the quiz model's pure
 * functions and stores the model they return. Answers are reported to the observer while the loop
 * runs; the score, answers and review are worked out after it.
 */
#include "quiz/quiz.h"

#include "console/console.h"
#include "quiz/answers.h"
#include "quiz/review.h"
#include "quiz/view.h"
#include "texts/language.h"
#include "viewer/viewer.h"

namespace quiz {

std::optional<attempt> practise(console::backend& screen, console::run_observer& events, const viewer::session& s,
                                const texts::practice_words& words)
{
    struct asking final : viewer::mode {
        paper questions;
        const texts::practice_words* words;
        console::run_observer* events;
        model state;
        void start(const viewer::session& run, viewer::window_size window) override
        {
            // The model keeps pointers to questions and words, so both must be set before the run
            // starts, and this object must stay in place while state is used.
            state = first_model(run, questions, *words, window);
        }
        const viewer::model& steps() const override { return state.view; }
        // Each answer as it is given, for a listener that keeps them as they come.
        void key(const console::key_event& e) override
        {
            // update replaces the whole state, so the earlier answers are copied first; an answer
            // is new where this copy is empty and the state is not, which reports it once.
            const std::vector<std::optional<std::int32_t>> before = state.given;
            state = update(state, e);
            for (std::size_t j = 0; j < before.size(); ++j) {
                if (!before[j] && state.given[j]) {
                    events->question_answered(answer_line(state, j));
                }
            }
        }
        // The qualified name is needed: a plain tick here would find this member, not the function
        // over the model.
        void tick() override { state = quiz::tick(state); }
        void resize(viewer::window_size window) override { state = quiz::resize(state, window); }
        viewer::frame view(viewer::window_size window) const override { return quiz::view(state, window); }
        std::string spoken() const override { return quiz::spoken(state); }
        console::answer_kind wanted() const override
        {
            const question* q = asked_now(state);
            if (q == nullptr) {
                return console::answer_kind::none;
            }
            return q->kind == ask::outcome ? console::answer_kind::true_or_false : console::answer_kind::number;
        }
    } practice;
    practice.questions = paper_of(s);
    practice.words = &words;
    practice.events = &events;
    if (!viewer::run(screen, events, s, practice)) {
        return std::nullopt;
    }
    const model& end = practice.state;
    // The current step counts from 0: with 12 steps, finished is true only at 11. The attempt
    // holds values and no pointers into practice, which ends with this call.
    return attempt{score_of(end), answers_of(end), end.view.current + 1 == static_cast<int>(end.view.run->steps.size()),
                   review_rows(end)};
}

std::optional<score> show(console::backend& screen, console::run_observer& events, const viewer::session& s,
                          const texts::practice_words& words)
{
    const std::optional<attempt> done = practise(screen, events, s, words);
    return done ? std::optional<score>(done->sc) : std::nullopt;
}

void write_score(const score& sc, const texts::practice_words& words)
{
    console::write_text(score_text(sc, words));
    console::write_line();
}

}  // namespace quiz
