'use strict';
// The options form: values split at blanks and commas, a field for each
// option, every key of the page's query kept, and a copied link of a random
// run that repeats it.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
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

// The options, open from 700 pixels across, opened where they are not.
async function open_settings(page) {
  if (!(await page.evaluate(() => document.getElementById('settings').open))) {
    await page.locator('#settings summary').click();
  }
}

async function fill_form(page, fill) {
  await open_settings(page);
  for (const [name, value] of Object.entries(fill)) {
    const field = page.locator(`#options [name=${name}]`);
    if (value === true) {
      await field.check();
    } else if ((await field.evaluate((e) => e.tagName)) === 'SELECT') {
      await field.selectOption(value);
    } else {
      await field.fill(value);
    }
  }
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
  // The learner's name goes with practice, whose record keeps it.
  { fill: { count: '3', quiz: true, name: 'Budi Santoso' }, want: '?count=3&quiz&name=Budi%20Santoso' },
];

for (const f of fillings) {
  test(`the form gives ${f.want}`, async () => {
    const page = await web.open_page(env);
    await web.wait_for_row(page, fixtures.count_row());
    await fill_form(page, f.fill);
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
  '?quiz&name=Ani&count=3&choice=1',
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
  const final_wait = { id: fixtures.words('id').press_enter, en: fixtures.words('en').press_enter };
  await page.waitForFunction((want) => {
    const status = document.getElementById('status');
    return status.textContent === want[status.parentElement.lang];
  }, final_wait);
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

// The form filled as a teacher would, then "Copy link": the clipboard holds
// the form's query, not the page's address.
async function copied_link(page) {
  await page.evaluate(() => {
    document.getElementById('copied').textContent = '';
  });
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  return page.evaluate(() => navigator.clipboard.readText());
}

// The run a page shows, the step viewer left, at its final wait.
async function run_shown(page) {
  await page.waitForFunction(() => window.seltrace_terminal.buffer.active.type === 'alternate');
  await page.keyboard.press('q');
  return random_run(page);
}

test('"Copy link" copies the form as it stands, and the link opened fresh repeats the run it describes', async () => {
  const options = { viewport: { width: 1000, height: 1400 }, permissions: ['clipboard-read', 'clipboard-write'] };
  const page = await web.open_page(env, '', options);
  await web.wait_for_row(page, fixtures.count_row());
  await fill_form(page, { count: '8', choice: '2', data: 'random', seed: '2026', lang: 'en', step: true });
  const link = await copied_link(page);
  assert.strictEqual(link, `${env.site.origin}/?count=8&choice=2&data=random&seed=2026&lang=en&step`);
  await page.locator('#options [name=seed]').fill('2027');
  const later = await copied_link(page);
  assert.strictEqual(later, `${env.site.origin}/?count=8&choice=2&data=random&seed=2027&lang=en&step`);

  // Opened fresh, each link runs what the form said: the same rows as the
  // query written out by hand without the viewer, and the two seeds two
  // sets of data.
  const runs = [];
  for (const [copied, seed] of [[link, 2026], [later, 2027]]) {
    const fresh = await web.open_page(env, web.at_80x25(copied.slice(env.site.origin.length + 1)), options);
    const shown = await run_shown(fresh);
    await fresh.close();
    const by_hand = await web.open_page(env, web.at_80x25(`?count=8&choice=2&data=random&seed=${seed}&lang=en`),
      options);
    assert.deepStrictEqual(shown, await random_run(by_hand), `seed ${seed}`);
    await by_hand.close();
    assert.ok(shown.some((row) => row.startsWith(fixtures.count_row('8', 'en'))), 'English, count 8');
    assert.ok(shown.some((row) => row.startsWith(' Sorted with MAXIMUM-SELECTION (Descending)')), 'variant 2');
    runs.push(shown.find((row) => /^ +D = \|/.test(row)));
  }
  assert.notStrictEqual(runs[0], runs[1], 'another seed, other data');
  await page.close();
});

test('random data without a seed: "Copy link" picks one, shows it, and copies it each time', async () => {
  const options = { viewport: { width: 1000, height: 1400 }, permissions: ['clipboard-read', 'clipboard-write'] };
  const page = await web.open_page(env, '', options);
  await fill_form(page, { count: '6', choice: '1', data: 'random' });
  const link = await copied_link(page);
  const seed = await page.inputValue('#options [name=seed]');
  assert.match(seed, /^\d+$/, 'the seed shows in its field');
  assert.strictEqual(link, `${env.site.origin}/?count=6&choice=1&data=random&seed=${seed}`);
  assert.strictEqual(await copied_link(page), link, 'the same link again');
  await page.close();
});

test('the text size: a field of the form, kept in the link, and following A+ and A−', async () => {
  const options = { viewport: { width: 1000, height: 1400 }, permissions: ['clipboard-read', 'clipboard-write'] };
  const page = await web.open_page(env, '?count=3&size=20', options);
  await open_settings(page);
  assert.strictEqual(await page.inputValue('#options [name=size]'), '20');
  await page.click('#larger');
  assert.strictEqual(await page.inputValue('#options [name=size]'), '21', 'A+ shows in the field');
  assert.strictEqual(await copied_link(page), `${env.site.origin}/?count=3&size=21`);
  await page.locator('#options [name=size]').fill('28');
  assert.strictEqual(await submit(page), '?count=3&size=28');
  await page.waitForFunction(() => window.seltrace_terminal?.options.fontSize === 28);
  await page.close();
});

test('the values field shows twelve three-digit values whole', async () => {
  for (const options of [{ viewport: { width: 1000, height: 1400 } }, { viewport: { width: 1600, height: 900 } }]) {
    const page = await web.open_page(env, '', options);
    await open_settings(page);
    const field = page.locator('#options [name=values]');
    await field.fill('100 200 300 400 500 600 700 800 900 999 998 997');
    const fits = await field.evaluate((e) => ({ scroll: e.scrollWidth, client: e.clientWidth }));
    assert.ok(fits.scroll <= fits.client, `${options.viewport.width}px: ${fits.scroll}px of text in ${fits.client}px`);
    await page.close();
  }
});
