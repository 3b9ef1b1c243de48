'use strict';
// The page's own words (its header, buttons and status line) in the run's
// language: Indonesian by default, English for lang=en, from the product's
// table of texts; the buttons found by their names in those words.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// What the page shows and names, by the word of the table it stands for.
function shown_words(page) {
  return page.evaluate(() => ({
    intro: document.querySelector('header p').textContent,
    options: document.querySelector('#settings summary').textContent,
    smaller_text: document.getElementById('smaller').getAttribute('aria-label'),
    terminal_keys: document.getElementById('keys').getAttribute('aria-label'),
    number: document.getElementById('number_label').textContent.trim(),
    run_again: document.getElementById('again').textContent,
    status: document.getElementById('status').textContent,
    lang: [document.querySelector('header'), document.getElementById('keys'), document.getElementById('status').parentElement].map(
      (e) => e.lang,
    ),
    page_lang: document.documentElement.lang,
    // The options form's words, by the word of the table each shows.
    form: Object.fromEntries([...document.querySelectorAll('#options [data-word]')].map((e) => [e.dataset.word, e.textContent])),
  }));
}

const runs = [
  { lang: 'id', query: '?values=23,5,17&choice=1&step' },
  { lang: 'en', query: '?count=3&choice=1&step&lang=en' },
];
const form_words = ['form_values', 'form_count', 'form_variant', 'form_ask_menu', 'form_data', 'form_fixed_values',
  'form_seed', 'form_language', 'form_step', 'form_delay', 'form_quiz', 'form_name', 'form_size', 'form_run', 'form_copy', 'form_help'];

for (const run of runs) {
  test(`the page's words in the run's language: ${run.lang}`, async () => {
    const words = fixtures.words(run.lang);
    const page = await web.open_page(env, run.query, web.phone);
    await web.wait_for_text(page, ' 1/10 ');
    const shown = await shown_words(page);
    assert.deepStrictEqual(shown, {
      intro: words.intro,
      options: words.options,
      smaller_text: `A− ${words.smaller_text}`,
      terminal_keys: words.terminal_keys,
      number: words.number,
      run_again: words.run_again,
      status: words.running,
      lang: [run.lang, run.lang, run.lang],
      page_lang: run.lang,
      form: Object.fromEntries(form_words.map((w) => [w, words[w]])),
    });
    // The step viewer's buttons, by their names and with their words.
    for (const [name, label] of [
      ['first_step', 'first'],
      ['last_step', 'last'],
      ['play_or_pause', 'play'],
      ['leave_steps', 'leave'],
    ]) {
      assert.strictEqual(await page.getByRole('button', { name: words[name], exact: true }).textContent(), words[label]);
    }
    await page.getByRole('button', { name: words.leave_steps, exact: true }).tap();
    await page.waitForFunction((want) => document.getElementById('status').textContent === want, words.press_enter);
    await page.close();
  });
}

// An Indonesian run says none of the English words where the two differ.
test('the Indonesian words are not the English ones', () => {
  const [id, en] = [fixtures.words('id'), fixtures.words('en')];
  assert.deepStrictEqual(Object.keys(id), Object.keys(en));
  const same = Object.keys(id).filter((key) => id[key] === en[key]);
  assert.deepStrictEqual(same, ['enter']);
});
