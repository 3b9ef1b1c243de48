'use strict';
// The line editor's keys of the table in docs/usage.md, pressed in the browser at
// the count prompt: after each group of keys the entry's row and the
// cursor, and at the end the whole run with the count the line gave.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

const entry_row = fixtures.count_prompt_row;
const entry_col = fixtures.count_column();

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// Each step: the keys pressed (text is typed character by character), the
// entry as its row shows it afterwards, and the cursor in cells right of
// the prompt.
const cases = [
  { name: 'Home, then a digit overwrites the first', steps: [['42', '42', 2], [['Home'], '42', 0], ['0', '02', 1]], count: 2 },
  {
    name: 'End, then Backspace erases the last',
    steps: [['25', '25', 2], [['Home'], '25', 0], [['End'], '25', 2], [['Backspace'], '2', 1]],
    count: 2,
  },
  { name: 'Ctrl+S erases the last', steps: [['36', '36', 2], [['Control+s'], '3', 1]], count: 3 },
  {
    name: 'Backspace inside the line does nothing',
    steps: [['36', '36', 2], [['ArrowLeft'], '36', 1], [['Backspace'], '36', 1], [['End', 'Backspace'], '3', 1]],
    count: 3,
  },
  { name: 'Esc clears the line', steps: [['87', '87', 2], [['Escape'], '', 0], ['4', '4', 1]], count: 4 },
  { name: 'Ctrl+Y clears the line', steps: [['87', '87', 2], [['ArrowLeft', 'Control+y'], '', 0], ['5', '5', 1]], count: 5 },
  {
    name: 'Left and Right move over the line',
    steps: [['19', '19', 2], [['ArrowLeft', 'ArrowLeft'], '19', 0], [['ArrowRight'], '19', 1], ['1', '11', 2]],
    count: 11,
  },
  {
    name: 'Ctrl+Z and other special keys are ignored',
    steps: [
      ['1', '1', 1],
      [['Control+z', 'ArrowUp', 'F5', 'Delete', 'PageUp', 'Insert'], '1', 1],
      [['ArrowRight'], '1', 1],
      ['0', '10', 2],
    ],
    count: 10,
  },
];

async function press(page, keys) {
  if (typeof keys === 'string') {
    await page.keyboard.type(keys);
    return;
  }
  for (const key of keys) {
    await page.keyboard.press(key);
  }
}

function entry_shown(page) {
  return page.evaluate((row) => {
    const buffer = window.seltrace_terminal.buffer.active;
    return { text: buffer.getLine(row).translateToString(false).trimEnd(), col: buffer.cursorX, row: buffer.baseY + buffer.cursorY };
  }, entry_row);
}

for (const c of cases) {
  test(c.name, async () => {
    const page = await web.open_page(env, web.at_80x25());
    await web.wait_for_row(page, fixtures.count_row());
    for (const [i, [keys, line, cursor]] of c.steps.entries()) {
      await press(page, keys);
      const want = { text: fixtures.count_row(line), col: entry_col + cursor, row: entry_row };
      // A later step's effect shows only after the earlier keys are read,
      // so each wait also proves that no stray byte came before it.
      await page
        .waitForFunction(
          ([row, w]) => {
            const buffer = window.seltrace_terminal.buffer.active;
            return (
              buffer.getLine(row).translateToString(false).trimEnd() === w.text &&
              buffer.cursorX === w.col &&
              buffer.baseY + buffer.cursorY === w.row
            );
          },
          [entry_row, want],
          { timeout: 5000 },
        )
        .catch(async () => {
          assert.deepStrictEqual(await entry_shown(page), want, `after step ${i}`);
        });
    }
    const echo = c.steps[c.steps.length - 1][1];
    await page.keyboard.press('Enter');
    await web.wait_for_row(page, fixtures.choice_row());
    await web.enter(page, '3');
    const model = ['count_echo=' + echo, `count=${c.count}`, 'choice_echo=3', 'choice=3', 'width=80'];
    await web.wait_for_final_wait(page, web.expected_rows(model));
    await page.keyboard.press('Enter');
    assert.strictEqual(await web.wait_for_status(page), '0');
    const shown = await web.read_terminal(page);
    assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...model, 'final_enter'])), []);
    await page.close();
  });
}
