// The web page around seltrace: an 80-column terminal, the program run in
// it with the page's query as its command line, and the exit status below.
import { Terminal } from './xterm.mjs';

// Query keys of the page itself, not passed to the program.
const page_keys = new Set(['rows']);
const default_rows = 25;

// The page's query as the program's arguments: values=23,5,17 gives the
// values, after "--" so that a negative one stays a value; any other key
// is the long option of its name, with its value when it has one.
function arguments_of(query) {
  const options = [];
  const values = [];
  for (const [key, value] of new URLSearchParams(query)) {
    if (page_keys.has(key)) {
      continue;
    }
    if (key === 'values') {
      values.push(...value.split(/[\s,]+/).filter((v) => v !== ''));
    } else {
      options.push(value === '' ? `--${key}` : `--${key}=${value}`);
    }
  }
  return values.length > 0 ? [...options, '--', ...values] : options;
}

function rows_of(query) {
  const rows = Number(new URLSearchParams(query).get('rows'));
  return Number.isInteger(rows) && rows >= 2 && rows <= 500 ? rows : default_rows;
}

// The keys the terminal hands over, one piece per key (or per paste), kept
// until the program reads them.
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

const term = new Terminal({
  cols: 80,
  rows: rows_of(location.search),
  scrollback: 10000,
  cursorBlink: false,
  fontFamily: 'monospace',
});
// For the tests, which read the terminal's cells back.
window.seltrace_terminal = term;
term.open(document.getElementById('terminal'));

const status = document.getElementById('status');
const again = document.getElementById('again');

async function run() {
  again.hidden = true;
  status.textContent = 'Running.';
  delete status.dataset.status;
  term.reset();
  term.focus();
  const keys = new key_queue();
  const typing = term.onData((text) => keys.push(text));
  const line_out = (line) => term.write(`${line}\r\n`);
  try {
    const program = await window.seltrace_program({
      thisProgram: 'seltrace',
      print: line_out,
      printErr: line_out,
      page: {
        write: (bytes) => term.write(bytes),
        cols: () => term.cols,
        rows: () => term.rows,
        take_keys: (capacity, same_piece) => keys.take(capacity, same_piece),
        keys_arrived: () => keys.arrived(),
      },
    });
    const code = await program.run_main(arguments_of(location.search));
    // The terminal parses what it is given in pieces of its own: the status
    // comes once the program's last output stands in it.
    await new Promise((resolve) => term.write('', resolve));
    status.textContent = `seltrace ended with status ${code}.`;
    status.dataset.status = String(code);
  } catch (e) {
    status.textContent = `seltrace stopped: ${e}`;
    status.dataset.status = 'error';
  } finally {
    typing.dispose();
  }
  again.hidden = false;
}

again.addEventListener('click', () => run());

// The form fills the query: the values, the variant, the language and the
// step viewer, then the page loads afresh with them.
const form = document.getElementById('options');
const current = new URLSearchParams(location.search);
for (const name of ['values', 'choice', 'lang']) {
  if (current.has(name)) {
    form.elements[name].value = current.get(name);
  }
}
form.elements.step.checked = current.has('step');
form.addEventListener('submit', (event) => {
  event.preventDefault();
  const query = new URLSearchParams();
  for (const name of ['values', 'choice', 'lang']) {
    const value = form.elements[name].value.replace(/\s+/g, '');
    if (value !== '') {
      query.append(name, value);
    }
  }
  if (current.has('rows')) {
    query.append('rows', current.get('rows'));
  }
  // Commas kept as they are typed; the step flag alone, not step=.
  let text = query.toString().replace(/%2C/gi, ',');
  if (form.elements.step.checked) {
    text += text === '' ? 'step' : '&step';
  }
  location.search = text;
});

run();
