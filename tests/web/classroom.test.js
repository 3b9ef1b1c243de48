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
  assert.strictEqual(await link_text(page, 'summary_link_text'), text_of_file('summary_en.txt'));
  assert.strictEqual(await link_text(page, 'summary_link_csv'), text_of_file('summary.csv'));
  // The page: its tables' cells are the text's, its bars in proportion.
  const shown = await page.evaluate(() => {
    const doc = document.getElementById('summary_page').shadowRoot;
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
  const text = await link_text(page, 'summary_link_text');
  assert.strictEqual(text, text_of_file('class_en.txt'));
  const csv = await link_text(page, 'summary_link_csv');
  assert.strictEqual(csv, text_of_file('class.csv'));
  const [head, ...rows] = csv.trim().split('\n').map((line) => line.split(','));
  const ani = Object.fromEntries(head.map((h, n) => [h, rows[0][n]]));
  assert.deepStrictEqual([ani.name, ani.runs, ani.last_score, ani.best_score], ['Ani', '3', '86', '100']);
  assert.match(text, /^Citra .* 1:00:00$/m);
  assert.match(text, /^Dewi .* 1:15:00$/m);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// A record whose name would set a window's title, clear a screen and
// write a C1 CSI: the text and the CSV, shown and downloaded, spell each
// byte out as the terminal's build does; the page escapes it as HTML (the
// page shows no text copy of its own).
test('controls in a record reach no download: the text and the CSV spell them out', async () => {
  const record = JSON.parse(text_of_file('ani.jsonl').split('\n')[0]);
  record.name = '\u001b]0;PWNED\u0007\u001b[2J\u009b2J';
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [
    { name: 'class.jsonl', mimeType: 'application/jsonl', buffer: Buffer.from(`${JSON.stringify(record)}\n`) },
  ]);
  assert.strictEqual(await web.wait_for_status(page), '0');
  const spelled = '\\033]0;PWNED\\007\\033[2J\\302\\2332J';
  for (const text of [await link_text(page, 'summary_link_text'), await link_text(page, 'summary_link_csv')]) {
    assert.ok(text.includes(spelled), text);
    assert.doesNotMatch(text, /[\u0000-\u0009\u000b-\u001f\u007f-\u009f]/);
  }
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
  assert.strictEqual(await link_text(page, 'summary_link_text'), text_of_file('summary_en.txt'));
  await page.close();
});

// A file given to the page by its name and bytes, as a learner's download
// or a teacher's copy may be named.
const named = (name, fixture_name) => ({ name, mimeType: 'text/plain', buffer: fs.readFileSync(file(fixture_name)) });

test('dropped files are read by their contents, whatever their names', async () => {
  // Names that are no paths of the program's own: standard input, folders
  // of its file system, the folder above, one name for two files.
  const cases = [
    ['-', '..'],
    ['dev', 'tmp'],
    ['class.jsonl', 'class.jsonl'],
    ['records', 'summary.out'],
  ];
  for (const [first, second] of cases) {
    const page = await summary_page();
    const dialogs = [];
    page.on('dialog', (d) => {
      dialogs.push(d.message());
      d.dismiss();
    });
    await page.setInputFiles('#summary_files', [named(first, 'ani.jsonl'), named(second, 'budi.jsonl')]);
    assert.strictEqual(await web.wait_for_status(page), '0', `${first}, ${second}`);
    assert.strictEqual(await link_text(page, 'summary_link_text'), text_of_file('summary_en.txt'), `${first}, ${second}`);
    assert.strictEqual(await link_text(page, 'summary_link_csv'), text_of_file('summary.csv'), `${first}, ${second}`);
    assert.deepStrictEqual(dialogs, []);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
  }
});

test('a bad line is named by the file\'s own name, even one that is no path', async () => {
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [named('-', 'ani.jsonl'), named('..', 'bad.jsonl'), named('-', 'budi.jsonl')]);
  assert.strictEqual(await web.wait_for_status(page), '3');
  assert.deepStrictEqual(await page.$$eval('#summary_errors li', (items) => items.map((i) => i.textContent)), [
    'seltrace: ..:1: not a practice record, skipped',
    'seltrace: ..:3: not a practice record, skipped',
  ]);
  assert.strictEqual(await link_text(page, 'summary_link_text'), text_of_file('summary_en.txt'));
  await page.close();
});

// A class of many learners' long runs: more than a fixed memory of 16 MB
// holds while the records are read.
test('five hundred runs of twelve values are summarised', async () => {
  const run = JSON.parse(text_of_file('ani.jsonl').split('\n')[0]);
  const questions = [];
  for (let n = 0; n < 25; ++n) {
    questions.push(...run.questions.map((q, k) => ({ ...q, step: 2 + 3 * n + k })));
  }
  const lines = [];
  for (let k = 1; k <= 500; ++k) {
    const record = {
      ...run,
      name: `Learner ${k}`,
      values: [70, 50, 6, 12, 99, 3, 41, 8, 27, 64, 15, 33],
      questions,
      right: questions.filter((q) => q.right).length,
      answered: questions.length,
      asked: questions.length,
      finished: true,
    };
    lines.push(JSON.stringify(record));
  }
  const buffer = Buffer.from(`${lines.join('\n')}\n`);
  assert.ok(buffer.length > 5000000, `${buffer.length} bytes`);
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [{ name: 'class.jsonl', mimeType: 'text/plain', buffer }]);
  assert.strictEqual(await web.wait_for_status(page), '0', await page.textContent('#status'));
  assert.match(await link_text(page, 'summary_link_text'), /^Class summary: 500 records, 500 learners\b/);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a summary that cannot be made says so in words', async () => {
  const page = await summary_page();
  await page.route('**/seltrace_summary.wasm', (route) => route.abort());
  await page.setInputFiles('#summary_files', [file('ani.jsonl')]);
  assert.strictEqual(await web.wait_for_status(page), 'failed');
  assert.match(await page.textContent('#status'), /^The summary could not be made: ./);
  assert.strictEqual(await page.isVisible('#summary_out'), false);
  await page.close();
});

// The page shows the summary's own page, once, with no frame of a fixed
// height: no text copy beside it, no frame at all.
test('the summary shows as part of the page, once', async () => {
  const page = await summary_page();
  await page.setInputFiles('#summary_files', [file('ani.jsonl'), file('budi.jsonl')]);
  assert.strictEqual(await web.wait_for_status(page), '0');
  const shown = await page.evaluate(() => {
    const host = document.getElementById('summary_page');
    return {
      frames: document.querySelectorAll('iframe').length,
      pre: document.querySelectorAll('#summary pre').length,
      headings: [...host.shadowRoot.querySelectorAll('h1')].map((h) => h.textContent),
      body_text: document.getElementById('summary').innerText,
      host_height: host.getBoundingClientRect().height,
      content_height: host.scrollHeight,
      overflow_y: getComputedStyle(host).overflowY,
    };
  });
  assert.strictEqual(shown.frames, 0);
  assert.strictEqual(shown.pre, 0);
  assert.deepStrictEqual(shown.headings, ['Class summary']);
  // No copy of it in the page's own text: a learner's name is only in it.
  assert.doesNotMatch(shown.body_text, /Budi/);
  assert.ok(Math.abs(shown.host_height - shown.content_height) < 1, 'as tall as what it shows');
  await page.close();
});

const right = 'ArrowRight';
// Count 3, choice 1: TRUE (answered FALSE), TRUE, then left.
// What keeps the lines of a file from being records of docs/record.schema.json.
function schema_problems(file_name) {
  const checker = path.join(__dirname, '..', 'classroom', 'record_schema.py');
  const run = require('node:child_process').spawnSync('python3', [checker, file_name], { encoding: 'utf8' });
  return run.status === 0 ? [] : [run.stdout, run.stderr, `status ${run.status}`];
}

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
  assert.strictEqual(download.suggestedFilename(), `ani-${JSON.parse(line).time.slice(0, 10)}.jsonl`);
  assert.deepStrictEqual(schema_problems(await download.path()), []);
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

// The form's name field: kept in the link, given to the program, in the
// record and in the download's name with the seed and the day.
test('the learner\'s name from the form reaches the link, the record and the download\'s name', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&quiz&lang=en'));
  await web.wait_for_text(page, ' step 1/10  score 0/0  left 5');
  if (!(await page.evaluate(() => document.getElementById('settings').open))) {
    await page.locator('#settings summary').click();
  }
  await page.locator('#options [name=name]').fill('Budi Santoso');
  const before = page.url();
  await Promise.all([page.waitForURL((url) => url.href !== before), page.click('#options button[type=submit]')]);
  assert.strictEqual(new URL(page.url()).searchParams.get('name'), 'Budi Santoso');
  await practise(page);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download_result')]);
  const record = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
  assert.strictEqual(record.name, 'Budi Santoso');
  assert.strictEqual(download.suggestedFilename(), `budi-santoso-${record.time.slice(0, 10)}.jsonl`);
  assert.deepStrictEqual(schema_problems(await download.path()), []);
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

// A seed word is in the name beside the learner's, once where they are one word.
test('a download is named by the learner, the seed and the day', async () => {
  const page = await web.open_page(env, web.at_80x25('?count=3&choice=1&quiz&lang=en&name=Ani&data=random&seed=budi'));
  await web.wait_for_text(page, ' step 1/10  score 0/0  left 5');
  for (const key of [right, 'f', 'q']) {
    await page.keyboard.press(key);
  }
  await web.wait_for_text(page, ' Practice score');
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download_result')]);
  const record = JSON.parse(fs.readFileSync(await download.path(), 'utf8'));
  assert.strictEqual(download.suggestedFilename(), `ani-budi-${record.time.slice(0, 10)}.jsonl`);
  await page.close();
});

// What a learner's visit fetches, the service worker's fetches among them:
// none of the summary page's files, and in none of what it fetches the
// summary's code (its bad-line message, the JSON library's parse errors).
test('the learner\'s page loads no summary code', async () => {
  const summary_files = ['summary.js', 'seltrace_summary.js', 'seltrace_summary.wasm'];
  for (const name of summary_files) {
    assert.ok(fs.statSync(path.join(web.site_dir, name)).size > 0, name);
  }
  const context = await env.browser.newContext({ viewport: { width: 1000, height: 1400 } });
  const fetched = [];
  context.on('request', (r) => fetched.push(new URL(r.url()).pathname));
  const page = await context.newPage();
  await page.goto(`${env.site.origin}/${web.at_80x25('?count=3&choice=1&quiz&lang=en&name=Ani')}`);
  await practise(page);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
  await page.waitForFunction(async () => (await caches.keys()).length === 1);
  const loaded = await page.evaluate(() =>
    performance.getEntriesByType('resource').map((e) => ({ name: new URL(e.name).pathname, size: e.decodedBodySize })),
  );
  await context.close();
  const names = [...new Set([...fetched, ...loaded.map((e) => e.name)])];
  assert.deepStrictEqual(names.filter((n) => summary_files.includes(n.slice(1))), []);
  assert.ok(names.includes('/seltrace.wasm'), names.join(' '));
  for (const { name, size } of loaded) {
    const file = path.join(web.site_dir, name.slice(1));
    assert.strictEqual(size, fs.statSync(file).size, name);
    const bytes = fs.readFileSync(file, 'latin1');
    for (const mark of ['not a practice record, skipped', 'parse_error']) {
      assert.strictEqual(bytes.includes(mark), false, `${name} holds "${mark}"`);
    }
  }
});
