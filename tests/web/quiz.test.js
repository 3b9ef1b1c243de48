'use strict';
// Practice mode on the page's terminal (?quiz): the questions in the status
// line, a wrong answer marked under its step, and on leaving the rows of a
// run without it, then the score line.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const run = ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1', 'width=80'];
// The one wrong answer of the runs below (FALSE for 70 > 50), under the score.
const review = [
  'row=  langkah 3: D[1] = 70 > D[2] = 50 ?  dijawab FALSE, benar TRUE',
  'row=    arah terbalik: D[k] < D[imax] alih-alih D[k] > D[imax]',
];


// Count 3 (70 50 6), choice 1 asks TRUE, TRUE, D[1], FALSE, D[2]; the
// questions show their values, the notes the values that decide them.
test('asked, answered right and wrong, then leaving: the plain rows and the score line', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&quiz'));
  await web.wait_for_text(page, ' langkah 1/10  skor 0/0  sisa 5');
  await page.keyboard.press('ArrowRight');
  await web.wait_for_text(page, 'k = 2: D[2] = 50 > D[3] = 6 ?  t/f');
  await page.keyboard.press('t');
  await web.wait_for_text(page, ' benar: D[2] = 50 > D[3] = 6 bernilai TRUE');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('f');
  await web.wait_for_text(page, ' salah: D[1] = 70 > D[2] = 50 bernilai TRUE');
  await page.keyboard.press('ArrowRight');
  await web.wait_for_text(page, 'D[3] = 6 ditukar dengan D[?] :');
  // A letter is not typed into the number; an index outside the cells
  // still to place is asked again with their range.
  await page.keyboard.type('x');
  await web.wait_for_text(page, 'D[3] = 6 ditukar dengan D[?] :   bukan angka');
  await page.keyboard.type('7');
  await page.keyboard.press('Enter');
  await web.wait_for_text(page, '7 bukan indeks di sini (1 sampai 3)');
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await web.wait_for_text(page, ' langkah 4/10  skor 2/3  sisa 2');
  await page.keyboard.press('q');
  await web.wait_for_final_wait(page, web.expected_rows([...run, 'score=2/3', ...review]));
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  const shown = await web.read_terminal(page);
  assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...run, 'score=2/3', ...review, 'final_enter'])), []);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
