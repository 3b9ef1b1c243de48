// The keys around the terminal: the text size (A− and A+, and Ctrl + and
// Ctrl − while the terminal has the focus), and the buttons under it that
// send what the keyboard's keys send, each group shown in the phase of the
// run that reads it.
import { page_words, say_text } from './words.js';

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

// What a question of practice waits for, as the program tells it.
export const answers = Object.freeze({ none: 0, true_or_false: 1, number: 2 });

// Which keys show: the number and Enter at the prompts, the steps in the
// viewer, Enter at the final wait; the legend of the marks while the
// viewer runs. In practice only the keys that act: no Play (nothing
// plays) and no Last (refused while questions remain), TRUE and FALSE at a
// comparison's question, the number at a swap's.
export class key_groups {
  constructor(practice, legend) {
    this.practice = practice;
    this.legend = legend;
    this.step_keys = document.getElementById('step_keys');
    this.pan_keys = document.getElementById('pan_keys');
    this.answer_keys = document.getElementById('answer_keys');
    this.entry = document.getElementById('entry');
    this.number_label = document.getElementById('number_label');
    for (const key of ['end', ' ']) {
      this.step_keys.querySelector(`[data-key="${key}"]`).hidden = practice;
    }
    this.result_written = false;
    this.phase = phases.starting;
    this.wanted = answers.none;
  }

  show(phase) {
    this.phase = phase;
    const viewer = phase === phases.viewer;
    this.step_keys.hidden = !viewer;
    this.legend.show(viewer);
    this.legend.keep_room(phase !== phases.ended);
    const asked = viewer && this.practice ? this.wanted : answers.none;
    this.answer_keys.hidden = asked !== answers.true_or_false;
    this.entry.hidden = !(phase === phases.entry || phase === phases.final || asked === answers.number);
    this.number_label.hidden = phase === phases.final;
    if (phase === phases.final) {
      say_text(page_words.press_enter);
    } else if (phase !== phases.ended) {
      say_text(page_words.running);
    }
  }

  // A question opened or closed: its keys show, or go.
  answer_wanted(kind) {
    this.wanted = kind;
    if (this.phase === phases.viewer) {
      this.show(this.phase);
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
