// The web page around seltrace: a terminal that fills the page's area, the
// program run in it with the page's query as its command line, keys to tap
// under it, and the end of the run in words.
import { Terminal } from './xterm.mjs';
import { FitAddon } from './addon-fit.mjs';

// Query keys of the page itself, not passed to the program.
const page_keys = new Set(['cols', 'rows', 'size', 'reader']);
const default_size = 15;
const narrow_size = 10;
const least_size = 6;
const most_size = 48;

const query = new URLSearchParams(location.search);

// The query as the address writes it: a key without a value alone, commas
// as they are typed.
function query_text(params) {
  const code = (s) => encodeURIComponent(s).replace(/%2C/gi, ',');
  const parts = [];
  for (const [key, value] of params) {
    parts.push(value === '' ? code(key) : `${code(key)}=${code(value)}`);
  }
  return parts.length === 0 ? '' : `?${parts.join('&')}`;
}

function replace_address() {
  history.replaceState(null, '', `${location.pathname}${query_text(query)}`);
}

function split_values(text) {
  return text.split(/[\s,]+/).filter((v) => v !== '');
}

// The page's query as the program's arguments: values=23,5,17 gives the
// values, after "--" so that a negative one stays a value; any other key
// is the long option of its name, with its value when it has one.
function arguments_of(params) {
  const options = [];
  const values = [];
  for (const [key, value] of params) {
    if (page_keys.has(key)) {
      continue;
    }
    if (key === 'values') {
      values.push(...split_values(value));
    } else {
      options.push(value === '' ? `--${key}` : `--${key}=${value}`);
    }
  }
  return values.length > 0 ? [...options, '--', ...values] : options;
}

// A whole number of the query within its limits, or null.
function whole_number(name, least, most) {
  const text = query.get(name);
  const n = Number(text);
  return text !== null && text !== '' && Number.isInteger(n) && n >= least && n <= most ? n : null;
}

// Random data name their seed in the address, so that a reload or a
// copied link repeats the run.
if (query.get('data') === 'random' && !query.has('seed')) {
  query.set('seed', String(crypto.getRandomValues(new Uint32Array(1))[0] % 1000000));
  replace_address();
}

// The keys the terminal hands over, one piece per key (or per paste), kept
// until the program reads them. A new size of the terminal wakes a waiting
// program too.
class key_queue {
  constructor() {
    this.pieces = [];
    this.current = new Uint8Array(0);
    this.at = 0;
    this.waiting = null;
    this.encoder = new TextEncoder();
  }

  push(text) {
    if (text === '') {
      return;
    }
    this.pieces.push(this.encoder.encode(text));
    this.wake();
  }

  wake() {
    if (this.waiting !== null) {
      const wake = this.waiting;
      this.waiting = null;
      wake();
    }
  }

  // Up to capacity bytes; with same_piece, only what is left of the
  // current piece. null when there are none.
  take(capacity, same_piece) {
    if (this.at === this.current.length) {
      if (same_piece || this.pieces.length === 0) {
        return null;
      }
      this.current = this.pieces.shift();
      this.at = 0;
    }
    const bytes = this.current.subarray(this.at, this.at + capacity);
    this.at += bytes.length;
    return bytes;
  }

  arrived() {
    if (this.pieces.length > 0) {
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      this.waiting = resolve;
    });
  }
}

const status = document.getElementById('status');
const again = document.getElementById('again');
const announcer = document.getElementById('announcer');
const terminal_area = document.getElementById('terminal');
// The run's texts are Indonesian unless the query asks for English; a
// screen reader reads them in their language.
announcer.lang = terminal_area.lang = query.get('lang') === 'en' ? 'en' : 'id';

// What the program ends with, in words; a usage error with its message.
function ended_words(code, usage) {
  switch (code) {
    case 0:
      return ['Finished (exit status 0).'];
    case 1:
      return ['seltrace could not run here, or could not write its file (exit status 1).'];
    case 2:
      return [
        `The link's options are wrong: ${usage ?? 'see the terminal'} (exit status 2). `,
        ['?help', '?help'],
        ' lists the options of this page.',
      ];
    case 106:
      return ['An entry was not a whole number, so seltrace stopped (exit status 106).'];
    default:
      return [`seltrace ended with status ${code}.`];
  }
}

// Text and [label, link] pieces as the status's words.
function say(pieces) {
  status.replaceChildren(
    ...pieces.map((p) => {
      if (typeof p === 'string') {
        return p;
      }
      const a = document.createElement('a');
      a.textContent = p[0];
      a.href = p[1];
      return a;
    }),
  );
}

// The step in words for a screen reader; the region is emptied first so
// that the same words twice are read twice.
function announce(words) {
  announcer.textContent = '';
  announcer.textContent = words;
}
// For the tests, which hand it words as the program does.
window.seltrace_announce = announce;

document.getElementById('settings').open = innerWidth >= 700;

// ?help: the page's own options, and no run.
if (query.has('help')) {
  document.getElementById('help').hidden = false;
  terminal_area.hidden = true;
  document.getElementById('keys').hidden = true;
  document.getElementById('size_keys').hidden = true;
  status.textContent = 'The options of this page. Leave out help to run seltrace.';
} else {
  start();
}

function start() {
  const fixed_cols = whole_number('cols', 20, 500);
  const fixed_rows = whole_number('rows', 2, 500);
  let text_size = whole_number('size', least_size, most_size) ?? (innerWidth < 600 ? narrow_size : default_size);
  const practice = query.has('quiz');

  const term = new Terminal({
    cols: fixed_cols ?? 80,
    rows: fixed_rows ?? 25,
    fontSize: text_size,
    scrollback: 10000,
    cursorBlink: false,
    fontFamily: 'monospace',
    screenReaderMode: query.has('reader'),
  });
  // For the tests, which read the terminal's cells back.
  window.seltrace_terminal = term;
  const fit = new FitAddon();
  term.loadAddon(fit);
  term.open(terminal_area);

  // The columns and rows that fit the terminal's area, unless the query
  // gives them.
  function fit_terminal() {
    const fits = fit.proposeDimensions();
    const cols = fixed_cols ?? fits?.cols ?? term.cols;
    const rows = fixed_rows ?? fits?.rows ?? term.rows;
    if (cols !== term.cols || rows !== term.rows) {
      term.resize(cols, rows);
    }
  }
  fit_terminal();
  new ResizeObserver(() => fit_terminal()).observe(terminal_area);

  function set_text_size(px) {
    const size = Math.min(most_size, Math.max(least_size, px));
    if (size === text_size) {
      return;
    }
    text_size = size;
    term.options.fontSize = size;
    fit_terminal();
    query.set('size', String(size));
    replace_address();
  }
  document.getElementById('smaller').addEventListener('click', () => set_text_size(text_size - 1));
  document.getElementById('larger').addEventListener('click', () => set_text_size(text_size + 1));
  // Ctrl + and Ctrl − change the terminal's text, not the page's zoom;
  // the terminal does not see them.
  window.addEventListener(
    'keydown',
    (event) => {
      if (!event.ctrlKey || event.altKey || event.metaKey) {
        return;
      }
      const step = event.key === '+' || event.key === '=' ? 1 : event.key === '-' || event.key === '_' ? -1 : 0;
      if (step !== 0) {
        event.preventDefault();
        event.stopPropagation();
        set_text_size(text_size + step);
      }
    },
    true,
  );

  // The keys under the terminal send what the keyboard's keys send.
  const key_bytes = (name) => {
    const cursor = term.modes.applicationCursorKeysMode ? '\x1bO' : '\x1b[';
    return { home: `${cursor}H`, left: `${cursor}D`, right: `${cursor}C`, end: `${cursor}F` }[name] ?? name;
  };
  const fine_pointer = matchMedia('(pointer: fine)');
  function type(bytes) {
    term.input(bytes, true);
    // A touch screen's keyboard stays down.
    if (fine_pointer.matches) {
      term.focus();
    }
  }
  for (const button of document.querySelectorAll('#keys button[data-key]')) {
    button.addEventListener('click', () => type(key_bytes(button.dataset.key)));
  }
  const number = document.getElementById('number');
  document.getElementById('entry').addEventListener('submit', (event) => {
    event.preventDefault();
    type(`${number.value}\r`);
    number.value = '';
  });

  // Which keys show: the number and Enter at the prompts, the steps in the
  // viewer (with the answers in practice), Enter at the final wait.
  const groups = {
    step_keys: document.getElementById('step_keys'),
    answer_keys: document.getElementById('answer_keys'),
    entry: document.getElementById('entry'),
    number_label: document.getElementById('number_label'),
  };
  let phase = 'starting';
  let result_written = false;
  function show(next) {
    phase = next;
    const viewer = phase === 'viewer';
    groups.step_keys.hidden = !viewer;
    groups.answer_keys.hidden = !(viewer && practice);
    groups.entry.hidden = !(phase === 'entry' || phase === 'final' || (viewer && practice));
    groups.number_label.hidden = phase === 'final';
    if (phase === 'final') {
      status.textContent = 'Press Enter to finish.';
    } else if (phase !== 'ended') {
      status.textContent = 'Running.';
    }
  }

  let keys = null;
  term.onResize(() => keys?.wake());

  async function run() {
    again.hidden = true;
    delete status.dataset.status;
    result_written = false;
    show('starting');
    term.reset();
    if (fine_pointer.matches) {
      term.focus();
    }
    keys = new key_queue();
    const typing = term.onData((text) => keys.push(text));
    let usage = null;
    const line_out = (line) => term.write(`${line}\r\n`);
    const error_out = (line) => {
      const m = line.match(/^seltrace: (.*)\. Try '.*'\.$/);
      if (m) {
        usage = m[1];
      }
      line_out(line);
    };
    try {
      const program = await window.seltrace_program({
        thisProgram: 'seltrace',
        print: line_out,
        printErr: error_out,
        page: {
          write: (bytes) => term.write(bytes),
          cols: () => term.cols,
          rows: () => term.rows,
          take_keys: (capacity, same_piece) => keys.take(capacity, same_piece),
          keys_arrived: () => keys.arrived(),
          announce,
          entry_begun: () => show('entry'),
          result_written: () => {
            result_written = true;
            show('final');
          },
          second_screen: (open) => show(open ? 'viewer' : result_written ? 'final' : 'entry'),
        },
      });
      const code = await program.run_main(arguments_of(query));
      // The terminal parses what it is given in pieces of its own: the status
      // comes once the program's last output stands in it.
      await new Promise((resolve) => term.write('', resolve));
      show('ended');
      say(ended_words(code, usage));
      status.dataset.status = String(code);
    } catch (e) {
      show('ended');
      status.textContent = `seltrace stopped: ${e}`;
      status.dataset.status = 'error';
    } finally {
      typing.dispose();
    }
    again.hidden = false;
  }

  again.addEventListener('click', () => run());
  run();
}

// The form starts from the page's whole query and keeps every key it has
// no field for; submitting loads the page with the query it builds.
const form = document.getElementById('options');
// In the form's order; a flag is a key without a value.
const fields = ['values', 'count', 'choice', 'data', 'seed', 'lang', 'step', 'delay', 'quiz'];
const flags = new Set(['step', 'quiz']);
for (const name of fields) {
  if (flags.has(name)) {
    form.elements[name].checked = query.has(name);
  } else if (query.has(name)) {
    form.elements[name].value = query.get(name);
  }
}
// A seed is for random data, a speed for stepping.
function enable_fields() {
  form.elements.seed.disabled = form.elements.data.value !== 'random';
  form.elements.delay.disabled = !form.elements.step.checked || form.elements.quiz.checked;
}
enable_fields();
form.addEventListener('change', enable_fields);
form.addEventListener('submit', (event) => {
  event.preventDefault();
  const next = new URLSearchParams(location.search);
  next.delete('help');
  for (const name of fields) {
    const field = form.elements[name];
    let value = null;
    if (flags.has(name)) {
      value = field.checked ? '' : null;
    } else if (!field.disabled) {
      value = name === 'values' ? split_values(field.value).join(',') : field.value.trim();
      value = value === '' ? null : value;
    }
    if (value === null) {
      next.delete(name);
    } else {
      next.set(name, value);
    }
  }
  location.search = query_text(next);
});

// The address of the run as it stands, with the seed of random data.
document.getElementById('copy').addEventListener('click', async () => {
  const copied = document.getElementById('copied');
  try {
    await navigator.clipboard.writeText(location.href);
    copied.textContent = 'Link copied.';
  } catch {
    copied.textContent = location.href;
  }
});

if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service_worker.js').catch(() => {});
}
