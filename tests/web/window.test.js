'use strict';
// The terminal takes the columns and rows that fit the page's area: a wide
// window gets the viewer's pseudo-code pane, a phone's screen the columns
// it has room for, a resize reaches the program, and the text size and the
// query's cols, rows and size set them; Ctrl + and Ctrl - outside the
// terminal stay the browser's.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// The row above the last: the viewer's status line.
async function wait_for_status_line(page, text) {
  await page.waitForFunction((want) => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    return buffer.getLine(buffer.baseY + term.rows - 2).translateToString(false).trimEnd() === want;
  }, text);
}

// Whether some row of the window shows the text right of column `from`.
function pane_shows(page, text, from) {
  return page.evaluate(
    ([want, col]) => {
      const term = window.seltrace_terminal;
      const buffer = term.buffer.active;
      for (let r = 0; r < term.rows; ++r) {
        if (buffer.getLine(buffer.baseY + r).translateToString(false).indexOf(want) > col) {
          return true;
        }
      }
      return false;
    },
    [text, from],
  );
}

// A whole run in the window it got, against the model at its width.
// (On the phone a count whose tables fit its width: rows wrap only
// where they are in the window's own colours.)
const windows = [
  { name: '1600x900', options: { viewport: { width: 1600, height: 900 } }, least_cols: 120, count: 12 },
  { name: '390x844 on a phone', options: web.phone, least_cols: 40, count: 5 },
];

for (const w of windows) {
  test(`the columns and rows that fit ${w.name}`, async () => {
    const page = await web.open_page(env, `?count=${w.count}&choice=1`, w.options);
    await web.wait_for_row(page, fixtures.count_row(String(w.count)));
    const shown = await web.layout(page);
    const width = w.options.viewport.width;
    assert.ok(shown.cols >= w.least_cols, `${shown.cols} columns`);
    // The terminal fills the width, and the page scrolls neither way.
    assert.ok(shown.screen_width > width * 0.85 && shown.screen_width <= width, `${shown.screen_width} px of ${width}`);
    assert.ok(shown.page_width <= width, `page ${shown.page_width} px wide`);
    assert.ok(shown.page_height <= w.options.viewport.height, `page ${shown.page_height} px high`);
    assert.ok(shown.rows >= 20, `${shown.rows} rows`);

    const model = [`count_echo=${w.count}`, `count=${w.count}`, 'choice_echo=1', 'choice=1', `width=${shown.cols}`];
    await web.wait_for_final_wait(page, web.expected_rows(model));
    // A phone's terminal is not focused, so that its keyboard stays down.
    await (w.options.hasTouch ? page.tap('#enter') : page.keyboard.press('Enter'));
    assert.strictEqual(await web.wait_for_status(page), '0');
    const cells = await web.read_terminal(page);
    const after = web.expected_rows([...model, 'final_enter']);
    assert.deepStrictEqual(web.differences(cells.rows, web.fill_window(after, shown.rows)), []);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  });
}

test('at 1600x900 the viewer has its pane; narrower, the code moves to its row above the status line, and back', async () => {
  const page = await web.open_page(env, '?count=3&choice=1&step', { viewport: { width: 1600, height: 900 } });
  await web.wait_for_row(page, ' langkah 1/10');
  await page.keyboard.press('ArrowRight');
  const code = 'jika D[k] > D[imax] maka imax = k';
  await wait_for_status_line(page, ' langkah 2/10  perbandingan 1  tukar 0');
  assert.ok(await pane_shows(page, code, 40), 'the pane shows the code');

  await page.setViewportSize({ width: 800, height: 700 });
  await web.wait_for_row(page, `  ${code}   D[2] = 50 > D[3] = 6 ?  TRUE`);
  await wait_for_status_line(page, ' langkah 2/10  perbandingan 1  tukar 0');
  const narrow = await web.layout(page);
  assert.ok(narrow.cols < 120 && narrow.cols >= 70, `${narrow.cols} columns`);
  assert.strictEqual(await pane_shows(page, code, 40), false);

  await page.setViewportSize({ width: 1600, height: 900 });
  await wait_for_status_line(page, ' langkah 2/10  perbandingan 1  tukar 0');
  // The status line reads the same with the pane: wait for the pane itself.
  await page.waitForFunction(
    ([want, col]) => {
      const term = window.seltrace_terminal;
      const buffer = term.buffer.active;
      for (let r = 0; r < term.rows; ++r) {
        if (buffer.getLine(buffer.baseY + r).translateToString(false).indexOf(want) > col) return true;
      }
      return false;
    },
    [code, 40],
  );
  assert.ok(await pane_shows(page, code, 40));
  // The viewer goes on stepping at the new size.
  await page.keyboard.press('ArrowRight');
  await wait_for_status_line(page, ' langkah 3/10  perbandingan 2  tukar 0');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the text size: Ctrl + and Ctrl -, the buttons, ?size, each in the address', async () => {
  const page = await web.open_page(env, '?size=20', { viewport: { width: 1200, height: 800 } });
  await web.wait_for_row(page, fixtures.count_row());
  const size = () => page.evaluate(() => window.seltrace_terminal.options.fontSize);
  const search = () => new URL(page.url()).searchParams.get('size');
  assert.strictEqual(await size(), 20);
  const at_20 = await web.layout(page);

  const steps = [
    [() => page.keyboard.press('Control+='), 21],
    [() => page.keyboard.press('Control+='), 22],
    [() => page.keyboard.press('Control+-'), 21],
    [() => page.click('#smaller'), 20],
    [() => page.click('#smaller'), 19],
    [() => page.click('#larger'), 20],
  ];
  for (const [act, want] of steps) {
    await act();
    assert.strictEqual(await size(), want);
    assert.strictEqual(search(), String(want));
  }
  await page.keyboard.press('Control+=');
  await page.keyboard.press('Control+=');
  const larger = await web.layout(page);
  assert.ok(larger.cols < at_20.cols && larger.rows < at_20.rows, `${JSON.stringify(larger)} at 22 against ${JSON.stringify(at_20)} at 20`);
  // None of the keys reached the program's entry.
  const entry = await page.evaluate(() => window.seltrace_terminal.buffer.active.getLine(3).translateToString(false));
  assert.strictEqual(entry.trimEnd(), fixtures.count_row());
  await page.close();
});

// Where the focus is outside the terminal, Ctrl + and Ctrl - are the
// browser's zoom: the page takes neither, and the text keeps its size.
const outside_terminal = [
  { name: "the form's values field", focus: (page) => page.focus('input[name=values]') },
  { name: "the form's variant menu", focus: (page) => page.focus('select[name=choice]') },
  { name: 'the page itself', focus: (page) => page.evaluate(() => document.activeElement.blur()) },
];

for (const place of outside_terminal) {
  test(`Ctrl + and Ctrl - in ${place.name} are left to the browser`, async () => {
    const page = await web.open_page(env, '?size=20', { viewport: { width: 1200, height: 800 } });
    await web.wait_for_row(page, fixtures.count_row());
    await page.evaluate(() => {
      window.seltrace_zoom_keys = [];
      window.addEventListener('keydown', (event) => {
        if (event.ctrlKey && event.key !== 'Control') {
          window.seltrace_zoom_keys.push([event.key, event.defaultPrevented]);
        }
      });
    });
    await place.focus(page);
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+-');
    assert.deepStrictEqual(await page.evaluate(() => window.seltrace_zoom_keys), [
      ['=', false],
      ['-', false],
    ]);
    assert.strictEqual(await page.evaluate(() => window.seltrace_terminal.options.fontSize), 20);
    assert.strictEqual(new URL(page.url()).searchParams.get('size'), '20');
    // Back in the terminal, the same keys are its text size again.
    await page.click('#terminal');
    await page.keyboard.press('Control+=');
    assert.strictEqual(await page.evaluate(() => window.seltrace_terminal.options.fontSize), 21);
    await page.close();
  });
}

test('?cols and ?rows keep the terminal at their size through a resize', async () => {
  const page = await web.open_page(env, '?cols=100&rows=30', { viewport: { width: 1400, height: 900 } });
  await web.wait_for_row(page, fixtures.count_row());
  for (const viewport of [null, { width: 900, height: 600 }]) {
    if (viewport) {
      await page.setViewportSize(viewport);
    }
    const shown = await web.layout(page);
    assert.deepStrictEqual([shown.cols, shown.rows], [100, 30]);
    assert.ok(shown.page_width <= (viewport ?? { width: 1400 }).width, 'the terminal scrolls inside its area');
  }
  await page.close();
});
