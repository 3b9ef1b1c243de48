/*
 * Runs a scripted dialogue on an in-memory screen through a recording tee, and turns recorded rows
 * back into text or bytes for comparison. The tee's callback builds the viewer session from the
 * recording while the dialogue runs.
 */
#include "tests/support/recorded_run.h"

#include "decorators/record_tee.h"
#include "stream/cp437.h"
#include "tracer/trace.h"

namespace test {

recorded_run record_run(std::string_view script, const texts::language& words, int delay_ms, int cols, int rows,
                        const tracer::data_plan& data)
{
    screen s(cols, rows);
    s.run.settings = {&words, data};
    recorded_run out;
    decorators::record_tee tee(
        s.console, s.console, [&](console::backend&, console::run_observer&, const decorators::record_backend& record) {
            // The variant pointer must be set by the time the tee calls this. If it is never
            // called, the session stays as constructed.
            out.session =
                viewer::make_session(record.recorded(), *s.run.variant, words.viewer, delay_ms, s.run.values());
        });
    console::start(tee, tee);
    s.keys(script);
    out.status = s.run_dialogue();
    return out;
}

std::string text_of(const std::vector<console::cell>& row)
{
    std::string text;
    for (const console::cell& c : row) {
        text.push_back(static_cast<char>(c.byte));
    }
    text = stream::console_utf8(text);
    // For an all-blank row npos + 1 wraps to 0 and the whole text goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string bytes_of(const std::vector<console::cell>& row, std::size_t from, std::size_t count)
{
    std::string bytes;
    // Subtracting avoids the overflow that from + count would have with npos.
    for (std::size_t c = from; c < row.size() && c - from < count; ++c) {
        bytes.push_back(static_cast<char>(row[c].byte));
    }
    return bytes;
}

}  // namespace test
