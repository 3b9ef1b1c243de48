// The web page around seltrace: a terminal that fills the page's area, the
// program run in it with the page's query as its command line, keys to tap
// under it, and the end of the run in words. ?help lists the page's
// options instead of running.
import { help_lists, options_form } from './form.js';
import { key_buttons, key_groups, size_keys } from './keys.js';
import { legend_beside } from './legend.js';
import { name_the_seed, query, run_language } from './query.js';
import { show_kept_results } from './results.js';
import { program_runs } from './run.js';
import { page_terminal } from './terminal.js';
import { announce, page_words, put_words, say_text, set_language } from './words.js';

function start() {
  const area = document.getElementById('terminal');
  const screen = new page_terminal(area);
  // For the tests, which read the terminal's cells back.
  window.seltrace_terminal = screen.term;
  size_keys(screen, area);
  key_buttons(screen);
  show_kept_results();
  const legend = new legend_beside(run_language(), query.has('step') || query.has('quiz'));
  const groups = new key_groups(query.has('quiz'), legend);
  screen.term.onWriteParsed(() => groups.trace_cut(screen.trace_cut()));
  // The program starts in a task of its own, after the terminal's first
  // paint, so that neither holds the page for long.
  setTimeout(() => new program_runs(screen, groups, platform).run());
}

function show_help() {
  help_lists();
  document.getElementById('help').hidden = false;
  document.getElementById('terminal').hidden = true;
  document.getElementById('keys').hidden = true;
  document.getElementById('size_keys').hidden = true;
  say_text(page_words.help_status);
}

// Launched from a learning platform, the learner's id seeds the data. A
// platform runs the page in its frame or in a window it opened: elsewhere
// its code is not loaded.
const launched = query.has('quiz') && (window.parent !== window || window.opener !== null);
const platform = launched ? (await import('./platform.js')).start_platform(query, run_language()) : null;
name_the_seed();
// A screen reader reads the run's texts in their language.
const lang = run_language();
set_language(lang);
put_words();
document.getElementById('terminal').lang = lang;
// For the tests, which hand it words as the program does.
window.seltrace_announce = announce;
document.getElementById('settings').open = innerWidth >= 700;
if (query.has('help')) {
  show_help();
} else if (query.has('summary')) {
  // Only this page loads the summary's code.
  import('./summary.js').then((m) => m.summary_page());
} else {
  start();
}
options_form();
// The package's code loads when a package is first asked for: its first
// click loads it, which then takes that click and the later ones.
const make_package = document.getElementById('make_package');
make_package.addEventListener(
  'click',
  () =>
    import('./package_form.js').then((m) => {
      m.package_form();
      make_package.click();
    }),
  { once: true },
);

// The worker fetches the site for offline use once the page has loaded, so
// that its fetches don't compete with the page's own on a first visit; a
// platform serves the package's files itself, without it.
if ('serviceWorker' in navigator && platform === null) {
  const register = () => navigator.serviceWorker.register('service_worker.js').catch(() => {});
  if (document.readyState === 'complete') {
    register();
  } else {
    addEventListener('load', register, { once: true });
  }
}
