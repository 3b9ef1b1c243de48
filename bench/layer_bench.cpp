// The console text layer's hot paths on the in-memory back end: text and
// line ends, the cell writer with wrap and scroll, a whole dialogue, the
// number conversion and the key decoder.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/layer.h"
#include "devices/memory_backend.h"
#include "stream/key_decoder.h"
#include "tracer/dialogue.h"

namespace {

// The longest comparison line of the trace, 62 characters.
constexpr std::string_view trace_line = " :: Periksa : Untuk k=11 turun sampai k=1 --> D[k] > D[imax] ?";

// The in-memory back end keeps every row that scrolls out; a fresh one now
// and then keeps a long benchmark from filling memory with them.
constexpr int rows_before_restart = 4096;

class console_on_memory {
public:
    console_on_memory(int cols, int rows) : cols_(cols), rows_(rows) { restart(); }

    void restart()
    {
        screen_.emplace(cols_, rows_, 0x70);
        console::start(*screen_);
    }

    // Between timed stretches, so that the restart itself is not measured.
    void restart_every(benchmark::State& state, int& count, int limit)
    {
        if (++count < limit) {
            return;
        }
        count = 0;
        state.PauseTiming();
        restart();
        state.ResumeTiming();
    }

    devices::memory_backend& screen() { return *screen_; }

private:
    int cols_;
    int rows_;
    std::optional<devices::memory_backend> screen_;
};

// A line written and flushed, then CR: the cursor stays on one row, so
// this is the text path alone, with no scroll.
void write_text_and_flush(benchmark::State& state)
{
    console_on_memory c(80, 25);
    for (auto _ : state) {
        console::write_text(trace_line);
        console::write_char('\r');
        console::flush_output();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(trace_line.size() + 1));
}
BENCHMARK(write_text_and_flush);

// A line and write_line() on the bottom row: each line scrolls the window.
void write_line_scrolling(benchmark::State& state)
{
    console_on_memory c(80, 25);
    int lines = 0;
    for (auto _ : state) {
        console::write_text(trace_line);
        console::write_line();
        c.restart_every(state, lines, rows_before_restart);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(trace_line.size() + 2));
}
BENCHMARK(write_line_scrolling);

// Numbers of the table rows and the widest ones.
void write_int_and_flush(benchmark::State& state)
{
    constexpr std::array<std::int32_t, 8> values{70, 5, 94, 12, -2147483647 - 1, 2147483647, 0, -5};
    console_on_memory c(80, 25);
    std::size_t at = 0;
    for (auto _ : state) {
        console::write_int(values[at]);
        console::write_char('\r');
        console::flush_output();
        at = (at + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(write_int_and_flush);

// The cell writer byte by byte on a 40x10 window: a wrap every 40 bytes,
// and once the window is full a scroll with each wrap.
void put_byte_wrap_and_scroll(benchmark::State& state)
{
    console_on_memory c(40, 10);
    int bytes = 0;
    std::uint8_t b = 'A';
    for (auto _ : state) {
        console::put_byte(b);
        b = b == 'Z' ? 'A' : static_cast<std::uint8_t>(b + 1);
        c.restart_every(state, bytes, rows_before_restart * 40);
    }
    state.SetBytesProcessed(state.iterations());
}
BENCHMARK(put_byte_wrap_and_scroll);

// The whole dialogue for a count of 12 on an 80x25 window: every line of
// the trace, its colours and its scrolls. The argument is the choice.
void dialogue_count_12(benchmark::State& state)
{
    const std::string keys = "12\r" + std::to_string(state.range(0)) + "\r\r";
    for (auto _ : state) {
        devices::memory_backend screen(80, 25);
        screen.type(keys);
        console::start(screen);
        tracer::run run;
        tracer::run_dialogue(run);
        benchmark::DoNotOptimize(screen.scroll_count());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dialogue_count_12)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void convert_number(benchmark::State& state)
{
    constexpr std::array<std::string_view, 8> tokens{"12",    "4",    "-2147483648", "$FFFFFFFF",
                                                     "%1010", "+007", "12abc",       "2147483648"};
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(console::convert_number(tokens[at]));
        at = (at + 1) % tokens.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(convert_number);

// Plain keys, Enter and Backspace mixed with the sequences of xterm, VT220,
// rxvt and the Linux console, a UTF-8 character and a mouse report.
void key_decoder_stream(benchmark::State& state)
{
    const std::string stream = std::string("12\r") + "\x1b[A" + "\x1bOH" + "\x1b[1;5D" + "\x1b[3~" + "\x1b[7$" +
                               "\x1b\x1b[C" + "\x1b[[A" + "\xc3\xa9" + "\x7f" + "\x1b[<0;12;5M" + "\x1bOF" +
                               "\x1b[200~x\x1b[201~" + "abc";
    stream::key_decoder decoder;
    std::int64_t events = 0;
    for (auto _ : state) {
        for (const char c : stream) {
            decoder.feed(static_cast<std::uint8_t>(c));
            console::key_event e;
            while (decoder.take(e)) {
                benchmark::DoNotOptimize(e);
                ++events;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
}
BENCHMARK(key_decoder_stream);

}  // namespace

BENCHMARK_MAIN();
