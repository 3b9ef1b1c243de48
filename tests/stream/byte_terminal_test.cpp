// The byte terminal's cells: a write is drawn only inside the window's
// size as last taken; one outside it (a layer behind on a shrink) is
// refused, neither drawn nor kept.
#include "stream/byte_terminal.h"

#include <gtest/gtest.h>

#include <string>

namespace stream {
namespace {

class bytes_kept final : public byte_terminal {
public:
    bytes_kept(int cols, int rows) : byte_terminal({}, key_decoder::source::stream) { take_size(cols, rows); }
    void resize(int cols, int rows) { take_size(cols, rows); }
    std::string sent;

private:
    void put(sink to, std::string_view bytes) override
    {
        if (to == sink::terminal) {
            sent += bytes;
        }
    }
    int read_keys(std::uint8_t*, std::size_t, int, key_read) override { return -1; }
};

TEST(byte_terminal, a_cell_outside_the_window_is_refused)
{
    struct case_t {
        const char* name;
        int col;
        int row;
    };
    const case_t outside[] = {
        {"right of the last column", 21, 1},
        {"below the last row", 1, 6},
        {"both", 200, 60},
        {"column 0", 0, 1},
        {"row 0", 1, 0},
    };
    for (const case_t& c : outside) {
        bytes_kept term(200, 60);
        term.resize(20, 5);
        term.set_cell(c.col, c.row, 'X', 0x70);
        term.send();
        EXPECT_EQ(term.sent.find('X'), std::string::npos) << c.name;
    }
    bytes_kept term(200, 60);
    term.resize(20, 5);
    term.set_cell(20, 5, 'X', 0x70);
    term.send();
    EXPECT_NE(term.sent.find('X'), std::string::npos) << "the last cell is inside";
}

}  // namespace
}  // namespace stream
