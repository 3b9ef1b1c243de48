// What a run tells whoever follows it besides the window's cells: the
// trace's steps with the row each begins at, the rows the layer wrapped,
// the entries begun and the step the viewer shows, in words. The layer
// and the viewer call it; the recording consoles and the web page listen.
// Every event is optional: most listeners have no use for most of them.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace console {

// What a question on the viewer's screen waits for: nothing, t or f, or a
// number and Enter.
enum class answer_kind : std::uint8_t { none, true_or_false, number };

class run_observer {
public:
    virtual ~run_observer() = default;

    // A step of the trace begins at row `row` of the window.
    virtual void step_begins(const step_mark& s, int row)
    {
        (void)s;
        (void)row;
    }
    // The row `row` is full and the text goes on at the start of the next
    // one, which the layer wrapped to at the right edge; a listener that
    // keeps whole lines joins them.
    virtual void wrapped(int row) { (void)row; }
    // read_int() begins reading an entry: the first, the second, ...
    virtual void entry_begins() {}
    // The step now shown, in words with its values, for a screen reader.
    virtual void announce(std::string_view words) { (void)words; }
    // What the viewer's screen now waits for as an answer, for a page that
    // shows only the keys that answer it; none between questions.
    virtual void answer_wanted(answer_kind kind) { (void)kind; }
    // Practice took an answer: its question as the record keeps it, one
    // JSON object, for a page that reports each answer as it comes.
    virtual void question_answered(std::string_view record_json) { (void)record_json; }
};

}  // namespace console
