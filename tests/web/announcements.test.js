'use strict';
// The viewer's words for each step reach the page's polite live region, in
// the run's language, with the step's values. Count 3 of 70, 50, 6 with
// choice 1: the pass i = 3, k = 2 and k = 1 compared with D[imax], then
// D[3] swapped with D[1], then the pass's end.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

async function heard_after(page, key, check) {
  await page.keyboard.press(key);
  return web.heard(page, check);
}

const runs = [
  {
    lang: 'en',
    comparisons: [/^Comparison: D\[2\] = 50 > D\[3\] = 6, TRUE; imax becomes 2$/, /^Comparison: D\[1\] = 70 > D\[2\] = 50, TRUE; imax becomes 1$/],
    swap: /^Swap\b.*D\[3\].*D\[1\]/,
    pass_end: /\bpass\b.*\b3\b/i,
  },
  {
    lang: 'id',
    comparisons: [/D\[2\] = 50 > D\[3\] = 6\b.*\bTRUE\b.*\bimax\b.*\b2$/, /D\[1\] = 70 > D\[2\] = 50\b.*\bTRUE\b.*\bimax\b.*\b1$/],
    swap: /D\[3\].*D\[1\]/,
    pass_end: /\b3\b/,
  },
];

for (const r of runs) {
  test(`a comparison, a swap and a pass's end in words (${r.lang})`, async () => {
    const page = await web.open_page(env, web.at_80x25(`?count=3&choice=1&step&lang=${r.lang}`));
    await page.waitForFunction(() => document.getElementById('step_keys').checkVisibility());
    // Step 2 and 3 are the comparisons, 4 the swap, 5 the pass's end.
    for (const words of r.comparisons) {
      assert.match(await heard_after(page, 'ArrowRight', words), words);
    }
    assert.match(await heard_after(page, 'ArrowRight', r.swap), r.swap);
    assert.match(await heard_after(page, 'ArrowRight', r.pass_end), r.pass_end);
    // Back to the first comparison: the same words again.
    await page.keyboard.press('Home');
    assert.match(await heard_after(page, 'ArrowRight', r.comparisons[0]), r.comparisons[0]);
    await page.close();
  });
}
