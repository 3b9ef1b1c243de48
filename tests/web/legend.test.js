'use strict';
// The legend of the viewer's marks and colours beside the terminal (under
// it on a narrow window and a phone): shown while the viewer runs, in the
// run's language, with the words the viewer's help screen has.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// The viewer's status line starts the row above the last.
function wait_for_viewer(page) {
  return page.waitForFunction(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    return /^ \S+ 1\/10 /.test(buffer.getLine(buffer.baseY + term.rows - 2).translateToString(false));
  });
}

// The legend's words, whether it shows, and where it stands by the terminal.
function legend_of(page) {
  return page.evaluate(() => {
    const legend = document.getElementById('legend');
    const box = legend.getBoundingClientRect();
    const term = document.querySelector('#terminal .xterm').getBoundingClientRect();
    return {
      words: [...legend.querySelectorAll('li')].map((li) => li.textContent.replace(/^.{3} /, '')),
      lang: legend.lang,
      shown: legend.checkVisibility({ visibilityProperty: true }),
      beside: box.left >= term.right,
      under: box.top >= term.bottom,
      page_width: document.documentElement.scrollWidth,
    };
  });
}

const narrow = { viewport: { width: 800, height: 700 } };
const devices = { phone: web.phone, narrow };

const runs = [
  { name: 'Indonesian, by default, on a desktop', query: '?count=3&choice=1&step', lang: 'id', device: undefined, place: 'beside' },
  { name: 'English with lang=en', query: '?count=3&choice=1&step&lang=en', lang: 'en', device: undefined, place: 'beside' },
  { name: 'Indonesian at 800 px', query: '?count=3&choice=1&step', lang: 'id', device: 'narrow', place: 'under' },
  { name: 'Indonesian, practising, on a phone', query: '?count=3&choice=1&quiz', lang: 'id', device: 'phone', place: 'under' },
];

for (const run of runs) {
  test(`the legend while the viewer runs: ${run.name}`, async () => {
    const page = await web.open_page(env, run.query, devices[run.device]);
    await wait_for_viewer(page);
    const legend = await legend_of(page);
    assert.deepStrictEqual(legend.words, fixtures.legend(run.lang));
    assert.strictEqual(legend.lang, run.lang);
    assert.ok(legend.shown, 'the legend shows');
    assert.ok(legend[run.place], `the legend stands ${run.place} the terminal`);
    if (run.device === 'phone') {
      assert.ok(legend.page_width <= 390, 'the page fits 390 px');
    }
    await page.close();
  });
}

test('no legend before the viewer, after it, or in a run without it', async () => {
  const page = await web.open_page(env, '?step');
  await web.wait_for_row(page, fixtures.count_row());
  assert.strictEqual((await legend_of(page)).shown, false, 'at the count prompt');
  await web.enter(page, '3');
  await web.wait_for_row(page, fixtures.choice_row());
  await web.enter(page, '1');
  await wait_for_viewer(page);
  assert.strictEqual((await legend_of(page)).shown, true, 'in the viewer');
  await page.keyboard.press('q');
  await page.waitForFunction(() => !document.getElementById('legend').checkVisibility({ visibilityProperty: true }));
  await page.close();

  const plain = await web.open_page(env, '?count=3&choice=1');
  await web.wait_for_row(plain, fixtures.choice_row('1'));
  assert.strictEqual((await legend_of(plain)).shown, false, 'a run without the viewer');
  await plain.close();
});
