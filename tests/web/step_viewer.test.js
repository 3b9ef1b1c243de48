'use strict';
// The step viewer on the page's terminal (?step): it opens on the
// terminal's alternate screen once the trace is written, steps with the
// keys and by itself with ?delay, and leaves the terminal's rows and
// scrollback as a run without it leaves them.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const run = ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1', 'width=80'];

// The row above the last: the viewer's status line.
function status_line(page) {
  return page.evaluate(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    return buffer.getLine(buffer.baseY + term.rows - 2).translateToString(false).trimEnd();
  });
}

async function wait_for_status_line(page, start) {
  await page.waitForFunction(
    (want) => {
      const term = window.seltrace_terminal;
      const buffer = term.buffer.active;
      return buffer.getLine(buffer.baseY + term.rows - 2).translateToString(false).startsWith(want);
    },
    start,
  );
}

test('stepping, then leaving: the rows of a run without the viewer', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&step'));
  await wait_for_status_line(page, ' langkah 1/10 ');
  await page.keyboard.press('ArrowRight');
  await wait_for_status_line(page, ' langkah 2/10 ');
  assert.strictEqual(await status_line(page), ' langkah 2/10  perbandingan 1  tukar 0');
  await page.keyboard.press('End');
  await wait_for_status_line(page, ' langkah 10/10 ');
  await page.keyboard.press('ArrowLeft');
  await wait_for_status_line(page, ' langkah 9/10 ');
  await page.keyboard.press('q');
  await web.wait_for_final_wait(page, web.expected_rows(run));
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  const shown = await web.read_terminal(page);
  assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...run, 'final_enter'])), []);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('with a delay the steps play to the last', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&step&delay=100'));
  await wait_for_status_line(page, ' langkah 10/10 ');
  await page.keyboard.press('Escape');
  await web.wait_for_final_wait(page, web.expected_rows(run));
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  await page.close();
});
