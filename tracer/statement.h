// The tracer's output statements: a run of writes closed by a flush or by
// its line end, each followed by the status check.
#pragma once

#include <string_view>

#include "console/console.h"

namespace tracer {

// Closes a run of writes that does not end its line.
inline void end_statement()
{
    console::flush_output();
    console::check_io();
}

// Closes a run of writes with its line end.
inline void end_line()
{
    console::write_line();
    console::check_io();
}

inline void blank_line() { end_line(); }

// One text as a statement of its own.
inline void text(std::string_view s)
{
    console::write_text(s);
    end_statement();
}

// One text and its line end.
inline void line(std::string_view s)
{
    console::write_text(s);
    end_line();
}

}  // namespace tracer
