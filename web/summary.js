// ?summary: the class summary of record files dropped onto the page or
// chosen, worked out by the program itself (seltrace --summary) in a fresh
// instance for each form: the text, the page with its chart, the CSV.
import { run_language } from './query.js';
import { mark_status, say_text } from './words.js';

const forms = [
  { format: 'text', type: 'text/plain', name: 'summary.txt' },
  { format: 'html', type: 'text/html', name: 'summary.html' },
  { format: 'csv', type: 'text/csv', name: 'summary.csv' },
];

// One form of the summary of these files: its bytes, its status and what
// it said on standard error.
async function summary_of(files, format) {
  const errors = [];
  const program = await window.seltrace_program({
    thisProgram: 'seltrace',
    print: () => {},
    printErr: (line) => errors.push(line),
  });
  for (const f of files) {
    program.write_file(f.name, f.text);
  }
  const args = ['--summary', `--lang=${run_language()}`, `--format=${format}`, '--output=summary.out'];
  const code = await program.run_main([...args, '--', ...files.map((f) => f.name)]);
  return { code, errors, text: program.read_file('summary.out') ?? '' };
}

function offer(id, text, type, name) {
  const link = document.getElementById(id);
  if (link.href.startsWith('blob:')) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
}

async function summarise(list) {
  const files = await Promise.all([...list].map(async (f) => ({ name: f.name, text: await f.text() })));
  if (files.length === 0) {
    return;
  }
  say_text(`Summarising ${files.length} file${files.length === 1 ? '' : 's'}.`);
  mark_status(null);
  const done = [];
  for (const f of forms) {
    done.push(await summary_of(files, f.format));
  }
  document.getElementById('summary_text').textContent = done[0].text;
  document.getElementById('summary_page').srcdoc = done[1].text;
  forms.forEach((f, n) => offer(`summary_link_${f.format}`, done[n].text, f.type, f.name));
  document.getElementById('summary_errors').replaceChildren(
    ...done[0].errors.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }),
  );
  document.getElementById('summary_out').hidden = false;
  say_text(
    done[0].code === 0
      ? `The summary of ${files.length} file${files.length === 1 ? '' : 's'}.`
      : `The summary, with lines skipped (exit status ${done[0].code}).`,
  );
  mark_status(done[0].code);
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
