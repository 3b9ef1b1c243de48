// seltrace's worksheets: the run with each comparison's outcome and imax,
// the tables the swaps make and the connectors left blank, the model's rows
// with those blanked; then the answer key, the handout of the same run, from
// a new page: in text after a form feed, in HTML printed to A4 by Chromium
// and read back with pdftotext. And a run written out without its dialogue.
//
// Environment: SELTRACE (the program), EXPECTED_ROWS (the model's rows),
// NODE_PATH (playwright-core), CHROMIUM (optional; else chromium on PATH),
// PDFTOTEXT and PDFTOPPM (optional; else on PATH).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { onPath, run, launch, squeezed, printedPages } = require('./lib.js');

// The model's rows from the first that holds anything to the last.
function modelRows(args) {
  const rows = run(process.env.EXPECTED_ROWS, args).split('\n');
  rows.pop();
  const first = rows.findIndex((t) => t !== '');
  let last = rows.length;
  while (last > first && rows[last - 1] === '') last -= 1;
  return rows.slice(first, last);
}

const english = (args) => args.includes('--lang=en') || args.includes('en');
const words = (args) => (english(args)
  ? { key: 'Answer key', sheet: 'Worksheet', page: (n, of) => `page ${n} of ${of}`, count: ' Number of items : ',
    menu: ' Selection Sort Menu :', choice: ' Choice : ' }
  : { key: 'Kunci jawaban', sheet: 'Lembar kerja', page: (n, of) => `halaman ${n} dari ${of}`,
    count: ' Jumlah data : ', menu: ' Menu Selection Sorting :', choice: ' Pilih : ' });

// Written here from the trace's shapes: a comparison line, a table's value
// row, a connector.
const comparison = /^( +==> k=\d+ +==> )(TRUE |FALSE)( ==> imax = )(\d+)$/;
const valueRow = /^( +\S* *= )(\|.*\|)$/;
const glyphs = /[\u2500\u2502\u250c\u2510\u2514\u2518\u252c\u2534]/;

// The learner's rows as the model's with what is to be worked out blank:
// every outcome and imax a line, every value row after the first two (the
// data and the first pass's table before its swap) empty, every connector
// gone.
function blanked(model) {
  let tables = 0;
  return model.map((t) => {
    const c = t.match(comparison);
    if (c) return `${c[1]}_____${c[3]}___`;
    if (glyphs.test(t)) return '';
    const v = t.match(valueRow);
    if (v) {
      tables += 1;
      return tables <= 2 ? t : v[1] + v[2].replace(/[^|]/g, ' ');
    }
    return t;
  });
}

// What a learner's part must not show, whatever it is built from.
function assertNothingGivenAway(rows, what) {
  let tables = 0;
  rows.forEach((t, y) => {
    assert.ok(!/==> k=\d+ +==> (TRUE|FALSE)/.test(t), `${what}: row ${y + 1} "${t}" shows an outcome`);
    assert.ok(!/==> (TRUE|FALSE|_____) ==> imax = .*\d/.test(t), `${what}: row ${y + 1} "${t}" shows imax`);
    assert.ok(!glyphs.test(t), `${what}: row ${y + 1} "${t}" shows a connector`);
    if (valueRow.test(t) && ++tables > 2) {
      assert.ok(!/\d/.test(t), `${what}: row ${y + 1} "${t}" shows a value after a swap`);
    }
  });
}

// The share of a printed page's pixels in mid grey, from a greyscale PGM.
function greyShare(pdf, pageNumber) {
  const r = spawnSync(onPath('pdftoppm', 'PDFTOPPM'),
    ['-gray', '-r', '40', '-f', String(pageNumber), '-l', String(pageNumber), pdf], { maxBuffer: 1 << 26 });
  assert.equal(r.status, 0, `pdftoppm: ${r.stderr}`);
  const image = r.stdout;
  // "P5", width, height, the largest value, each after blanks; then the bytes.
  const header = image.subarray(0, 64).toString('latin1').match(/^P5\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  const pixels = image.subarray(header[0].length);
  let grey = 0;
  for (const v of pixels) if (v > 130 && v < 210) grey += 1;
  return grey / pixels.length;
}

const runs = [
  { name: 'choice 1', args: ['-n', '12', '-c', '1'], model: ['--count=12', '--choice=1'] },
  { name: 'choice 2, English', args: ['-l', 'en', '-n', '12', '-c', '2'],
    model: ['--lang=en', '--count=12', '--choice=2'] },
  { name: 'choice 3, ties', args: ['-c', '3', '--', '4', '4', '-2', '4', '-2'],
    model: ['--choice=3', '--', '4', '4', '-2', '4', '-2'] },
  { name: 'choice 4, wide values', args: ['-c', '4', '--', '-2147483648', '2147483647', '5', '-17', '100', '3'],
    model: ['--choice=4', '--', '-2147483648', '2147483647', '5', '-17', '100', '3'] },
];

describe('worksheets and their answer keys', () => {
  let browser;
  let work;

  before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-worksheet-'));
    browser = await launch();
  });

  after(async () => {
    if (browser) await browser.close();
    if (work) fs.rmSync(work, { recursive: true, force: true });
  });

  for (const r of runs) {
    const { args } = r;
    it(`${r.name}: in text, the learner's part gives nothing away and the key after a form feed is the handout`,
      () => {
        const file = path.join(work, 'sheet.txt');
        run(process.env.SELTRACE, ['--worksheet', '-o', file, ...args]);
        const sheet = fs.readFileSync(file, 'utf8');
        const handout = run(process.env.SELTRACE, ['-f', 'text', ...args]);
        const w = words(r.model);
        const [learner, key, ...more] = sheet.split('\f');
        assert.equal(more.length, 0, 'one form feed');
        assert.ok(learner.startsWith(`${w.sheet}: seltrace: `), `the sheet's heading: ${learner.slice(0, 60)}`);
        // The run's rows under the heading, the name line and the task.
        const rows = learner.split('\n').slice(0, -1);
        const firstRow = rows.findIndex((t) => t.startsWith(w.count));
        assertNothingGivenAway(rows.slice(firstRow), 'the learner\'s part');
        assert.deepEqual(rows.slice(firstRow), blanked(modelRows(r.model)), 'the model\'s rows with the blanks');

        const [keyHeading, gap, ...keyRows] = key.split('\n');
        assert.match(keyHeading, new RegExp(`^${w.key}: seltrace: `), 'the key begins with its heading');
        assert.equal(gap, '');
        assert.equal(keyRows.join('\n'), handout, 'the key is the handout of the same run');
        assert.deepEqual(handout.split('\n').slice(0, -1), modelRows(r.model), 'and the handout the model\'s rows');
      });
  }

  it('each learner\'s sheet from a seed: the key is the handout with that seed, and no answer before it', () => {
    const data = new Map();
    for (const seed of ['7', '2026', 'ani', 'budi']) {
      const args = ['--data=random', `--seed=${seed}`, '-n', '10', '-c', '3'];
      const file = path.join(work, `seed${seed}.txt`);
      run(process.env.SELTRACE, ['--worksheet', '-o', file, ...args]);
      const [learner, key] = fs.readFileSync(file, 'utf8').split('\f');
      assert.equal(key.split('\n').slice(2).join('\n'), run(process.env.SELTRACE, ['-f', 'text', ...args]));
      assertNothingGivenAway(learner.split('\n'), `seed ${seed}`);
      data.set(seed, learner.split('\n').find((t) => valueRow.test(t)));
    }
    assert.equal(new Set(data.values()).size, data.size, `each seed its own data: ${[...data.values()].join(' / ')}`);
  });

  for (const r of [runs[0], runs[1]]) {
    it(`${r.name}: in HTML the key is the handout's page, and printed to A4 it starts on a new page`, async () => {
      const sheetFile = path.join(work, 'sheet.html');
      const handoutFile = path.join(work, 'handout.html');
      run(process.env.SELTRACE, ['--worksheet', '-o', sheetFile, ...r.args]);
      run(process.env.SELTRACE, ['-o', handoutFile, ...r.args]);
      const w = words(r.model);
      const text = run(process.env.SELTRACE, ['--worksheet', '-f', 'text', '-o', '-', ...r.args]);
      const textLearner = text.split('\f')[0].split('\n');
      const learnerRows = textLearner.slice(textLearner.findIndex((t) => t.startsWith(w.count)), -1);

      const page = await browser.newPage();
      await page.goto(pathToFileURL(handoutFile).href);
      const handout = await page.evaluate(() => ({
        screen: document.querySelector('main .screen').outerHTML,
        heading: document.querySelector('h1').textContent,
        data: document.querySelector('header p').textContent,
        legend: document.querySelector('.legend').outerHTML,
      }));
      await page.goto(pathToFileURL(sheetFile).href);
      const sheet = await page.evaluate(() => ({
        learner: document.querySelector('section.sheet .screen').innerText,
        screen: document.querySelector('section.key .screen').outerHTML,
        heading: document.querySelector('section.key h1').textContent,
        data: document.querySelector('section.key header p').textContent,
        legend: document.querySelector('section.key .legend').outerHTML,
        keyTitle: document.querySelector('section.key h2').textContent,
        sections: [...document.querySelector('main').children].map((e) => `${e.tagName} ${e.className}`),
      }));
      assert.deepEqual(sheet.sections, ['SECTION sheet', 'SECTION key'], 'the sheet, then the key');
      assert.equal(sheet.learner, learnerRows.join('\n'), 'the learner\'s rows are the text worksheet\'s');
      assert.equal(sheet.screen, handout.screen, 'the key\'s screen is the handout\'s');
      for (const part of ['heading', 'data', 'legend']) assert.equal(sheet[part], handout[part], `the key's ${part}`);
      assert.equal(sheet.keyTitle, w.key);

      for (const backgrounds of [true, false]) {
        await page.emulateMedia({ media: 'print' });
        const pdf = path.join(work, `sheet${backgrounds}.pdf`);
        const pages = await printedPages(page, pdf, backgrounds);
        const keyPage = pages.findIndex((lines) => lines.includes(w.key));
        assert.ok(keyPage > 0, `the key is on page ${keyPage + 1}, after the sheet`);
        assert.equal(pages[keyPage][0], w.key, `page ${keyPage + 1} begins with the key`);
        assert.equal(pages.filter((lines) => lines.includes(w.key)).length, 1, 'one key heading');
        const before = pages.slice(0, keyPage).flat();
        assertNothingGivenAway(before.filter((l) => !l.startsWith(w.sheet)).map((l) => ` ${l}`), 'printed sheet');
        assert.ok(before.some((l) => /==> _____ ==> imax = ___$/.test(l)), 'the blanks are printed');
        // A pass does not wait for a page of its own: the first page holds
        // the first pass's comparisons under the heading and the dialogue,
        // filled about as far as the next page.
        assert.ok(pages[0].some((l) => /==> _____ ==> imax = ___$/.test(l)), 'page 1 holds the first comparisons');
        if (keyPage > 1) {
          assert.ok(pages[0].length >= 0.6 * pages[1].length,
            `page 1 filled: ${pages[0].length} lines against page 2's ${pages[1].length}`);
        }
        pages.forEach((lines, n) => assert.equal(lines[lines.length - 1], w.page(n + 1, pages.length),
          `page ${n + 1} ends with its number`));
        if (backgrounds) {
          for (const n of [1, keyPage + 1]) {
            const share = greyShare(pdf, n);
            assert.ok(share < 0.15, `page ${n}: ${(share * 100).toFixed(1)}% of it mid grey`);
          }
        }
      }
      await page.close();
    });
  }

  it('without the dialogue: the prompts and the menu left out, the data table kept', () => {
    for (const r of [runs[0], runs[1]]) {
      const w = words(r.model);
      const model = modelRows(r.model);
      // The model less the count prompt, the menu through the choice
      // prompt, and the blank row under each prompt.
      const kept = [];
      let menu = false;
      let skipBlank = false;
      for (const t of model) {
        if (skipBlank && t === '') {
          skipBlank = false;
          continue;
        }
        skipBlank = false;
        if (t.startsWith(w.menu)) menu = true;
        if (t.startsWith(w.count) || t.startsWith(w.choice)) {
          menu = false;
          skipBlank = true;
          continue;
        }
        if (!menu) kept.push(t);
      }
      const text = run(process.env.SELTRACE, ['--no-dialogue', '-f', 'text', ...r.args]);
      assert.deepEqual(text.split('\n').slice(0, -1), kept);
      assert.match(kept[1], / D = \|/, 'the data table first');
    }
  });
});
