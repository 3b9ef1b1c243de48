'use strict';
// The options form: values split at blanks and commas, a field for each
// option, every key of the page's query kept, and a copied link of a random
// run that repeats it.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

async function submit(page) {
  const before = page.url();
  await Promise.all([page.waitForURL((url) => url.href !== before), page.click('button[type=submit]')]);
  return new URL(page.url()).search;
}

// Fields filled from a page without a query, and the query they give.
const fillings = [
  { fill: { values: '23 5  17 9' }, want: '?values=23,5,17,9' },
  { fill: { values: ' 23, 5,17 ,9 ' }, want: '?values=23,5,17,9' },
  { fill: { values: '-5 3 $FF' }, want: '?values=-5,3,%24FF' },
  {
    fill: { count: '5', choice: '3', data: 'random', seed: '41', lang: 'en' },
    want: '?count=5&choice=3&data=random&seed=41&lang=en',
  },
  { fill: { count: '6', step: true, delay: '500' }, want: '?count=6&step&delay=500' },
  { fill: { count: '4', data: 'reversed', quiz: true }, want: '?count=4&data=reversed&quiz' },
];

for (const f of fillings) {
  test(`the form gives ${f.want}`, async () => {
    const page = await web.open_page(env);
    await web.wait_for_row(page, ' Jumlah data :');
    for (const [name, value] of Object.entries(f.fill)) {
      const field = page.locator(`#options [name=${name}]`);
      if (value === true) {
        await field.check();
      } else if ((await field.evaluate((e) => e.tagName)) === 'SELECT') {
        await field.selectOption(value);
      } else {
        await field.fill(value);
      }
    }
    assert.strictEqual(await submit(page), f.want);
    await page.close();
  });
}

// Each query shows in the fields, and a submit unchanged gives it back.
const kept = [
  '?quiz&count=4&choice=1&lang=en&data=reversed',
  '?values=23,5,17,9&choice=2&cols=90&reader',
  '?step&delay=800&count=6&choice=4&size=12',
  '?data=random&seed=7&count=5&choice=1&rows=30',
];

for (const query of kept) {
  test(`the form keeps ${query}`, async () => {
    const page = await web.open_page(env, query);
    const params = new URLSearchParams(query);
    for (const name of ['values', 'count', 'choice', 'data', 'seed', 'lang', 'delay']) {
      assert.strictEqual(await page.inputValue(`#options [name=${name}]`), params.get(name) ?? '', name);
    }
    for (const name of ['step', 'quiz']) {
      assert.strictEqual(await page.isChecked(`#options [name=${name}]`), params.has(name), name);
    }
    // The submit loads the page afresh, with the same query.
    await page.evaluate(() => {
      window.seltrace_before_submit = true;
    });
    await Promise.all([page.waitForEvent('load'), page.click('button[type=submit]')]);
    assert.strictEqual(new URL(page.url()).search, query);
    assert.strictEqual(await page.evaluate(() => window.seltrace_before_submit), undefined);
    await page.close();
  });
}

// The rows of a run to its final wait, as the page shows them.
async function random_run(page) {
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Press Enter to finish.');
  await page.evaluate(() => new Promise((done) => window.seltrace_terminal.write('', done)));
  return (await web.read_terminal(page)).rows.map(web.text_of);
}

test('random data name their seed in the address, and the copied link repeats the run', async () => {
  const options = { viewport: { width: 1000, height: 1400 }, permissions: ['clipboard-read', 'clipboard-write'] };
  const page = await web.open_page(env, web.at_80x25('?data=random&count=8&choice=1'), options);
  const seed = new URL(page.url()).searchParams.get('seed');
  assert.match(seed ?? '', /^\d+$/);
  assert.strictEqual(await page.inputValue('#options [name=seed]'), seed);
  const first = await random_run(page);

  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(link, page.url());

  const again = await web.open_page(env, link.slice(env.site.origin.length + 1), options);
  assert.strictEqual(again.url(), link, 'the seed given stays as it is');
  assert.deepStrictEqual(await random_run(again), first);
  // A reload repeats it too.
  await again.reload();
  await again.waitForFunction(() => window.seltrace_terminal !== undefined);
  assert.deepStrictEqual(await random_run(again), first);
  await again.close();
  await page.close();
});
