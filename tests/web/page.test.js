'use strict';
// The page around the program: nothing requested from another origin,
// nothing running while the program waits for a key, the exit status with
// a run again that starts afresh, and a reload that does too.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const short_run = ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1'];

async function run_to_end(page, count, choice) {
  await web.wait_for_row(page, fixtures.count_row());
  await web.enter(page, count);
  await web.wait_for_row(page, fixtures.choice_row());
  await web.enter(page, choice);
  await web.wait_for_final_wait(page, web.expected_rows(short_run));
  await page.keyboard.press('Enter');
  return web.wait_for_status(page);
}

async function fresh_start(page) {
  await web.wait_for_row(page, fixtures.count_row());
  const shown = await web.read_terminal(page);
  assert.strictEqual(shown.rows.length, shown.height, 'no scrollback left from before');
  assert.deepStrictEqual(shown.cursor, { row: fixtures.count_prompt_row, col: fixtures.count_column() });
  assert.strictEqual(await page.textContent('#status'), fixtures.words().running);
  assert.strictEqual(await page.isHidden('#again'), true);
}

test('every request stays on the site, and run again and reload start afresh', async () => {
  const page = await web.open_page(env, web.at_80x25());
  assert.strictEqual(await run_to_end(page, '3', '1'), '0');
  assert.strictEqual(await page.textContent('#status'), fixtures.words().finished);

  await page.click('#again');
  await fresh_start(page);
  assert.strictEqual(await run_to_end(page, '3', '1'), '0');
  const shown = await web.read_terminal(page);
  assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...short_run, 'final_enter'])), []);

  await page.reload();
  await fresh_start(page);

  const names = new Set(page.requests.map((url) => new URL(url).pathname));
  for (const file of ['/', '/page.js', '/xterm.mjs', '/seltrace.js', '/seltrace.wasm']) {
    assert.ok(names.has(file), `${file} was loaded`);
  }
  // The styles stand in the page: the terminal's and the page's own, and
  // no style sheet to fetch before the first paint.
  const styles = await page.evaluate(() => ({
    sheets: document.querySelectorAll('link[rel=stylesheet]').length,
    rules: [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules].map((r) => r.selectorText ?? '')),
  }));
  assert.strictEqual(styles.sheets, 0);
  assert.ok(styles.rules.includes('.xterm .xterm-viewport'), 'the terminal\'s styles');
  assert.ok(styles.rules.includes('#summary.dropping'), 'the page\'s styles');
  assert.deepStrictEqual(page.requests.filter((url) => new URL(url).origin !== env.site.origin), []);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// At the count prompt, and in the step viewer, which waits without a limit.
const waits = [
  { query: '', shown: fixtures.count_row(), keys: ['', '4'] },
  { query: '?count=3&choice=1&step', shown: ' langkah 1/10', keys: ['', 'ArrowRight'] },
];

for (const w of waits) {
  test(`no timer and no animation frame while the program waits for a key${w.query === '' ? '' : ` (${w.query})`}`, async () => {
    const page = await env.browser.newPage();
    // Counts every timer and frame the page asks for.
    await page.addInitScript(() => {
      window.seltrace_wakeups = 0;
      for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'requestIdleCallback']) {
        const original = window[name];
        window[name] = function (...args) {
          ++window.seltrace_wakeups;
          return original.apply(this, args);
        };
      }
    });
    await page.goto(`${env.site.origin}/${web.at_80x25(w.query)}`);
    await web.wait_for_row(page, w.shown);
    for (const keys of w.keys) {
      const at_start = await page.evaluate(() => window.seltrace_wakeups);
      if (keys.length > 1) {
        await page.keyboard.press(keys);
      } else {
        await page.keyboard.type(keys);
      }
      // Let the terminal draw what came, then count over a second of waiting.
      await page.waitForTimeout(500);
      const before = await page.evaluate(() => window.seltrace_wakeups);
      if (keys !== '') {
        assert.ok(before > at_start, 'the count sees the terminal drawing what the key changed');
      }
      await page.waitForTimeout(1000);
      assert.strictEqual(await page.evaluate(() => window.seltrace_wakeups), before, `after typing '${keys}'`);
    }
    await page.close();
  });
}

// A run written out as a file has no place on the page: its options are a
// usage error, said in the terminal.
test('a run written out (?output) is a usage error on the page', async () => {
  for (const query of ['?output=run.html&count=3&choice=1', '?output=-&format=text&count=3&choice=1']) {
    const page = await web.open_page(env, web.at_80x25(query));
    assert.strictEqual(await web.wait_for_status(page), '2', query);
    // The message wraps at the terminal's width: compared without blanks.
    const text = (await web.read_terminal(page)).rows.map(web.text_of).join('').replace(/\s/g, '');
    assert.ok(text.includes('onthepagearungoestoitsterminal'), `${query}: ${text}`);
    await page.close();
  }
});
