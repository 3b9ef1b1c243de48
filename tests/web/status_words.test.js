'use strict';
// What the page says beside the terminal: why the program ended (0, 2 with
// the usage error's message and a link to ?help, 106), "Press Enter to
// finish" at the final wait, and ?help with the page's own options.
const test = require('node:test');
const assert = require('node:assert');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const status_text = (page) => page.textContent('#status');
// The run is Indonesian: the status in its words.
const words = fixtures.words('id');

test('status 0, after "Press Enter to finish" at the final wait', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1'));
  const model = ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1'];
  await web.wait_for_final_wait(page, web.expected_rows(model));
  assert.strictEqual(await status_text(page), words.press_enter);
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  assert.strictEqual(await status_text(page), words.finished);
  await page.close();
});

test('status 106: an entry that is not a whole number', async () => {
  const page = await web.open_page(env, web.at_80x25());
  await web.wait_for_row(page, fixtures.count_row());
  assert.strictEqual(await status_text(page), words.running);
  await web.enter(page, '12abc');
  assert.strictEqual(await web.wait_for_status(page), '106');
  assert.strictEqual(await status_text(page), words.not_whole);
  await page.close();
});

// The terminal keeps the program's own line; the page says it in its words.
const usage_errors = [
  { query: '?count=abc', message: "'abc' is not a number (--count)" },
  { query: '?values=1,x', message: "'x' is not a number" },
  { query: '?count=3&values=1,2', message: '--count and values can\'t go together' },
];

for (const u of usage_errors) {
  test(`status 2 for ${u.query}, with the message and a link to ?help`, async () => {
    const page = await web.open_page(env, web.at_80x25(u.query));
    assert.strictEqual(await web.wait_for_status(page), '2');
    assert.strictEqual(
      await status_text(page),
      `${words.options_wrong}${u.message}${words.options_wrong_tail}?help${words.help_tail}`,
    );
    const shown = await web.read_terminal(page);
    assert.strictEqual(web.text_of(shown.rows[0]), `seltrace: ${u.message}. Try 'seltrace --help'.`);
    await Promise.all([page.waitForURL(/\?help$/), page.click('#status a')]);
    assert.ok(await page.isVisible('#help'));
    await page.close();
  });
}

test("?help shows the page's own options and runs nothing", async () => {
  const page = await env.browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${env.site.origin}/?help`);
  const help = await page.textContent('#help');
  for (const key of ['values=', 'count=', 'choice=', 'data=', 'seed=', 'lang=', 'step', 'delay=', 'quiz', 'cols=', 'rows=', 'size=', 'reader']) {
    assert.ok(help.includes(key), `${key} is listed`);
  }
  // Nothing of the command line's own help: no files, no standard output.
  assert.doesNotMatch(await page.textContent('body'), /--output|--format|standard output/);
  assert.strictEqual(await page.isVisible('#terminal'), false);
  assert.strictEqual(await page.evaluate(() => window.seltrace_terminal), undefined);
  assert.deepStrictEqual(errors, []);
  await page.close();
});
