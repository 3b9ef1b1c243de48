// The page's words about the run: the status line under the terminal, and
// the live region that a screen reader reads each step from.
const status = document.getElementById('status');
const announcer = document.getElementById('announcer');

// What the program ends with, in words; a usage error with its message.
export function ended_words(code, usage) {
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
