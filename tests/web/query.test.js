'use strict';
// The page's query as the program's command line: runs with their options
// against the model, usage errors with status 2, and the form that fills
// the query.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// Runs to the final Enter; typed: the choices the page still asks for.
const runs = [
  {
    query: '?values=23,5,17,9&choice=2&lang=en',
    typed: [],
    model: ['values=23,5,17,9', 'count_echo=4', 'count=4', 'choice_echo=2', 'choice=2', 'lang=en'],
  },
  { query: '?count=5&choice=3', typed: [], model: ['count_echo=5', 'count=5', 'choice_echo=3', 'choice=3'] },
  // A negative value stays a value.
  { query: '?values=-5,3&choice=1', typed: [], model: ['values=-5,3', 'count_echo=2', 'count=2', 'choice_echo=1', 'choice=1'] },
  { query: '?count=7&lang=id', typed: ['4'], model: ['count_echo=7', 'count=7', 'choice_echo=4', 'choice=4'] },
  // A learner's word as the seed: the values of the rule the terminal and
  // the Windows builds follow too.
  // The word folded first: "Ani", " ani " and "ANI" give ani's data.
  ...['ani', 'Budi%20Santoso', 'Ani', '%20ani%20', 'ANI'].map((word) => ({
    query: `?data=random&seed=${word}&count=12&choice=1`,
    typed: [],
    model: ['count_echo=12', 'count=12', 'choice_echo=1', 'choice=1', `seed_word=${decodeURIComponent(word)}`],
  })),
];

// A seed word of any bytes: %FF%FE gives the program the two bytes that
// --seed=$'\xff\xfe' gives it on a terminal, not what a text decoder makes
// of them (two U+FFFD, which the next run stands for).
runs.push(
  {
    query: '?data=random&seed=%FF%FE&count=12&choice=1',
    typed: [],
    model: ['count_echo=12', 'count=12', 'choice_echo=1', 'choice=1', 'seed_word_hex=fffe'],
  },
  {
    query: '?data=random&seed=%EF%BF%BD%EF%BF%BD&count=12&choice=1',
    typed: [],
    model: ['count_echo=12', 'count=12', 'choice_echo=1', 'choice=1', 'seed_word_hex=efbfbdefbfbd'],
  },
);

test('a seed word of bytes that are no UTF-8 gives data of its own', () => {
  const rows = (hex) => web.expected_rows(['count_echo=12', 'count=12', 'choice_echo=1', 'choice=1', `seed_word_hex=${hex}`]);
  assert.notDeepStrictEqual(rows('fffe'), rows('efbfbdefbfbd'));
});

// The page writes its address back (a larger text here) with the bytes it
// was opened with.
test('the address keeps a seed word of any bytes when the page writes it back', async () => {
  const page = await web.open_page(env, '?data=random&seed=%FF%FE&count=3&choice=1&size=20');
  await page.click('#larger');
  assert.strictEqual(new URL(page.url()).search, '?data=random&seed=%FF%FE&count=3&choice=1&size=21');
  await page.close();
});

test('two seed words give two sets of data, and one word in any case one', () => {
  const rows = (word) => web.expected_rows(['count_echo=12', 'count=12', 'choice_echo=1', 'choice=1', `seed_word=${word}`]);
  assert.notDeepStrictEqual(rows('ani'), rows('budi'));
  for (const same of ['Ani', ' ani ', 'ANI']) {
    assert.deepStrictEqual(rows(same), rows('ani'), same);
  }
});

for (const r of runs) {
  test(`runs with ${r.query}`, async () => {
    const page = await web.open_page(env, web.at_80x25(r.query));
    for (const entry of r.typed) {
      await web.wait_for_row(page, fixtures.choice_row());
      await web.enter(page, entry);
    }
    await web.wait_for_final_wait(page, web.expected_rows(r.model));
    await page.keyboard.press('Enter');
    assert.strictEqual(await web.wait_for_status(page), '0');
    const shown = await web.read_terminal(page);
    assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...r.model, 'final_enter'])), []);
    await page.close();
  });
}

// The usage error names what is wrong and points to the help.
const usage_errors = [
  { query: '?count=abc', says: /'abc'.*--count/ },
  { query: '?bogus', says: /'--bogus'/ },
  { query: '?values=1,x', says: /'x'/ },
  { query: '?count=3&values=1,2', says: /--count and values/ },
  { query: '?lang=xx', says: /'xx'/ },
  // Values go after "--": one that looks like an option is a value, and
  // not a number, never the help.
  { query: '?values=5,-h', says: /'-h' is not a number/ },
  // No argument can hold a NUL: the run is refused, not cut at it.
  { query: '?count=3%00abc', says: /value of count holds a NUL/ },
  { query: '?data=random&seed=a%00b', says: /value of seed holds a NUL/ },
  { query: '?co%00unt=3', says: /key co%00unt holds a NUL/ },
];

for (const u of usage_errors) {
  test(`usage error for ${u.query}`, async () => {
    const page = await web.open_page(env, web.at_80x25(u.query));
    assert.strictEqual(await web.wait_for_status(page), '2');
    const shown = await web.read_terminal(page);
    const line = web.text_of(shown.rows[0]);
    assert.match(line, /^seltrace: .*\. Try 'seltrace --help'\.$/);
    assert.match(line, u.says);
    // Nothing else: no dialogue was started.
    assert.deepStrictEqual(shown.rows.slice(1).map(web.text_of).filter((t) => t !== ''), []);
    await page.close();
  });
}

test('the form fills the query and the page runs with it', async () => {
  const page = await web.open_page(env);
  await web.wait_for_row(page, fixtures.count_row());
  await page.fill('input[name=values]', '23, 5,17,9');
  await page.selectOption('select[name=choice]', '2');
  await page.selectOption('select[name=lang]', 'en');
  await Promise.all([page.waitForURL(/\?/), page.click('button[type=submit]')]);
  assert.strictEqual(new URL(page.url()).search, '?values=23,5,17,9&choice=2&lang=en');
  const model = ['values=23,5,17,9', 'count_echo=4', 'count=4', 'choice_echo=2', 'choice=2', 'lang=en'];
  await web.wait_for_final_wait(page, web.expected_rows(model));

  // The form shows the query it came from; the step box adds the flag.
  assert.strictEqual(await page.inputValue('input[name=values]'), '23,5,17,9');
  await page.check('input[name=step]');
  await Promise.all([page.waitForURL(/step/), page.click('button[type=submit]')]);
  assert.strictEqual(new URL(page.url()).search, '?values=23,5,17,9&choice=2&lang=en&step');
  await page.close();
});
