// seltrace's HTML page opened in headless Chromium: its rendered rows are the
// text format's and the model's, every cell has the screen's colours and
// stands in the monospace grid, '<' shows as text, and the page stands alone
// (a lang attribute, a title naming the run, no script, no request but itself).
// Its heading names the run and the data, its command gives the same page
// again, every text reaches 4.5:1, and printed to A4, with and without
// backgrounds, no page is blank, no block is cut and the marks stay.
//
// Environment: SELTRACE (the program), EXPECTED_ROWS (the model's rows),
// NODE_PATH (playwright-core), CHROMIUM (optional; else chromium on PATH),
// PDFTOTEXT (optional; else pdftotext on PATH).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { onPath, run, launch, squeezed, pdfPages, printedPages } = require('./lib.js');

// The PC colours the program writes with: black, red, light grey.
const black = 'rgb(0, 0, 0)';
const red = 'rgb(170, 0, 0)';
const lightGrey = 'rgb(170, 170, 170)';
// A cell's foreground and background to the model's marks. On red the page
// lightens the grey until it reads at 4.5:1.
function markOf(colours) {
  const [fg, bg] = colours.split(' on ');
  if (fg === black && bg === lightGrey) return 'n';
  if (fg === lightGrey && bg === black) return 's';
  const grey = fg.match(/^rgb\((\d+), \1, \1\)$/);
  if (grey && Number(grey[1]) > 170 && bg === red) return 'r';
  return `?(${colours})`;
}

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

// The model's rows from the first that holds anything, as [text, marks].
function modelRows(args) {
  const rows = run(process.env.EXPECTED_ROWS, ['--marks', ...args]).split('\n');
  rows.pop();
  const pairs = rows.map((row) => row.split('\t'));
  return pairs.slice(pairs.findIndex(([text]) => text !== ''));
}

// Relative luminance and contrast ratio as the accessibility guidelines
// define them, of colours as getComputedStyle gives them.
function luminance(css) {
  const [r, g, b] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
    const c = Number(v) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [la, lb] = [luminance(a) + 0.05, luminance(b) + 0.05];
  return la > lb ? la / lb : lb / la;
}

const white = 'rgb(255, 255, 255)';

// Every text on the page that shows anything, with its colour and the
// background it stands on; without backgrounds printed only those forced
// with print-color-adjust stay, on white paper.
function textColours(backgroundsPrinted) {
  const out = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.data.trim() === '') continue;
    const element = node.parentElement;
    let bg = 'rgb(255, 255, 255)';
    for (let e = element; e; e = e.parentElement) {
      const style = getComputedStyle(e);
      const kept = backgroundsPrinted || style.printColorAdjust === 'exact';
      if (kept && style.backgroundColor !== 'rgba(0, 0, 0, 0)') {
        bg = style.backgroundColor;
        break;
      }
    }
    out.push({ text: node.data.trim().slice(0, 40), fg: getComputedStyle(element).color, bg });
  }
  return out;
}

// The styles of every coloured cell of the screen and of the legend.
function cellStyles() {
  return [...document.querySelectorAll('.screen span, .legend span')].map((e) => {
    const s = getComputedStyle(e);
    return {
      text: e.textContent,
      legend: e.closest('.legend') !== null,
      bg: s.backgroundColor,
      fg: s.color,
      adjust: s.printColorAdjust,
      outline: `${s.outlineStyle} ${s.outlineWidth} ${s.outlineColor}`,
      outlineStyle: s.outlineStyle,
      outlineWidth: parseFloat(s.outlineWidth),
      outlineColor: s.outlineColor,
      decoration: s.textDecorationLine,
      decorationColor: s.textDecorationColor,
      thickness: parseFloat(s.textDecorationThickness),
    };
  });
}

// What a page must not cut, found in the model's rows by the trace's own
// shapes: a table from its border to its index row (a swap's two tables and
// connector among them), and a heading with the first line under it: a
// line ending in ':' or '?', or a pass's heading, whose next line begins
// with '::'.
function unbreakable(texts) {
  const border = /^ *\+(-+\+)+$/;
  const indexRow = /^ *(\S+ +)?=( +\d+)+$/;
  const blocks = [];
  let open = -1;
  texts.forEach((t, y) => {
    if (open < 0 && border.test(t)) open = y;
    if (open >= 0 && indexRow.test(t)) {
      blocks.push({ first: open, last: y, what: 'table' });
      open = -1;
    }
  });
  texts.forEach((t, y) => {
    const next = texts.findIndex((u, z) => z > y && u.trim() !== '');
    if (next < 0) return;
    const line = t.trim();
    if (/[:?]$/.test(line) || (/^== /.test(line) && /^::/.test(texts[next].trim()))) {
      blocks.push({ first: y, last: next, what: 'heading' });
    }
  });
  return blocks;
}

// A pass from its heading to its closing line, found in the rows by the
// trace's shapes: " == " and the pass, then " == " and its end.
const passEnd = /^ == (Akhir|End)/;
function passesOf(texts) {
  const passes = [];
  texts.forEach((t, y) => {
    if (/^ == /.test(t) && !passEnd.test(t)) passes.push({ first: y, last: -1, heading: squeezed(t) });
    if (passEnd.test(t)) passes[passes.length - 1].last = y;
  });
  return passes;
}

// A printed page's number in the run's language, as pdftotext reads it.
function pageNumber(r, n, of) {
  return r.model.includes('--lang=en') ? `page ${n} of ${of}` : `halaman ${n} dari ${of}`;
}

// Each row of the page's screen, block after block: its text, each
// character's colours and the left edge of each character's box.
function readScreen() {
  const screenElement = document.querySelector('.screen');
  const colours = (element) => {
    let bg = 'rgba(0, 0, 0, 0)';
    for (let e = element; e && bg === 'rgba(0, 0, 0, 0)'; e = e.parentElement) {
      bg = getComputedStyle(e).backgroundColor;
    }
    return `${getComputedStyle(element).color} on ${bg}`;
  };
  const rows = [];
  const range = document.createRange();
  for (const pre of screenElement.querySelectorAll('pre')) {
    rows.push({ text: '', colours: [], lefts: [] });
    const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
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
  }
  const screen = getComputedStyle(screenElement);
  return {
    rows,
    innerText: screenElement.innerText,
    screen: `${screen.color} on ${screen.backgroundColor}`,
    preLeft: screenElement.getBoundingClientRect().left + parseFloat(screen.paddingLeft),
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
    browser = await launch();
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
        const marks = row.colours.map(markOf).join('');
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

  it('the heading names the run and its data, and its command gives the same page again', async () => {
    const cases = [
      { args: ['-l', 'en', '--data=random', '-n', '12', '-c', '2'], seed: true },
      { args: ['-c', '1', '23', '-5', '1000', '7'], seed: false },
    ];
    for (const [index, c] of cases.entries()) {
      const name = `again${index}.html`;
      run(process.env.SELTRACE, ['-o', name, ...c.args], work);
      const page = await browser.newPage();
      await page.goto(pathToFileURL(path.join(work, name)).href);
      const header = await page.evaluate(() => ({
        heading: document.querySelector('h1').textContent,
        title: document.title,
        data: document.querySelector('header p').textContent,
        legend: [...document.querySelectorAll('.legend li')].map((li) => li.textContent),
        command: document.querySelector('header code').textContent,
        firstValues: document.querySelector('.screen').innerText.split('\n').find((row) => /^ +D = \|/.test(row)),
      }));
      await page.close();
      assert.equal(header.heading, header.title);
      const values = header.firstValues.split('|').slice(1, -1).map((v) => v.trim());
      assert.ok(header.data.endsWith(`: ${values.join(', ')}`), `"${header.data}" lists ${values}`);
      assert.equal(header.legend.length, 2, 'black and red');
      assert.equal(/ --seed=\d+ /.test(header.command), c.seed, `${header.command}: the seed`);
      const first = fs.readFileSync(path.join(work, name));
      fs.rmSync(path.join(work, name));
      const again = spawnSync('sh', ['-c', header.command], { cwd: work, encoding: 'utf8',
        env: { ...process.env, PATH: `${path.dirname(process.env.SELTRACE)}${path.delimiter}${process.env.PATH}` } });
      assert.equal(again.status, 0, `${header.command}: ${again.stderr}`);
      assert.ok(first.equals(fs.readFileSync(path.join(work, name))), `${header.command} gives the same page`);
    }
  });

  it('every text reaches 4.5:1 on screen and on paper, with and without backgrounds', async () => {
    const file = path.join(work, 'contrast.html');
    run(process.env.SELTRACE, ['-o', file, '-n', '12', '-c', '1']);
    const page = await browser.newPage();
    await page.goto(pathToFileURL(file).href);
    for (const [media, backgrounds] of [['screen', true], ['print', true], ['print', false]]) {
      await page.emulateMedia({ media });
      const texts = await page.evaluate(textColours, backgrounds);
      // On paper the sorted cells are red on white.
      assert.ok(texts.some((t) => (media === 'screen' ? t.bg : t.fg) === red), 'the sorted cells\' text is among them');
      for (const t of texts) {
        const ratio = contrast(t.fg, t.bg);
        assert.ok(ratio >= 4.5, `${media}${backgrounds ? '' : ' without backgrounds'}: "${t.text}" is ${t.fg} ` +
          `on ${t.bg}, ${ratio.toFixed(2)}:1`);
      }
    }
    await page.close();
  });

  it('on paper the marks stay apart in greyscale, each with a mark that needs no colour, and no grey window',
    async () => {
      const file = path.join(work, 'marks.html');
      run(process.env.SELTRACE, ['-o', file, '-n', '12', '-c', '3']);
      const page = await browser.newPage();
      await page.goto(pathToFileURL(file).href);
      // Which cell is which mark, by the screen's colours.
      const onScreen = await page.evaluate(cellStyles);
      await page.emulateMedia({ media: 'print' });
      const cells = (await page.evaluate(cellStyles)).map((c, n) => ({ ...c, screenBg: onScreen[n].bg }));
      const window = await page.evaluate(() => ['.screen', 'body', 'html'].map((s) =>
        getComputedStyle(document.querySelector(s)).backgroundColor));
      await page.close();
      for (const bg of window) {
        assert.ok(bg === white || bg === 'rgba(0, 0, 0, 0)', `on paper the window is not grey: ${bg}`);
      }
      const selected = cells.filter((c) => c.screenBg === black);
      const sorted = cells.filter((c) => c.screenBg === red);
      assert.ok(selected.some((c) => !c.legend) && sorted.some((c) => !c.legend), 'both marks in the trace');
      assert.ok(selected.some((c) => c.legend) && sorted.some((c) => c.legend), 'both marks in the legend');
      for (const c of [...selected, ...sorted]) {
        assert.equal(c.adjust, 'exact', `"${c.text}" on ${c.bg}: its colours forced on paper`);
      }
      // In greyscale: the selected cell light on dark, the sorted cells dark
      // on light, as far apart as a printer can tell.
      for (const c of selected) {
        assert.ok(luminance(c.bg) < 0.05 && luminance(c.fg) > 0.9, `"${c.text}" white on black: ${c.fg} on ${c.bg}`);
        assert.ok(c.outline.startsWith('solid') && c.outlineWidth >= 1, `"${c.text}" framed: ${c.outline}`);
        assert.ok(contrast(c.outlineColor, white) >= 3, `the frame of "${c.text}" shows on white paper`);
      }
      for (const c of sorted) {
        assert.ok(luminance(c.bg) > 0.9 && luminance(c.fg) < 0.2, `"${c.text}" dark on white: ${c.fg} on ${c.bg}`);
        assert.ok(c.decoration.includes('underline') && c.thickness >= 1, `"${c.text}" underlined: ${c.decoration}`);
        assert.ok(contrast(c.decorationColor, white) >= 3, `the underline of "${c.text}" shows on white paper`);
        assert.equal(c.outlineStyle, 'none', `"${c.text}" has no frame`);
      }
      const mark = (c) => `${c.fg} on ${c.bg}, ${c.outlineStyle} ${c.outlineColor}, ${c.decoration} ${c.decorationColor}`;
      for (const group of [selected, sorted]) {
        const legend = group.find((c) => c.legend);
        for (const c of group) assert.equal(mark(c), mark(legend), `"${c.text}" as the legend shows it`);
      }
      assert.ok(cells.filter((c) => c.screenBg !== black && c.screenBg !== red).length === 0, 'no other coloured cells');
    });

  for (const r of [runs[0], runs[4]]) {
    for (const backgrounds of [true, false]) {
      it(`${r.name}: printed to A4 ${backgrounds ? 'with' : 'without'} backgrounds, no page is blank and no block cut`,
        async () => {
          const file = path.join(work, 'print.html');
          run(process.env.SELTRACE, ['-o', file, ...r.args]);
          const model = modelRows(r.model).map(([t]) => t);
          const page = await browser.newPage();
          await page.goto(pathToFileURL(file).href);
          const title = await page.title();
          // On A4 less 12 mm margins the screen fits as it is: nothing to
          // clip, and nothing for the browser to shrink.
          await page.setViewportSize({ width: Math.floor(((210 - 24) / 25.4) * 96), height: 1000 });
          await page.emulateMedia({ media: 'print' });
          const across = await page.evaluate(() => ({
            right: document.querySelector('.screen').getBoundingClientRect().right,
            page: document.documentElement.clientWidth,
            scroll: document.documentElement.scrollWidth,
          }));
          assert.ok(across.right <= across.page && across.scroll <= across.page,
            `the screen reaches ${across.right}px and the page ${across.scroll}px of ${across.page}px`);
          const pages = await printedPages(page, path.join(work, 'print.pdf'), backgrounds);
          await page.close();

          assert.ok(pages.length > 1, 'a run of 12 takes more than a page, so that pages break');
          pages.forEach((lines, p) => assert.ok(lines.length > 0, `page ${p + 1} is blank`));
          assert.equal(pages[0][0], squeezed(title), 'page 1 starts with the heading');
          // Each row of the model whole, in order, on some page.
          const pageOf = [];
          let [p, l] = [0, 0];
          model.forEach((text, y) => {
            const want = squeezed(text);
            if (want === '') return;
            for (; p < pages.length; [p, l] = [p + 1, 0]) {
              const at = pages[p].indexOf(want, l);
              if (at >= 0) {
                l = at + 1;
                break;
              }
            }
            assert.ok(p < pages.length, `row ${y + 1} "${text}" is on no page whole`);
            pageOf[y] = p;
          });
          assert.equal(pageOf[model.findIndex((t) => t !== '')], 0, 'the run starts on page 1');
          assert.ok(pages.flat().includes('='.repeat(78)), 'the rule line whole');
          for (const b of unbreakable(model)) {
            assert.equal(pageOf[b.last], pageOf[b.first], `${b.what} of rows ${b.first + 1} to ${b.last + 1} ` +
              `("${model[b.first].trim()}") cut between pages ${pageOf[b.first] + 1} and ${pageOf[b.last] + 1}`);
          }
          pages.forEach((lines, n) => assert.equal(lines[lines.length - 1], pageNumber(r, n + 1, pages.length),
            `page ${n + 1} ends with its number`));
          for (const pass of passesOf(model)) {
            assert.equal(pageOf[pass.last], pageOf[pass.first], `the pass "${model[pass.first].trim()}" ` +
              `cut between pages ${pageOf[pass.first] + 1} and ${pageOf[pass.last] + 1}`);
          }
          console.log(`${r.name}, ${backgrounds ? 'with' : 'without'} backgrounds: ${pages.length} pages`);
        });
    }
  }

  it('on pages too short for a pass, each page it goes on on begins with its heading again', async () => {
    const file = path.join(work, 'short.html');
    run(process.env.SELTRACE, ['-o', file, ...runs[4].args]);
    const model = modelRows(runs[4].model).map(([t]) => t);
    const page = await browser.newPage();
    await page.goto(pathToFileURL(file).href);
    const pdf = path.join(work, 'short.pdf');
    // The page's own size, A4, made a third as tall.
    await page.addStyleTag({ content: '@page { size: 210mm 90mm; }' });
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    await page.close();
    const pages = pdfPages(pdf);
    const headings = new Set(passesOf(model).map((p) => p.heading));
    let open = null;
    let continued = 0;
    pages.forEach((lines, n) => {
      if (open !== null) {
        assert.equal(lines[0], open, `page ${n + 1} goes on with a pass and begins with its heading`);
        continued += 1;
      }
      for (const line of lines) {
        if (headings.has(line)) open = line;
        if (passEnd.test(` ${line}`)) open = null;
      }
    });
    assert.ok(continued > 0, 'some pass goes on on another page');
  });
});
