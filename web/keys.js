// The keys around the terminal: the text size (A− and A+, and Ctrl + and
// Ctrl − while the terminal has the focus), and the buttons under it that
// send what the keyboard's keys send, each group shown in the phase of the
// run that reads it.
import { say_text } from './words.js';

// The phases of a run, as the program's calls tell them.
export const phases = Object.freeze({
  starting: 'starting',
  entry: 'entry',
  viewer: 'viewer',
  final: 'final',
  ended: 'ended',
});

// The step of the text size that a key asks for: 1, -1, or 0 for none.
function size_step(event) {
  if (!event.ctrlKey || event.altKey || event.metaKey) {
    return 0;
  }
  if (event.key === '+' || event.key === '=') {
    return 1;
  }
  return event.key === '-' || event.key === '_' ? -1 : 0;
}

// Outside the terminal the browser's own zoom keeps Ctrl + and Ctrl −;
// inside, they change the text and the terminal does not see them.
export function size_keys(screen, area) {
  const step_by = (step) => {
    screen.step_text_size(step);
    screen.focus_if_fine();
  };
  document.getElementById('smaller').addEventListener('click', () => step_by(-1));
  document.getElementById('larger').addEventListener('click', () => step_by(1));
  area.addEventListener(
    'keydown',
    (event) => {
      const step = size_step(event);
      if (step !== 0) {
        event.preventDefault();
        event.stopPropagation();
        screen.step_text_size(step);
      }
    },
    true,
  );
}

// What a button sends: the cursor keys in the terminal's cursor mode,
// any other key as its own text.
function key_bytes(term, name) {
  const cursor = term.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[';
  return { home: `${cursor}H`, left: `${cursor}D`, right: `${cursor}C`, end: `${cursor}F` }[name] ?? name;
}

// The buttons and the number field type into the terminal as its keys do.
export function key_buttons(screen) {
  const type = (bytes) => {
    screen.term.input(bytes, true);
    screen.focus_if_fine();
  };
  for (const button of document.querySelectorAll('#keys button[data-key]')) {
    button.addEventListener('click', () => type(key_bytes(screen.term, button.dataset.key)));
  }
  const number = document.getElementById('number');
  document.getElementById('entry').addEventListener('submit', (event) => {
    event.preventDefault();
    type(`${number.value}\r`);
    number.value = '';
  });
}

// Which keys show: the number and Enter at the prompts, the steps in the
// viewer (with the answers in practice), Enter at the final wait; the
// legend of the marks while the viewer runs.
export class key_groups {
  constructor(practice, legend) {
    this.practice = practice;
    this.legend = legend;
    this.step_keys = document.getElementById('step_keys');
    this.pan_keys = document.getElementById('pan_keys');
    this.answer_keys = document.getElementById('answer_keys');
    this.entry = document.getElementById('entry');
    this.number_label = document.getElementById('number_label');
    this.result_written = false;
  }

  show(phase) {
    const viewer = phase === phases.viewer;
    this.step_keys.hidden = !viewer;
    this.legend.show(viewer);
    this.answer_keys.hidden = !(viewer && this.practice);
    this.entry.hidden = !(phase === phases.entry || phase === phases.final || (viewer && this.practice));
    this.number_label.hidden = phase === phases.final;
    if (phase === phases.final) {
      say_text('Press Enter to finish.');
    } else if (phase !== phases.ended) {
      say_text('Running.');
    }
  }

  // The viewer's trace is cut at the window's edge (or not): the pan
  // buttons show while it is.
  trace_cut(cut) {
    this.pan_keys.hidden = !cut;
  }

  // A run starts afresh: no result written yet.
  start() {
    this.result_written = false;
    this.show(phases.starting);
  }

  // The program's result stands: what is left is the final wait.
  written() {
    this.result_written = true;
    this.show(phases.final);
  }

  // The viewer's screen opened or closed: back to the entry, or to the
  // final wait once the result is written.
  second_screen(open) {
    if (open) {
      this.show(phases.viewer);
    } else {
      this.show(this.result_written ? phases.final : phases.entry);
    }
  }
}
