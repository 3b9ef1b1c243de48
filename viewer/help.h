// The help screen `?` opens over the viewer and practice mode: the keys a
// line each, what each mark and colour of the step's array means, each
// after a sample cell, and that any key goes back; and the pane's one-line
// legend of the same marks.
#pragma once

#include <span>

#include "texts/language.h"
#include "viewer/layout.h"
#include "viewer/window_size.h"

namespace viewer {

// A whole window of help: a mode's own keys (none for the viewer) before
// the viewer's, then the marks. Rows that do not fit are left out.
frame help_view(const texts::viewer_words& w, std::span<const texts::text> mode_keys, window_size window);

// The legend on one row from col on, as much of it as fits.
void draw_legend(canvas& c, const texts::viewer_words& w, int col, int row);

}  // namespace viewer
