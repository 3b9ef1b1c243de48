'use strict';
// Practice for a screen reader and on a phone: the live region says each
// question, each answer's verdict with its reason, and the review at the
// end, in the run's language; on a 390x844 phone the help's rows stay
// within the window and the page does not scroll sideways. Count 3 of 70,
// 50, 6 with choice 1 asks TRUE, TRUE, D[1], FALSE, D[2].
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const { heard } = web;

const runs = [
  {
    lang: 'en',
    question: /^k = 2: D\[2\] = 50 > D\[3\] = 6 \?  t\/f$/,
    wrong: /^wrong: D\[2\] = 50 > D\[3\] = 6 is TRUE; the other direction: D\[k\] < D\[imax\] instead of D\[k\] > D\[imax\]\. Comparison: /,
    hint: /^t or f$/,
    range: /^7 is not an index here \(1 to 3\)$/,
    review: /^Practice score : 2 right of 5 questions, 3 answered\. step 2: D\[2\] = 50 > D\[3\] = 6 \?  answered FALSE, right TRUE; the other direction/,
    review_row: '  step 2: D[2] = 50 > D[3] = 6 ?',
  },
  {
    lang: 'id',
    question: /^k = 2: D\[2\] = 50 > D\[3\] = 6 \?  t\/f$/,
    wrong: /^salah: D\[2\] = 50 > D\[3\] = 6 bernilai TRUE; arah terbalik: D\[k\] < D\[imax\] alih-alih D\[k\] > D\[imax\]\. Perbandingan: /,
    hint: /^t atau f$/,
    range: /^7 bukan indeks di sini \(1 sampai 3\)$/,
    review: /^Skor latihan : 2 benar dari 5 pertanyaan, 3 dijawab\. langkah 2: D\[2\] = 50 > D\[3\] = 6 \?  dijawab FALSE, benar TRUE; arah terbalik/,
    review_row: '  langkah 2: D[2] = 50 > D[3] = 6 ?',
  },
];

for (const r of runs) {
  test(`the live region follows practice: a question, a wrong answer, a refusal, the review (${r.lang})`, async () => {
    const page = await web.open_page(env, web.at_80x25(`?count=3&choice=1&quiz&lang=${r.lang}`));
    await page.waitForFunction(() => document.getElementById('step_keys').checkVisibility());
    assert.strictEqual(await page.evaluate(() => document.getElementById('announcer').lang), r.lang);
    await page.keyboard.press('ArrowRight');
    assert.match(await heard(page, r.question), r.question);
    await page.keyboard.press('x');
    assert.match(await heard(page, r.hint), r.hint);
    await page.keyboard.press('f');
    assert.match(await heard(page, r.wrong), r.wrong);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('t');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    assert.match(await heard(page, r.range), r.range);
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await page.keyboard.press('q');
    assert.match(await heard(page, r.review), r.review);
    // The review stands on the terminal too, under the score; the live
    // region hears it before the terminal has drawn it.
    await web.wait_for_text(page, r.review_row);
    const rows = (await web.read_terminal(page)).rows.map(web.text_of);
    const score = rows.findIndex((t) => /^ (Practice score|Skor latihan) : /.test(t));
    assert.ok(score >= 0, 'the score line');
    assert.match(rows[score + 1], /^ {2}(step|langkah) 2: D\[2\] = 50 > D\[3\] = 6 \? {2}/);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
}

// The help opened on a phone: every row of it within the terminal's
// columns, broken at blanks rather than cut, and nothing wider than the
// window; the seed field asks for words.
test('on a phone the help wraps to the window, and the seed field takes words', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&quiz&lang=en', web.phone);
  await web.wait_for_text(page, ' 1/10 ');
  await page.getByRole('button', { name: 'Keys and marks' }).tap();
  await web.wait_for_text(page, 'Keys and marks');
  const { rows, cols } = await page.evaluate(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    const out = [];
    for (let row = 0; row < term.rows; row += 1) out.push(buffer.getLine(buffer.viewportY + row).translateToString(false));
    return { rows: out, cols: term.cols };
  });
  const text = rows.map((r) => r.trimEnd()).join(' ');
  // Each of the help's sentences whole, its words in order, though broken.
  for (const words of ['the index D[i] swaps with, at a swap', 'leave, at a question too (Backspace clears the number)']) {
    assert.ok(text.replace(/\s+/g, ' ').includes(words), `"${words}" whole in the help`);
  }
  for (const r of rows) assert.ok(r.trimEnd().length <= cols, `within ${cols} columns: ${r}`);
  const layout = await web.layout(page);
  assert.ok(layout.page_width <= 390, 'no sideways scroll');
  assert.strictEqual(await page.getAttribute('input[name=seed]', 'inputmode'), 'text');
  await page.close();
});
