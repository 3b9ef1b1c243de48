'use strict';
// An entry that is not a number ends the run: the typed line stays, the
// failure report follows on the next rows in the terminal's own colours,
// the page shows status 106, and the report's addresses are offsets of
// calls in the site's seltrace.wasm.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

const call_opcode = 0x10;

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const cases = [
  { name: 'letters after the count', count: '12abc', choice: null, entry_row: fixtures.count_prompt_row, model: ['count_echo=12abc', 'count=0'] },
  { name: 'a sign alone', count: '-', choice: null, entry_row: fixtures.count_prompt_row, model: ['count_echo=-', 'count=0'] },
  {
    name: 'letters at the choice',
    count: '3',
    choice: 'x1',
    entry_row: fixtures.choice_prompt_row,
    model: ['count_echo=3', 'count=3', 'choice_echo=x1', 'choice=0'],
  },
];

// The cells of `row` from column 0 hold `text` in the terminal's own
// colours; the rest of the row is blank in black on light grey.
function report_row_differences(cells, text) {
  const found = [];
  cells.forEach(([ch, fg, bg, plain], col) => {
    const own = col < text.length;
    const ok = own ? ch === text[col] && fg === -1 && bg === -1 && plain : ch === ' ' && bg === 7 && plain;
    if (!ok) {
      found.push(`col ${col}: '${ch}' fg ${fg} bg ${bg}`);
    }
  });
  return found;
}

for (const c of cases) {
  test(c.name, async () => {
    const page = await web.open_page(env, web.at_80x25());
    await web.wait_for_row(page, fixtures.count_row());
    await web.enter(page, c.count);
    if (c.choice !== null) {
      await web.wait_for_row(page, fixtures.choice_row());
      await web.enter(page, c.choice);
    }
    assert.strictEqual(await web.wait_for_status(page), '106');
    const shown = await web.read_terminal(page);

    // Above the report the screen as typed; below it the cleared window.
    const report = c.entry_row + 1;
    const above = web.expected_rows([...c.model, 'width=80']).slice(0, report);
    assert.deepStrictEqual(web.differences(shown.rows.slice(0, report), above), []);
    const below = shown.rows.slice(report + 3);
    assert.deepStrictEqual(web.differences(below, below.map(() => [])), []);
    assert.strictEqual(shown.rows.length, shown.height);

    const first = web.text_of(shown.rows[report]).match(/^Runtime error 106 at 0x([0-9A-F]{8})$/);
    assert.ok(first, web.text_of(shown.rows[report]));
    const second = `  0x${first[1]}`;
    const caller = web.text_of(shown.rows[report + 2]).match(/^ {2}0x([0-9A-F]{8})$/);
    assert.ok(caller, web.text_of(shown.rows[report + 2]));
    assert.deepStrictEqual(report_row_differences(shown.rows[report], first[0]), []);
    assert.deepStrictEqual(report_row_differences(shown.rows[report + 1], second), []);
    assert.deepStrictEqual(report_row_differences(shown.rows[report + 2], caller[0]), []);
    assert.deepStrictEqual(shown.cursor, { row: report + 4, col: 0 });

    // The check's call itself, and the call in the dialogue's caller one
    // byte before its return address.
    const wasm = fs.readFileSync(path.join(web.site_dir, 'seltrace.wasm'));
    assert.strictEqual(wasm[parseInt(first[1], 16)], call_opcode);
    assert.strictEqual(wasm[parseInt(caller[1], 16) - 1], call_opcode);
    assert.deepStrictEqual(await web.write_after_end(page), { ch: '#', own_colours: true });
    await page.close();
  });
}
