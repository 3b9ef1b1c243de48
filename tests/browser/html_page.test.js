// seltrace's HTML page opened in headless Chromium: its rendered rows are the
// text format's and the model's, every cell has the screen's colours and
// stands in the monospace grid, '<' shows as text, and the page stands alone
// (a lang attribute, a title naming the run, no script, no request but itself).
//
// Environment: SELTRACE (the program), EXPECTED_ROWS (the model's rows),
// NODE_PATH (playwright-core), CHROMIUM (optional; else chromium on PATH).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

// The PC colours the program writes with: black, red, light grey.
const black = 'rgb(0, 0, 0)';
const red = 'rgb(170, 0, 0)';
const lightGrey = 'rgb(170, 170, 170)';
// A cell's foreground and background to the model's marks.
const markOf = new Map([
  [`${black} on ${lightGrey}`, 'n'],
  [`${lightGrey} on ${black}`, 's'],
  [`${lightGrey} on ${red}`, 'r'],
]);

const wide = ['-2147483648', '2147483647', '5', '-17', '100', '3'];
const runs = [
  { name: 'choice 1', args: ['-n', '12', '-c', '1'], model: ['--count=12', '--choice=1'] },
  { name: 'choice 2', args: ['-n', '12', '-c', '2'], model: ['--count=12', '--choice=2'] },
  { name: 'choice 3', args: ['-n', '12', '-c', '3'], model: ['--count=12', '--choice=3'] },
  { name: 'choice 4', args: ['-n', '12', '-c', '4'], model: ['--count=12', '--choice=4'] },
  { name: 'English', args: ['--lang=en', '-n', '12', '-c', '3'], model: ['--lang=en', '--count=12', '--choice=3'] },
  { name: 'wide values', args: ['-c', '4', '--', ...wide], model: ['--choice=4', '--', ...wide] },
  { name: 'values of two widths, English', args: ['-l', 'en', '-c', '1', '--', '23', '-5', '1000', '7'],
    model: ['--lang=en', '--choice=1', '--', '23', '-5', '1000', '7'] },
];

function run(program, args) {
  const r = spawnSync(program, args, { encoding: 'utf8' });
  assert.equal(r.error, undefined, `${program} did not start`);
  assert.equal(r.stderr, '', `${path.basename(program)} ${args.join(' ')}: standard error`);
  assert.equal(r.status, 0, `${path.basename(program)} ${args.join(' ')}: exit status`);
  return r.stdout;
}

// The model's rows from the first that holds anything, as [text, marks].
function modelRows(args) {
  const rows = run(process.env.EXPECTED_ROWS, ['--marks', ...args]).split('\n');
  rows.pop();
  const pairs = rows.map((row) => row.split('\t'));
  return pairs.slice(pairs.findIndex(([text]) => text !== ''));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('chromium is not on PATH (or set CHROMIUM)');
}

// Each row of the page's pre: its text, each character's colours and the
// left edge of each character's box.
function readScreen() {
  const pre = document.querySelector('pre');
  const colours = (element) => {
    let bg = 'rgba(0, 0, 0, 0)';
    for (let e = element; e && bg === 'rgba(0, 0, 0, 0)'; e = e.parentElement) {
      bg = getComputedStyle(e).backgroundColor;
    }
    return `${getComputedStyle(element).color} on ${bg}`;
  };
  const rows = [{ text: '', colours: [], lefts: [] }];
  const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const style = colours(node.parentElement);
    let offset = 0;
    for (const ch of node.data) {
      if (ch === '\n') {
        rows.push({ text: '', colours: [], lefts: [] });
      } else {
        const row = rows[rows.length - 1];
        range.setStart(node, offset);
        range.setEnd(node, offset + ch.length);
        row.text += ch;
        row.colours.push(style);
        row.lefts.push(range.getBoundingClientRect().left);
      }
      offset += ch.length;
    }
  }
  const screen = getComputedStyle(pre);
  return {
    rows,
    innerText: pre.innerText,
    screen: `${screen.color} on ${screen.backgroundColor}`,
    preLeft: pre.getBoundingClientRect().left + parseFloat(screen.paddingLeft),
    lang: document.documentElement.getAttribute('lang'),
    title: document.title,
    scripts: document.querySelectorAll('script').length,
  };
}

describe('the HTML page of a batch run', () => {
  let browser;
  let work;

  before(async () => {
    work = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-browser-'));
    browser = await chromium.launch({
      executablePath: chromiumPath(),
      // Nothing of Chromium's own traffic: the machine may have no network.
      args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
  });

  after(async () => {
    if (browser) await browser.close();
    if (work) fs.rmSync(work, { recursive: true, force: true });
  });

  for (const [index, r] of runs.entries()) {
    it(`${r.name}: the page shows the text format's rows in the screen's colours`, async () => {
      const file = path.join(work, `page${index}.html`);
      run(process.env.SELTRACE, ['-o', file, ...r.args]);
      const text = run(process.env.SELTRACE, ['-f', 'text', ...r.args]);
      const model = modelRows(r.model);
      const choice = Number(r.model.find((a) => a.startsWith('--choice=')).slice('--choice='.length));
      const lang = r.model.includes('--lang=en') ? 'en' : 'id';

      const context = await browser.newContext();
      const requests = [];
      context.on('request', (request) => requests.push(request.url()));
      const page = await context.newPage();
      const url = pathToFileURL(file).href;
      await page.goto(url);
      const shown = await page.evaluate(readScreen);
      await context.close();

      assert.equal(shown.innerText, text.replace(/\n$/, ''), 'the rendered text is the text format');
      assert.deepEqual(shown.rows.map((row) => row.text), model.map(([t]) => t), 'the rows are the model\'s');
      assert.equal(shown.screen, `${black} on ${lightGrey}`, 'the screen is black on light grey');
      shown.rows.forEach((row, y) => {
        const marks = row.colours.map((c) => markOf.get(c) ?? `?(${c})`).join('');
        assert.equal(marks, model[y][1], `colours of row ${y + 1}: "${row.text}"`);
      });

      // Every character, box-drawing lines included, one cell of the grid.
      const rule = shown.rows.find((row) => /^ =+$/.test(row.text));
      const cellWidth = (rule.lefts[rule.lefts.length - 1] - rule.lefts[0]) / (rule.lefts.length - 1);
      shown.rows.forEach((row, y) => {
        row.lefts.forEach((left, x) => {
          const off = left - (shown.preLeft + x * cellWidth);
          assert.ok(Math.abs(off) < 0.5, `row ${y + 1} "${row.text}": column ${x + 1} is ${off}px off the grid`);
        });
      });

      const operator = choice === 1 || choice === 2 ? '>' : '<';
      assert.ok(shown.innerText.includes(`D[k] ${operator} D[imax]`), `D[k] ${operator} D[imax] shows as text`);
      if (operator === '<') {
        // A browser shows a bare '<' before a blank as text too: the page's bytes tell.
        assert.ok(fs.readFileSync(file, 'utf8').includes('D[k] &lt; D[imax]'), '< is escaped');
      }

      assert.equal(shown.lang, lang);
      const variant = model.map(([t]) => t.match(/((?:MAXI|MINI)MUM-SELECTION \(\w+\)):$/)).find(Boolean)[1];
      // The last index of the result table is the count.
      const count = model[model.length - 1][0].match(/(\d+)$/)[1];
      assert.ok(shown.title.includes(variant), `title "${shown.title}" names ${variant}`);
      assert.match(shown.title, new RegExp(`(^|\\D)${count}(\\D|$)`), `title "${shown.title}" names the count`);
      assert.equal(shown.scripts, 0, 'no script element');
      assert.deepEqual(requests, [url], 'no request but the page itself');
    });
  }
});
