'use strict';
// Whole runs typed as key presses, for every choice with a count of 12, on
// an 80x25 terminal and a taller one: every row of the scrollback and the
// window, text and colours, against the end-to-end tests' model.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const cases = [];
for (const height of [25, 60]) {
  for (const choice of ['1', '2', '3', '4']) {
    cases.push({ height, choice });
  }
}

for (const { height, choice } of cases) {
  test(`count 12, choice ${choice}, 80x${height}`, async () => {
    const expected = web.expected_rows([`count_echo=12`, 'count=12', `choice_echo=${choice}`, `choice=${choice}`, 'width=80']);
    const page = await web.open_page(env, `?cols=80&rows=${height}`);
    await web.wait_for_row(page, fixtures.count_row());
    await web.enter(page, '12');
    await web.wait_for_row(page, fixtures.choice_row());
    await web.enter(page, choice);
    await web.wait_for_final_wait(page, expected);
    await page.keyboard.press('Enter');
    assert.strictEqual(await web.wait_for_status(page), '0');

    const after = web.expected_rows(['count_echo=12', 'count=12', `choice_echo=${choice}`, `choice=${choice}`, 'width=80', 'final_enter']);
    const shown = await web.read_terminal(page);
    assert.ok(after.length > height, 'the run is longer than the window');
    assert.strictEqual(shown.height, height);
    assert.deepStrictEqual(web.differences(shown.rows, after), []);
    assert.deepStrictEqual(shown.cursor, { row: after.length - 1, col: 0 });
    assert.deepStrictEqual(await web.write_after_end(page), { ch: '#', own_colours: true });
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
}
