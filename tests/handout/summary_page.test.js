// The class summary's page in Chromium: on a phone 390 pixels across and on
// a wide window nothing scrolls sideways; printed to A4 its pages hold the
// ranking and the learners. From the class of five practice mode wrote.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { run, launch, printedPages } = require('./lib.js');

const seltrace = process.env.SELTRACE;
const fixture = path.join(__dirname, '..', 'classroom', 'fixture', 'class');
const files = fs.readdirSync(fixture).map((f) => path.join(fixture, f)).sort();

describe('the class summary\'s page', () => {
  let browser;
  let work;
  let pageFile;
  before(async () => {
    browser = await launch();
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-summary-'));
    pageFile = path.join(work, 'summary.html');
    run(seltrace, ['--summary', '-l', 'en', '-o', pageFile, ...files]);
  });
  after(async () => {
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  });

  for (const width of [390, 360, 1000]) {
    it(`fits a window ${width} pixels across, every table and chart inside it`, async () => {
      const page = await browser.newPage({ viewport: { width, height: 800 } });
      await page.goto(pathToFileURL(pageFile).href);
      const sizes = await page.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        client: document.documentElement.clientWidth,
        widest: Math.max(...[...document.querySelectorAll('table, svg, td')].map((e) => e.getBoundingClientRect().right)),
      }));
      assert.ok(sizes.scroll <= sizes.client, `scrolls sideways: ${sizes.scroll} > ${sizes.client}`);
      assert.ok(sizes.widest <= sizes.client, `something stands out: ${sizes.widest} > ${sizes.client}`);
      await page.close();
    });
  }

  it('printed to A4, the slips in their order with their shares, the learners with their times', async () => {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(pageFile).href);
    await page.emulateMedia({ media: 'print' });
    const lines = (await printedPages(page, path.join(work, 'summary.pdf'), false)).flat().join(' ');
    assert.match(lines, /equal is not greater \(> is strict\), so imax stays 3\/5 the other direction 2\/5 /);
    assert.match(lines, / Citra 2 14\/14 100% 14\/14 100% 0 1:00:00 Dewi 1 13\/14 93% 13\/14 93% 1 1:15:00 /);
    await page.close();
  });
});
