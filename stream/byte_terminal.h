// A console drawn on a VT/ECMA-48 terminal as a stream of bytes: the cells
// through the terminal encoder, the keys through the key decoder, the
// failure report in the terminal's own colours, and the terminal handed
// back on the way out. What this holds is the same for every such terminal;
// a back end gives only its own I/O: where the bytes go and where the keys
// come from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/backend.h"
#include "console/cell.h"
#include "stream/key_stream.h"
#include "stream/terminal_encoder.h"

namespace stream {

class byte_terminal : public console::backend {
public:
    console::console_info info() override;
    void set_cell(int col, int row, std::uint8_t byte, std::uint8_t attr) override;
    void scroll_up(std::uint8_t attr) override;
    void blank(std::uint8_t attr) override;
    bool scroll_rows(int top, int bottom, int by, std::uint8_t attr) override;
    void place_cursor(int col, int row) override;
    console::key_event next_key() override;
    // Cut short when changed() says the window changed.
    console::key_wait wait_key(int timeout_ms, console::key_event& e) override;
    // The terminal's alternate screen.
    bool open_second_screen(int& cols, int& rows) override;
    void close_second_screen() override;
    void write_stdout(std::string_view bytes) override;
    void write_stderr(std::string_view bytes) override;
    [[noreturn]] void end_process(int status) override;

    // Hands the batch of sequences to the terminal.
    void send();
    // The last output, the second screen left, and the terminal's own
    // colours, text set and a visible cursor; once.
    void hand_back();
    // hand_back() runs when the program exits, before this terminal is
    // taken down.
    void hand_back_at_exit();

protected:
    // Where a back end's bytes go.
    enum class sink : std::uint8_t { terminal, standard_output, standard_error };
    // What a read of key bytes waits for.
    enum class key_read : std::uint8_t {
        key,               // the next key, however long it takes
        key_or_change,     // the next key, or a change of the window
        rest_of_sequence,  // the rest of a key's sequence begun
    };

    byte_terminal(terminal_kind kind, key_decoder::source keys_from);

    // The window has this size from now on.
    void take_size(int cols, int rows);
    int cols() const { return cols_; }
    int rows() const { return rows_; }
    terminal_encoder& encoder() { return encoder_; }

    virtual void put(sink to, std::string_view bytes) = 0;
    // Fills data as key_stream's read does.
    virtual int read_keys(std::uint8_t* data, std::size_t capacity, int wait_ms, key_read how) = 0;
    // The failure report on standard output shows on this terminal.
    virtual bool report_on_terminal() const { return true; }
    // Before anything is drawn: the terminal may have been used by another
    // program meanwhile.
    virtual void catch_up() {}
    // A wait for a key or a change ended with no key: whether the window
    // changed its size or lost the second screen.
    virtual bool changed() { return false; }
    // The second screen is shown, or no longer.
    virtual void second_screen_shown(bool shown) { (void)shown; }
    // The last bytes are sent: what the device itself keeps goes back.
    virtual void handed_back() {}

private:
    int read(std::uint8_t* data, std::size_t capacity, int wait_ms, bool or_change);
    // Back on the window after the second screen: drawn again from its
    // cells where the terminal may not give it back.
    void window_back();

    static constexpr std::size_t send_threshold = 8192;
    // The window as the layer sees it: 80x25 while its size is not known.
    int cols_ = 80;
    int rows_ = 25;
    bool size_known_ = false;
    // Builds the batch of sequences that the next write sends.
    terminal_encoder encoder_;
    // The window's cells, as the layer set them, kept while the second
    // screen is shown.
    console::grid window_;
    key_stream keys_;
    bool second_screen_ = false;
    bool report_started_ = false;
    bool handed_back_ = false;
};

}  // namespace stream
