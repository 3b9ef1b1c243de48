'use strict';
// The classroom on the page: ?summary of record files chosen on the page,
// worked out by the program's own code in WebAssembly, equal to what the
// terminal's build gives for the same files (tests/classroom/fixture); and
// practice's record offered for download and kept in the browser.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const web = require('./lib.js');

const fixture = path.join(__dirname, '..', 'classroom', 'fixture');
const file = (name) => path.join(fixture, name);
const text_of_file = (name) => fs.readFileSync(file(name), 'utf8');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

async function summary_page() {
  const page = await env.browser.newPage({ viewport: { width: 1000, height: 1400 } });
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${env.site.origin}/?summary&lang=en`);
  return page;
}

// The text behind one of the page's download links.
function link_text(page, id) {
  return page.evaluate(async (link) => (await fetch(document.getElementById(link).href)).text(), id);
}

test('the summary of the fixture class equals the terminal build\'s, in text, CSV and the page', async () => {
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [file('ani.jsonl'), file('budi.jsonl')]);
  assert.strictEqual(await web.wait_for_status(page), '0');
  const expected = text_of_file('summary_en.txt');
  assert.strictEqual(await page.textContent('#summary_text'), expected);
  assert.strictEqual(await link_text(page, 'summary_link_text'), expected);
  assert.strictEqual(await link_text(page, 'summary_link_csv'), text_of_file('summary.csv'));
  // The page: its tables' cells are the text's, its bars in proportion.
  const shown = await page.evaluate(() => {
    const doc = new DOMParser().parseFromString(document.getElementById('summary_page').srcdoc, 'text/html');
    return {
      tables: [...doc.querySelectorAll('table')].map((t) =>
        [...t.querySelectorAll('tr')].map((r) => [...r.children].map((c) => c.textContent))),
      bars: [...doc.querySelectorAll('rect.bar')].map((b) => Number(b.getAttribute('width'))),
      scripts: doc.querySelectorAll('script').length,
    };
  });
  assert.strictEqual(shown.scripts, 0);
  // Exercises, learners, runs, slips, kinds.
  assert.strictEqual(shown.tables.length, 5);
  assert.deepStrictEqual(shown.tables[1][1], ['Ani', '2', '5/5 100%', '5/5 100%', '2', '3:45']);
  assert.deepStrictEqual(shown.tables[1][2], ['Budi', '1', '1/5 20%', '1/5 20%', '2', '1:01']);
  // Each bar the share of the learners with a chance who made the slip.
  const shares = shown.tables[3].slice(1).map((r) => r[1].match(/^(\d+) of (\d+)/).slice(1).map(Number));
  assert.deepStrictEqual(shares, [[2, 2], [1, 2], [1, 2]]);
  assert.deepStrictEqual(shown.bars.map((b, n) => b * shares[n][1] * shares[0][0]),
    shares.map(([made]) => made * shown.bars[0] * shares[0][1]));
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// The class of five practice mode wrote (tests/classroom/practice_class.py):
// Ani's latest run below her best, in the CSV's columns; times of an hour
// and more.
test('a learner whose latest run is below their best, in the CSV\'s columns, as the terminal gives them', async () => {
  const page = await summary_page();
  const names = ['ani', 'budi', 'citra', 'dewi', 'eko'].map((n) => path.join(fixture, 'class', `${n}.jsonl`));
  await page.setInputFiles('#summary_files', names);
  assert.strictEqual(await web.wait_for_status(page), '0');
  assert.strictEqual(await page.textContent('#summary_text'), text_of_file('class_en.txt'));
  const csv = await link_text(page, 'summary_link_csv');
  assert.strictEqual(csv, text_of_file('class.csv'));
  const [head, ...rows] = csv.trim().split('\n').map((line) => line.split(','));
  const ani = Object.fromEntries(head.map((h, n) => [h, rows[0][n]]));
  assert.deepStrictEqual([ani.name, ani.runs, ani.last_score, ani.best_score], ['Ani', '3', '86', '100']);
  assert.match(await page.textContent('#summary_text'), /^Citra .* 1:00:00$/m);
  assert.match(await page.textContent('#summary_text'), /^Dewi .* 1:15:00$/m);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('lines that are no records are named with their file and line, status 3', async () => {
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [file('ani.jsonl'), file('budi.jsonl'), file('bad.jsonl')]);
  assert.strictEqual(await web.wait_for_status(page), '3');
  assert.deepStrictEqual(await page.$$eval('#summary_errors li', (items) => items.map((i) => i.textContent)), [
    'seltrace: bad.jsonl:1: not a practice record, skipped',
    'seltrace: bad.jsonl:3: not a practice record, skipped',
  ]);
  assert.strictEqual(await page.textContent('#summary_text'), text_of_file('summary_en.txt'));
  await page.close();
});

const right = 'ArrowRight';
// Count 3, choice 1: TRUE (answered FALSE), TRUE, then left.
async function practise(page) {
  await web.wait_for_text(page, ' step 1/10  score 0/0  left 5');
  for (const key of [right, 'f', right, 't', 'q']) {
    await page.keyboard.press(key);
  }
  await web.wait_for_text(page, ' Practice score');
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
}

test('practice ends with its record to download, and the last results stay in the browser', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&quiz&lang=en&name=Ani'));
  await practise(page);
  assert.strictEqual(await page.isVisible('#download_result'), true);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download_result')]);
  const line = fs.readFileSync(await download.path(), 'utf8');
  assert.strictEqual(line.endsWith('\n'), true);
  assert.strictEqual(line.indexOf('\n'), line.length - 1, 'one line');
  const record = JSON.parse(line);
  assert.strictEqual(record.record, 'seltrace practice 1');
  assert.strictEqual(record.name, 'Ani');
  assert.match(record.time, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  assert.strictEqual(record.language, 'en');
  assert.deepStrictEqual(record.values, [70, 50, 6]);
  assert.deepStrictEqual(
    record.questions.map((q) => [q.step, q.kind, q.expected, q.given, q.right, q.slip]),
    [
      [2, 'comparison', true, false, false, 'other_direction'],
      [3, 'comparison', true, true, true, null],
    ],
  );
  assert.deepStrictEqual([record.right, record.answered, record.asked, record.finished], [1, 2, 5, false]);

  // Run again: a second result kept, the newest first.
  await page.click('#again');
  await practise(page);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('seltrace.results')));
  assert.strictEqual(kept.length, 2);
  assert.deepStrictEqual(kept.map((l) => JSON.parse(l).name), ['Ani', 'Ani']);
  const listed = await page.$$eval('#last_results li', (items) => items.map((i) => i.textContent));
  assert.strictEqual(listed.length, 2);
  // Worded as the score line on the terminal.
  assert.match(listed[0], /^Ani, .*: 1 right of 5 questions, 2 answered$/);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
