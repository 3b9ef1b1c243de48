// The HTML files seltrace writes (a run's handout, a worksheet and the
// class summary's page) through axe-core, the accessibility engine, at a
// desktop's 1280x900 and a phone's 390x844: not one violation of any rule.
//
// Environment: SELTRACE (the program), NODE_PATH (playwright-core and
// axe-core), CHROMIUM (optional; else chromium on PATH).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { run, launch } = require('./lib.js');

const fixture = path.join(__dirname, '..', 'classroom', 'fixture');

const files = [
  { name: 'a handout', file: 'handout.html', args: ['-n', '5', '-c', '1', '--lang=en'] },
  { name: 'a worksheet', file: 'worksheet.html', args: ['--worksheet', '-n', '5', '-c', '3'] },
  {
    name: 'a summary page',
    file: 'summary.html',
    args: ['--summary', path.join(fixture, 'ani.jsonl'), path.join(fixture, 'budi.jsonl')],
  },
];

const viewports = [
  { name: '1280x900', viewport: { width: 1280, height: 900 } },
  { name: '390x844', viewport: { width: 390, height: 844 } },
];

describe('the HTML files pass axe', () => {
  let browser;
  let dir;
  before(async () => {
    browser = await launch();
    dir = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-axe-'));
    for (const f of files) run(process.env.SELTRACE, [...f.args, '-o', path.join(dir, f.file)]);
  });
  after(async () => {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  for (const f of files) {
    for (const v of viewports) {
      it(`${f.name} at ${v.name}`, async () => {
        const page = await browser.newPage({ viewport: v.viewport });
        await page.goto(pathToFileURL(path.join(dir, f.file)).href);
        await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
        const violations = await page.evaluate(async () =>
          (await window.axe.run(document)).violations.map(
            (x) => `${x.id} (${x.impact}): ${x.nodes.map((n) => n.target.join(' ')).join(', ')}`,
          ));
        assert.deepEqual(violations, []);
        await page.close();
      });
    }
  }
});
