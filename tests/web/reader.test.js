'use strict';
// For a screen reader: a name on every button and field of the page, the
// terminal's own screen-reader mode with ?reader, and the polite live
// region that the program's words for each step go to.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

test('every button and field of the page has a name', async () => {
  for (const query of ['', '?quiz&count=3&choice=1']) {
    const page = await web.open_page(env, query);
    const unnamed = await page.evaluate(() =>
      [...document.querySelectorAll('button, input, select')]
        .filter((e) => !e.closest('.xterm'))
        .filter((e) => {
          const label = [...(e.labels ?? [])].map((l) => l.textContent).join('');
          return `${e.getAttribute('aria-label') ?? ''}${label}${e.tagName === 'BUTTON' ? e.textContent : ''}`.trim() === '';
        })
        .map((e) => e.outerHTML),
    );
    assert.deepStrictEqual(unnamed, [], query);
    await page.close();
  }
});

test("?reader turns on the terminal's screen-reader mode, which reads the prompt", async () => {
  for (const [query, on] of [['?reader', true], ['', false]]) {
    const page = await web.open_page(env, query);
    await web.wait_for_row(page, fixtures.count_row());
    assert.strictEqual(await page.evaluate(() => window.seltrace_terminal.options.screenReaderMode), on);
    if (on) {
      await page.waitForFunction(
        (shown) => (document.querySelector('.xterm-accessibility-tree')?.textContent ?? '').includes(shown),
        fixtures.count_row().trim(),
      );
    } else {
      assert.strictEqual(await page.locator('.xterm-accessibility-tree').count(), 0);
    }
    await page.close();
  }
});

test('the live region is polite and says each step, the same words twice too', async () => {
  const page = await web.open_page(env);
  const region = page.locator('[aria-live=polite]#announcer');
  assert.strictEqual(await region.count(), 1);
  // What the back end's announce() hands to the page.
  const heard = await page.evaluate(() => {
    const seen = [];
    new MutationObserver((records) => {
      for (const r of records) {
        seen.push(...[...r.addedNodes].map((n) => n.textContent));
      }
    }).observe(document.getElementById('announcer'), { childList: true, characterData: true, subtree: true });
    const words = 'Comparison: D[5] = 37 > D[6] = 12, TRUE; imax becomes 5';
    window.seltrace_announce(words);
    window.seltrace_announce(words);
    return new Promise((done) => setTimeout(() => done(seen), 0));
  });
  assert.deepStrictEqual(heard, ['Comparison: D[5] = 37 > D[6] = 12, TRUE; imax becomes 5', 'Comparison: D[5] = 37 > D[6] = 12, TRUE; imax becomes 5']);
  await page.close();
});
