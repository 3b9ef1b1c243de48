// Practice kept on the page: the record of a practice run (the program's
// --record line) to download, and the last results kept in the browser.
import { languages } from './lists.js';
import { run_language } from './query.js';

const store_key = 'seltrace.results';
const kept = 20;

// Where the program writes the record, in its instance's own files.
export const record_path = 'seltrace-result.jsonl';

// With practice, the record's option, unless the query names a file.
export function record_arguments(params) {
  return params.has('quiz') && !params.has('record') ? [`--record=${record_path}`] : [];
}

function kept_lines() {
  try {
    const lines = JSON.parse(localStorage.getItem(store_key) ?? '[]');
    return Array.isArray(lines) ? lines.filter((l) => typeof l === 'string') : [];
  } catch {
    return [];
  }
}

// One result in words: who, when, the score.
function result_words(line) {
  try {
    const r = JSON.parse(line);
    const who = r.name === '' ? 'no name' : r.name;
    // Worded as the terminal's score line, in the run's language.
    const w = languages.find((l) => l.code === run_language()).score;
    const answered = r.answered < r.asked ? `${w.answered_head}${r.answered}${w.answered_tail}` : '';
    return `${who}, ${r.time}: ${r.right}${w.right_of}${r.asked}${w.questions}${answered}`;
  } catch {
    return line;
  }
}

function show_kept(lines) {
  const list = document.getElementById('last_results');
  list.replaceChildren(
    ...lines
      .slice()
      .reverse()
      .map((line) => {
        const item = document.createElement('li');
        item.textContent = result_words(line);
        return item;
      }),
  );
}

// A word of a file's name: the letters and digits of a text in lower case,
// each run of anything else one '-'.
function file_word(text) {
  return text
    .trim()
    .toLowerCase()
    .replace(/[^\p{L}\p{N}]+/gu, '-')
    .replace(/^-+|-+$/g, '');
}

// The download's name: the learner, the seed where it is another word, and
// the day, as ani-2027-01-03.jsonl, so that a class's files do not collide.
export function result_file_name(line) {
  let r = {};
  try {
    r = JSON.parse(line);
  } catch {
    // A line that is no JSON is named by its day alone.
  }
  const words = [];
  for (const text of [r.name, r.seed]) {
    const word = typeof text === 'string' || typeof text === 'number' ? file_word(String(text)) : '';
    if (word !== '' && !words.includes(word)) {
      words.push(word);
    }
  }
  const day = typeof r.time === 'string' && /^\d{4}-\d\d-\d\d/.test(r.time) ? r.time.slice(0, 10) : '';
  return `${[...(words.length > 0 ? words : ['seltrace']), day].filter((w) => w !== '').join('-')}.jsonl`;
}

// The record of the run that ended: offered for download and kept with the
// last ones, the oldest dropped.
export function keep_result(line) {
  const lines = [...kept_lines(), line].slice(-kept);
  try {
    localStorage.setItem(store_key, JSON.stringify(lines));
  } catch {
    // A browser that keeps nothing still offers the download.
  }
  const link = document.getElementById('download_result');
  if (link.href.startsWith('blob:')) {
    URL.revokeObjectURL(link.href);
  }
  link.href = URL.createObjectURL(new Blob([`${line}\n`], { type: 'application/jsonl' }));
  link.download = result_file_name(line);
  document.getElementById('download_line').hidden = false;
  show_kept(lines);
  document.getElementById('results').hidden = false;
}

// The results this browser kept from earlier runs, when there are any.
export function show_kept_results() {
  const lines = kept_lines();
  if (lines.length > 0) {
    show_kept(lines);
    document.getElementById('results').hidden = false;
  }
}
