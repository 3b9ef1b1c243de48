'use strict';
// Escape sequences in every field of the page's query: the usage error
// shows them spelled out, and none of their bytes acts on the page's
// terminal (no cleared screen, no title, no link planted).
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// A title, a clear of the screen, and a link to another site.
const hostile = '\x1b]0;X\x07\x1b[2J\x1b]8;;http://example.invalid/\x1b\\here\x1b]8;;\x1b\\';
const spelled = "\\033]0;X\\007\\033[2J\\033]8;;http://example.invalid/\\033\\here\\033]8;;\\033\\";

// Fields whose usage error echoes the value, and those that name only the
// option.
const fields = [
  { key: 'count', echoed: true },
  { key: 'choice', echoed: true },
  { key: 'lang', echoed: true },
  { key: 'data', echoed: true },
  { key: 'seed', echoed: true },
  { key: 'format', echoed: true },
  { key: 'delay', echoed: true, with: '&step' },
  { key: 'values', echoed: true },
  { key: 'step', echoed: false },
  { key: 'quiz', echoed: false },
  { key: 'output', echoed: false },
];

for (const f of fields) {
  test(`escape sequences in ${f.key}`, async () => {
    const page = await web.open_page(env, `?${f.key}=${encodeURIComponent(hostile)}${f.with ?? ''}`);
    assert.strictEqual(await web.wait_for_status(page), '2');
    const shown = await web.read_terminal(page);
    // The message wraps at the terminal's width: compared without blanks.
    const text = shown.rows.map(web.text_of).join('').replace(/\s/g, '');
    assert.match(text, /^seltrace:.*\.Try'seltrace--help'\.$/);
    if (f.echoed) {
      assert.ok(text.includes(spelled), text);
    }
    assert.notStrictEqual(await page.title(), 'X');
    assert.strictEqual(await page.locator('.xterm a, a[href="http://example.invalid/"]').count(), 0);
    await page.close();
  });
}

// A key of the query is an option's name, and so in the message too.
test('escape sequences in a key of the query', async () => {
  const page = await web.open_page(env, `?${encodeURIComponent(hostile)}=1`);
  assert.strictEqual(await web.wait_for_status(page), '2');
  const shown = await web.read_terminal(page);
  const text = shown.rows.map(web.text_of).join('').replace(/\s/g, '');
  assert.ok(text.startsWith('seltrace:unknownoption'), text);
  assert.ok(text.includes(spelled), text);
  await page.close();
});
