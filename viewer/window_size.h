// A window's size in cells, columns across and rows down, as one value so
// that the two cannot change places at a call.
#pragma once

namespace viewer {

struct window_size {
    int cols = 80;
    int rows = 25;

    friend bool operator==(const window_size&, const window_size&) = default;
};

}  // namespace viewer
