'use strict';
// Runs on an emulated phone, by touch alone: the buttons under the
// terminal step through the trace, answer practice questions, and the
// numeric field types the entries; the page never scrolls sideways.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

// The run is Indonesian: the buttons' names in its words.
const words = fixtures.words('id');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// The row above the last: the viewer's status line.
async function wait_for_status_line(page, start) {
  await page.waitForFunction((want) => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    return buffer.getLine(buffer.baseY + term.rows - 2).translateToString(false).startsWith(want);
  }, start);
}


// Which of the groups of keys show.
function keys_shown(page) {
  return page.evaluate(() =>
    ['step_keys', 'answer_keys', 'entry', 'number_label'].filter((id) => document.getElementById(id).checkVisibility()),
  );
}

// The step buttons that show, by the key each sends.
function step_buttons_shown(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#step_keys > button')].filter((b) => b.checkVisibility()).map((b) => b.dataset.key),
  );
}

async function no_sideways_scroll(page) {
  assert.ok((await web.layout(page)).page_width <= 390, 'the page fits 390 px');
}

// Types into the numeric field as a phone's keyboard does, then taps Enter.
async function type_number(page, text) {
  await page.tap('#number');
  await page.keyboard.type(text);
  await page.tap('#enter');
}

// After the final Enter, the terminal against the model at its width.
async function finish(page, model) {
  await web.wait_for_final_wait(page, web.expected_rows(model));
  assert.strictEqual(await page.textContent('#status'), words.press_enter);
  assert.deepStrictEqual(await keys_shown(page), ['entry']);
  await page.tap('#enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  const shown = await web.read_terminal(page);
  assert.deepStrictEqual(web.differences(shown.rows, web.fill_window(web.expected_rows([...model, 'final_enter']), shown.height)), []);
  assert.deepStrictEqual(page.errors, []);
}

test('the count and the choice typed in the numeric field', async () => {
  const page = await web.open_page(env, '', web.phone);
  await web.wait_for_row(page, fixtures.count_row());
  assert.deepStrictEqual(await keys_shown(page), ['entry', 'number_label']);
  await no_sideways_scroll(page);
  await type_number(page, '4');
  await web.wait_for_row(page, fixtures.choice_row());
  await type_number(page, '2');
  const { cols } = await web.layout(page);
  await finish(page, ['count_echo=4', 'count=4', 'choice_echo=2', 'choice=2', `width=${cols}`]);
  await page.close();
});

test('stepping with the buttons, then leaving', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&step', web.phone);
  await wait_for_status_line(page, ' langkah 1/10 ');
  assert.deepStrictEqual(await keys_shown(page), ['step_keys']);
  await no_sideways_scroll(page);
  const taps = [
    [words.next_step, ' langkah 2/10 '],
    [words.last_step, ' langkah 10/10 '],
    [words.step_back, ' langkah 9/10 '],
    [words.first_step, ' langkah 1/10 '],
    [words.next_step, ' langkah 2/10 '],
  ];
  for (const [button, status] of taps) {
    await page.getByRole('button', { name: button }).tap();
    await wait_for_status_line(page, status);
  }
  await page.getByRole('button', { name: words.leave_steps }).tap();
  const { cols } = await web.layout(page);
  await finish(page, ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1', `width=${cols}`]);
  await page.close();
});

test('play with the button', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&step&delay=100', web.phone);
  await wait_for_status_line(page, ' langkah 10/10 ');
  await page.getByRole('button', { name: words.first_step }).tap();
  await wait_for_status_line(page, ' langkah 1/10 ');
  await page.getByRole('button', { name: words.play_or_pause }).tap();
  await wait_for_status_line(page, ' langkah 10/10 ');
  await page.close();
});

// Count 3 (70 50 6), choice 1 asks TRUE, TRUE, D[1], FALSE, D[2]; the
// questions show their values, the notes the values that decide them.
// Only the keys that act show: no Play or Last, TRUE and FALSE while a
// comparison is asked, the number while a swap is.
test('a practice run answered by the buttons and the numeric field', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&quiz', web.phone);
  await web.wait_for_text(page, ' langkah 1/10  skor 0/0  sisa 5');
  assert.deepStrictEqual(await keys_shown(page), ['step_keys']);
  assert.deepStrictEqual(await step_buttons_shown(page), ['home', 'left', 'right', '?', 'q']);
  await no_sideways_scroll(page);
  await page.getByRole('button', { name: words.next_step }).tap();
  await web.wait_for_text(page, 'k = 2: D[2] = 50 > D[3] = 6 ?');
  await page.waitForFunction(() => document.getElementById('answer_keys').checkVisibility());
  assert.deepStrictEqual(await keys_shown(page), ['step_keys', 'answer_keys']);
  await page.getByRole('button', { name: 'TRUE' }).tap();
  await web.wait_for_text(page, ' benar: D[2] = 50 > D[3] = 6 bernilai TRUE');
  await page.getByRole('button', { name: words.next_step }).tap();
  await page.getByRole('button', { name: 'FALSE' }).tap();
  await web.wait_for_text(page, ' salah: D[1] = 70 > D[2] = 50 bernilai TRUE');
  await page.getByRole('button', { name: words.next_step }).tap();
  await web.wait_for_text(page, 'D[3] = 6 ditukar dengan D[?]');
  await page.waitForFunction(() => document.getElementById('entry').checkVisibility());
  assert.deepStrictEqual(await keys_shown(page), ['step_keys', 'entry', 'number_label']);
  await type_number(page, '1');
  await web.wait_for_text(page, ' langkah 4/10  skor 2/3  sisa 2');
  await no_sideways_scroll(page);
  await page.getByRole('button', { name: words.leave_steps }).tap();
  const { cols } = await web.layout(page);
  await finish(page, ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1', `width=${cols}`, 'score=2/3',
    'row=  langkah 3: D[1] = 70 > D[2] = 50 ?  dijawab FALSE, benar TRUE',
    'row=    arah terbalik: D[k] < D[imax] alih-alih D[k] > D[imax]']);
  await page.close();
});

// The first row of the window that holds the text, or -1.
function row_with(page, text) {
  return page.evaluate((want) => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    for (let row = 0; row < term.rows; row += 1) {
      if (buffer.getLine(buffer.viewportY + row).translateToString(false).includes(want)) return row;
    }
    return -1;
  }, text);
}

// Twelve items' trace is wider than a phone's window: its rows end in the
// cut mark, and the pan buttons show while they do; a trace that fits
// (three items in 120 columns) shows none.
test('pan buttons while the trace is cut', async () => {
  const page = await web.open_page(env, '?count=12&choice=1&step', web.phone);
  await wait_for_status_line(page, ' langkah 1/');
  const pan = () => page.evaluate(() => document.getElementById('pan_keys').checkVisibility());
  await page.waitForFunction(() => document.getElementById('pan_keys').checkVisibility());
  await no_sideways_scroll(page);
  assert.ok((await row_with(page, '\u00ab')) < 0, 'nothing panned yet');
  await page.getByRole('button', { name: words.pan_right }).tap();
  await page.waitForFunction(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    for (let row = 0; row < term.rows - 2; row += 1) {
      if (buffer.getLine(buffer.viewportY + row).translateToString(false)[1] === '\u00ab') return true;
    }
    return false;
  });
  await page.getByRole('button', { name: words.pan_left }).tap();
  await page.waitForFunction(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    for (let row = 0; row < term.rows - 2; row += 1) {
      if (buffer.getLine(buffer.viewportY + row).translateToString(false)[1] === '\u00ab') return false;
    }
    return true;
  });
  assert.ok(await pan());
  await page.close();

  const wide = await web.open_page(env, '?count=3&choice=1&step&cols=120&rows=30');
  await wait_for_status_line(wide, ' langkah 1/10 ');
  assert.strictEqual(await wide.evaluate(() => document.getElementById('pan_keys').checkVisibility()), false);
  await wide.close();
});

// A phone's terminal is too narrow for the keys' whole line: keys give way,
// but for the way out and, last, the help's key, which a button types; the
// help comes in the run's language and any button goes back.
test('the key line names the help, and its button opens it', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&step', web.phone);
  await wait_for_status_line(page, ' langkah 1/10 ');
  const last_row = () =>
    page.evaluate(() => {
      const term = window.seltrace_terminal;
      const buffer = term.buffer.active;
      return buffer.getLine(buffer.viewportY + term.rows - 1).translateToString(true).trimEnd();
    });
  assert.match(await last_row(), / q keluar {2}\? bantuan$/);
  await page.getByRole('button', { name: words.keys_and_marks }).tap();
  await web.wait_for_text(page, 'Tombol dan tanda');
  await page.getByRole('button', { name: words.next_step }).tap();
  await wait_for_status_line(page, ' langkah 1/10 ');
  await no_sideways_scroll(page);
  await page.close();
});

// The terminal's box is its grid of whole cells: no band of its black
// beside or under the cells, on a phone and on a desktop window.
test('no band outside the grid', async () => {
  for (const device of [web.phone, undefined]) {
    const page = await web.open_page(env, '?count=3&choice=1&step', device);
    await wait_for_status_line(page, ' langkah 1/10 ');
    const boxes = await page.evaluate(() => {
      const box = (selector) => document.querySelector(selector).getBoundingClientRect();
      const around = getComputedStyle(document.getElementById('terminal')).backgroundColor;
      return { term: box('#terminal .xterm'), grid: box('#terminal .xterm-screen'), around };
    });
    assert.ok(Math.abs(boxes.term.width - boxes.grid.width) < 1, `${boxes.term.width} wide, the grid ${boxes.grid.width}`);
    assert.ok(Math.abs(boxes.term.height - boxes.grid.height) < 1, `${boxes.term.height} high, the grid ${boxes.grid.height}`);
    assert.notStrictEqual(boxes.around, 'rgb(0, 0, 0)');
    await page.close();
  }
});

// The viewer's whole status line (with its delay and seed) is wider than a
// phone's window: its short form fits, the numbers and the seed kept.
test('the short status line within 390 px, with the seed', async () => {
  const page = await web.open_page(env, '?count=12&data=random&seed=ani&choice=1&step&delay=800', web.phone);
  await web.wait_for_text(page, 'benih ani');
  const status = await page.evaluate(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    const text = buffer.getLine(buffer.baseY + term.rows - 2).translateToString(true).trimEnd();
    return { text, cols: term.cols, right: screen.left + (text.length * screen.width) / term.cols };
  });
  assert.match(status.text, /^ \d+\/\d+ {2}bnd \d+ {2}tkr \d+ {2}800ms {2}benih ani$/);
  assert.ok(status.text.length <= status.cols, `${status.text.length} of ${status.cols} columns`);
  assert.ok(status.right <= 390, `the status ends at ${status.right} px`);
  const full = ' langkah 1/1  perbandingan 0  tukar 0  selang 800 ms  benih ani';
  assert.ok(full.length > status.cols, 'the whole status line would not fit');
  await no_sideways_scroll(page);
  await page.close();
});
