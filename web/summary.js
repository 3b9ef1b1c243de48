// ?summary: the class summary of record files dropped onto the page or
// chosen, worked out by the program itself (seltrace --summary, in a module
// of its own that only this page loads) in a fresh instance for each form:
// the page with its chart, shown here, the text and the CSV to download.
import { run_language } from './query.js';
import { mark_status, say_text } from './words.js';

const forms = [
  { format: 'html', type: 'text/html', name: 'summary.html' },
  { format: 'text', type: 'text/plain', name: 'summary.txt' },
  { format: 'csv', type: 'text/csv', name: 'summary.csv' },
];

// The summary's module, its script added once, at the first files.
let module_loaded = null;
function summary_module() {
  module_loaded ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'seltrace_summary.js';
    script.onload = () => resolve(window.seltrace_summary);
    script.onerror = () => {
      module_loaded = null;
      reject(new Error('the summary\'s program could not be loaded'));
    };
    document.head.append(script);
  });
  return module_loaded;
}

// One form of the summary of these files: its bytes, its status and what
// it said on standard error. Each file's bytes go in under a number of its
// own, its name only as an operand, so that no name is taken as a path
// ("-", "..", "dev", the same name twice).
async function summary_of(files, format) {
  const errors = [];
  const program = await (await summary_module())({
    thisProgram: 'seltrace',
    print: () => {},
    printErr: (line) => errors.push(line),
  });
  program.make_folder('records');
  files.forEach((f, k) => program.write_file(`records/${k + 1}`, f.bytes));
  const args = ['--summary', `--lang=${run_language()}`, `--format=${format}`, '--output=summary.out'];
  const code = await program.run_main([...args, '--', ...files.map((f) => f.name)]);
  return { code, errors, text: program.read_file('summary.out') };
}

function offer(id, text, type, name) {
  const link = document.getElementById(id);
  if (link.href.startsWith('blob:')) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
}

// The summary's page in the page itself, its styles kept to it, with
// nothing of it that could run.
function show_page(html) {
  const host = document.getElementById('summary_page');
  const root = host.shadowRoot ?? host.attachShadow({ mode: 'open' });
  const doc = new DOMParser().parseFromString(html, 'text/html');
  for (const script of doc.querySelectorAll('script')) {
    script.remove();
  }
  root.replaceChildren(...doc.head.querySelectorAll('style'), ...doc.body.childNodes);
}

function list_errors(lines) {
  document.getElementById('summary_errors').replaceChildren(
    ...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }),
  );
}

const files_word = (n) => `${n} file${n === 1 ? '' : 's'}`;

async function summarise(list) {
  const chosen = [...list];
  if (chosen.length === 0) {
    return;
  }
  say_text(`Summarising ${files_word(chosen.length)}.`);
  mark_status(null);
  try {
    const files = await Promise.all(
      chosen.map(async (f) => ({ name: f.name, bytes: new Uint8Array(await f.arrayBuffer()) })),
    );
    const done = [];
    for (const f of forms) {
      done.push(await summary_of(files, f.format));
    }
    list_errors(done[0].errors);
    if (done.some((d) => d.text === null)) {
      // No summary written: the program's own words say why.
      document.getElementById('summary_out').hidden = true;
      say_text(`No summary: ${done.find((d) => d.text === null).errors.join(' ') || `exit status ${done[0].code}`}`);
      mark_status(done[0].code);
      return;
    }
    show_page(done[0].text);
    forms.forEach((f, n) => offer(`summary_link_${f.format}`, done[n].text, f.type, f.name));
    document.getElementById('summary_out').hidden = false;
    say_text(
      done[0].code === 0
        ? `The summary of ${files_word(files.length)}.`
        : `The summary, with lines skipped (exit status ${done[0].code}).`,
    );
    mark_status(done[0].code);
  } catch (e) {
    document.getElementById('summary_out').hidden = true;
    say_text(`The summary could not be made: ${e instanceof Error ? e.message : String(e)}`);
    mark_status('failed');
  }
}

export function summary_page() {
  for (const id of ['terminal', 'keys', 'size_keys', 'settings']) {
    document.getElementById(id).hidden = true;
  }
  const section = document.getElementById('summary');
  section.hidden = false;
  const input = document.getElementById('summary_files');
  input.addEventListener('change', () => summarise(input.files));
  section.addEventListener('dragover', (e) => {
    e.preventDefault();
    section.classList.add('dropping');
  });
  section.addEventListener('dragleave', () => section.classList.remove('dropping'));
  section.addEventListener('drop', (e) => {
    e.preventDefault();
    section.classList.remove('dropping');
    summarise(e.dataTransfer.files);
  });
  say_text('Drop record files here, or choose them, for the class summary.');
}
