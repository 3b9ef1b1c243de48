// The page's terminal: it takes the columns and rows that fit its area
// (unless the query gives them) and follows the area's size and the text
// size.
import { Terminal } from './xterm.mjs';
import { FitAddon } from './addon-fit.mjs';
import { query, replace_address, whole_number } from './query.js';

const default_size = 15;
const narrow_size = 10;
const least_size = 6;
const most_size = 48;

export class page_terminal {
  constructor(area) {
    this.fixed_cols = whole_number('cols', 20, 500);
    this.fixed_rows = whole_number('rows', 2, 500);
    this.text_size = whole_number('size', least_size, most_size) ?? (innerWidth < 600 ? narrow_size : default_size);
    this.term = new Terminal({
      cols: this.fixed_cols ?? 80,
      rows: this.fixed_rows ?? 25,
      fontSize: this.text_size,
      scrollback: 10000,
      cursorBlink: false,
      fontFamily: 'monospace',
      screenReaderMode: query.has('reader'),
    });
    this.fit_addon = new FitAddon();
    this.term.loadAddon(this.fit_addon);
    this.term.open(area);
    // The box as large as the grid of whole cells, with no band of the
    // terminal's own black beside or under it.
    this.term.onRender(() => this.fit_box());
    this.fit();
    new ResizeObserver(() => this.fit()).observe(area);
    // A touch screen's keyboard stays down unless its user opens it.
    this.fine_pointer = matchMedia('(pointer: fine)');
  }

  // The columns and rows that fit the terminal's area, unless the query
  // gives them.
  fit() {
    const fits = this.fit_addon.proposeDimensions();
    const cols = this.fixed_cols ?? fits?.cols ?? this.term.cols;
    const rows = this.fixed_rows ?? fits?.rows ?? this.term.rows;
    if (cols !== this.term.cols || rows !== this.term.rows) {
      this.term.resize(cols, rows);
    }
  }

  fit_box() {
    const grid = this.term.element.querySelector('.xterm-screen');
    if (grid && grid.style.width) {
      this.term.element.style.width = grid.style.width;
      this.term.element.style.height = grid.style.height;
    }
  }

  // The text size by a step of one pixel, within its limits, kept in the
  // address.
  step_text_size(step) {
    const size = Math.min(most_size, Math.max(least_size, this.text_size + step));
    if (size === this.text_size) {
      return;
    }
    this.text_size = size;
    this.term.options.fontSize = size;
    this.fit();
    query.set('size', String(size));
    replace_address();
    dispatchEvent(new CustomEvent('seltrace-text-size', { detail: size }));
  }

  // Whether a row of the window above its last two ends in the viewer's
  // mark of a row cut at the right edge, or begins (after the marker
  // column) with the one of a row panned from the left.
  trace_cut() {
    const buffer = this.term.buffer.active;
    for (let row = 0; row < this.term.rows - 2; row += 1) {
      const text = buffer.getLine(buffer.viewportY + row)?.translateToString(false) ?? '';
      if (text[this.term.cols - 1] === '\u00bb' || text[1] === '\u00ab') {
        return true;
      }
    }
    return false;
  }

  // Keyboard focus back in the terminal, where a mouse or touchpad is used.
  focus_if_fine() {
    if (this.fine_pointer.matches) {
      this.term.focus();
    }
  }
}
