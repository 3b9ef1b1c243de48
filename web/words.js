// The page's words about the run: the status line under the terminal, and
// the live region that a screen reader reads each step from; the page's
// own words in the run's language, from the program's table of texts.
import { languages } from './lists.js';
import { run_language } from './query.js';

export const page_words = languages.find((l) => l.code === run_language()).words;

// Each element that names a word of the table shows it (data-word) or is
// named by it (data-word-label); the parts that hold them are in the run's
// language (data-lang).
export function put_words() {
  for (const element of document.querySelectorAll('[data-word]')) {
    element.textContent = page_words[element.dataset.word];
  }
  // A name that starts with what the element shows, where it shows
  // something else than its name (A− and A+).
  for (const element of document.querySelectorAll('[data-word-label]')) {
    const word = page_words[element.dataset.wordLabel];
    const shown = element.dataset.labelShowsText === undefined ? '' : `${element.textContent.trim()} `;
    element.setAttribute('aria-label', `${shown}${word}`);
  }
  for (const element of document.querySelectorAll('[data-lang]')) {
    element.lang = run_language();
  }
  // The whole page is in the run's language.
  document.documentElement.lang = run_language();
}

const status = document.getElementById('status');
const announcer = document.getElementById('announcer');

// What the program ends with, in words; a usage error with its message.
export function ended_words(code, usage) {
  const w = page_words;
  switch (code) {
    case 0:
      return [w.finished];
    case 1:
      return [w.could_not_run];
    case 2:
      return [`${w.options_wrong}${usage ?? w.see_terminal}${w.options_wrong_tail}`, ['?help', '?help'], w.help_tail];
    case 106:
      return [w.not_whole];
    default:
      return [`${w.ended_with}${code}.`];
  }
}

// Text and [label, link] pieces as the status's words.
export function say(pieces) {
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

// The status line's words alone, and the run's end as a data attribute
// for the tests (null while it runs).
export function say_text(text) {
  status.textContent = text;
}

export function mark_status(code) {
  if (code === null) {
    delete status.dataset.status;
  } else {
    status.dataset.status = String(code);
  }
}

// The step in words for a screen reader; the region is emptied first so
// that the same words twice are read twice.
export function announce(words) {
  announcer.textContent = '';
  announcer.textContent = words;
}

// A screen reader reads the run's words in their language.
export function set_language(lang) {
  announcer.lang = lang;
}
