#include "quiz/quiz.h"

#include "console/console.h"
#include "quiz/view.h"
#include "viewer/viewer.h"

namespace quiz {

std::optional<score> show(console::backend& screen, const viewer::session& s, const texts& words)
{
    int cols = 0;
    int rows = 0;
    if (s.steps.empty() || !screen.open_second_screen(cols, rows)) {
        return std::nullopt;
    }
    const paper p = paper_of(s);
    model m = first_model(s, p, words, rows);
    viewer::frame shown;
    viewer::draw(screen, view(m, cols, rows), shown);
    for (;;) {
        console::key_event e;
        if (screen.wait_key(-1, e) == console::key_wait::key) {
            m = update(m, e);
        } else {
            if (int c = 0, r = 0; screen.resized(c, r)) {
                cols = c;
                rows = r;
            }
            shown.clear();
            m = resize(m, rows);
        }
        if (m.view.leaving) {
            break;
        }
        viewer::draw(screen, view(m, cols, rows), shown);
    }
    screen.close_second_screen();
    return score_of(m);
}

void write_score(const score& sc, const texts& words)
{
    console::write_text(words.score_head);
    console::write_int(sc.right);
    console::write_text(words.score_out_of);
    console::write_int(sc.asked);
    console::write_text(words.score_of_all);
    console::write_int(sc.questions);
    console::write_text(words.score_tail);
    console::write_line();
}

}  // namespace quiz
