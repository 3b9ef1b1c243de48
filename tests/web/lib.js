'use strict';
// Shared by the browser tests: the site served from 127.0.0.1, Debian's
// chromium driven by playwright-core, the terminal's cells read back from
// the page, and the expected screens of the end-to-end tests' model.
const { chromium } = require('playwright-core');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const site_dir = process.env.SELTRACE_SITE;
const expected_tool = process.env.SELTRACE_EXPECTED;

const content_types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// A static file server for a site folder (the built site unless `dir`) on
// a free port of 127.0.0.1; site.dir may be changed to serve another.
function serve_site(dir = site_dir) {
  const site = { dir };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://site').pathname);
    const file = path.join(site.dir, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(site.dir)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': content_types[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      site.origin = `http://127.0.0.1:${server.address().port}`;
      site.close = () => server.close();
      resolve(site);
    });
  });
}

// The chromium on PATH, as users' machines have it; no browser of
// Playwright's own.
function chromium_on_path() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

function launch() {
  return chromium.launch({
    executablePath: chromium_on_path(),
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A site and a browser for one test file.
async function start(dir) {
  const site = await serve_site(dir);
  const browser = await launch();
  return {
    site,
    browser,
    close: async () => {
      await browser.close();
      site.close();
    },
  };
}

// The size the model's screens are written for; the page's terminal has
// it when the query says so.
const fixed_size = 'cols=80&rows=25';

// A query with the terminal at 80x25 instead of the size that fits.
function at_80x25(query = '') {
  return query === '' ? `?${fixed_size}` : `${query}&${fixed_size}`;
}

// The page with its query, once the program has started; every request the
// page makes is kept in page.requests. Options: the browser context's
// (viewport, touch, ...).
async function open_page(env, query = '', options = { viewport: { width: 1000, height: 1400 } }) {
  const page = await env.browser.newPage(options);
  page.requests = [];
  page.on('request', (r) => page.requests.push(r.url()));
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(`${env.site.origin}/${query}`);
  await page.waitForFunction(() => window.seltrace_terminal !== undefined);
  return page;
}

// A phone's screen, 390x844 CSS pixels, touched rather than typed on.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Every row of the terminal, scrollback first, each cell as
// [character, fg, bg, plain]: colours as palette numbers, -1 for the
// terminal's own; plain when no other rendition is set.
function read_terminal(page) {
  return page.evaluate(() => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    const colour = (is_default, is_palette, value) => (is_default ? -1 : is_palette ? value : `rgb ${value}`);
    const rows = [];
    for (let y = 0; y < buffer.length; ++y) {
      const line = buffer.getLine(y);
      const cells = [];
      for (let x = 0; x < term.cols; ++x) {
        const c = line.getCell(x);
        const plain = !c.isBold() && !c.isInverse() && !c.isBlink() && !c.isUnderline() && !c.isItalic() && !c.isDim();
        cells.push([
          c.getChars() === '' ? ' ' : c.getChars(),
          colour(c.isFgDefault(), c.isFgPalette(), c.getFgColor()),
          colour(c.isBgDefault(), c.isBgPalette(), c.getBgColor()),
          plain,
        ]);
      }
      rows.push(cells);
    }
    return { rows, cursor: { row: buffer.baseY + buffer.cursorY, col: buffer.cursorX }, height: term.rows };
  });
}

function text_of(cells) {
  return cells.map((c) => c[0]).join('').trimEnd();
}

// The rows the model gives for a run (see expected_screen_json.cpp).
function expected_rows(args) {
  const out = execFileSync(process.execPath, [expected_tool, ...args], { maxBuffer: 64 << 20 });
  return JSON.parse(out.toString()).rows;
}

const blank = [' ', 0, 7];

// The model's rows and below them the rest of a window of `height` rows,
// which the cleared window holds as blanks in black on light grey.
function fill_window(rows, height) {
  return rows.length >= height ? rows : [...rows, ...Array.from({ length: height - rows.length }, () => [])];
}

// The terminal's size and the page's width as laid out.
function layout(page) {
  return page.evaluate(() => ({
    cols: window.seltrace_terminal.cols,
    rows: window.seltrace_terminal.rows,
    page_width: document.documentElement.scrollWidth,
    page_height: document.documentElement.scrollHeight,
    screen_width: document.querySelector('#terminal .xterm-screen').getBoundingClientRect().width,
  }));
}

// Differences of actual rows from expected rows, cell by cell, each
// expected row padded with blanks in black on light grey. A blank's
// foreground shows nowhere, so of a blank only its background counts.
function differences(actual, expected, first_row = 0) {
  const found = [];
  if (actual.length !== expected.length) {
    found.push(`expected ${expected.length} rows, got ${actual.length}`);
  }
  for (let r = 0; r < Math.min(actual.length, expected.length) && found.length < 16; ++r) {
    for (let c = 0; c < actual[r].length; ++c) {
      const [ch, fg, bg] = c < expected[r].length ? expected[r][c] : blank;
      const [a_ch, a_fg, a_bg, plain] = actual[r][c];
      if (a_ch !== ch || a_bg !== bg || !plain || (ch !== ' ' && a_fg !== fg)) {
        found.push(
          `row ${first_row + r} col ${c}: expected '${ch}' fg ${fg} bg ${bg}, got '${a_ch}' fg ${a_fg} bg ${a_bg}` +
            `${plain ? '' : ' with a rendition'}\n  expected |${text_of(expected[r])}|\n  actual   |${text_of(actual[r])}|`,
        );
        break;
      }
    }
  }
  return found;
}

// Waits until some row of the terminal reads `text` from its start.
function wait_for_row(page, text) {
  return page.waitForFunction((want) => {
    const buffer = window.seltrace_terminal.buffer.active;
    for (let y = 0; y < buffer.length; ++y) {
      if (buffer.getLine(y).translateToString(false).trimEnd().startsWith(want)) {
        return true;
      }
    }
    return false;
  }, text);
}

// Waits until some row of the visible window holds `text` anywhere in it:
// the viewer's rows, which the alternate screen keeps out of the scrollback.
// The live region's words, once they match `check` (a regular expression).
async function heard(page, check) {
  await page.waitForFunction(
    ([source, flags]) => new RegExp(source, flags).test(document.getElementById('announcer').textContent),
    [check.source, check.flags],
  );
  return page.textContent('#announcer');
}

function wait_for_text(page, text) {
  return page.waitForFunction((want) => {
    const term = window.seltrace_terminal;
    const buffer = term.buffer.active;
    for (let r = 0; r < term.rows; ++r) {
      if (buffer.getLine(buffer.baseY + r).translateToString(false).includes(want)) {
        return true;
      }
    }
    return false;
  }, text);
}

// Waits until the program waits for the final Enter: the cursor at the
// start of the row below the model's last row, which the row above it shows.
function wait_for_final_wait(page, rows) {
  const last = text_of(rows[rows.length - 1]);
  return page.waitForFunction((want) => {
    const buffer = window.seltrace_terminal.buffer.active;
    const y = buffer.baseY + buffer.cursorY;
    return buffer.cursorX === 0 && y > 0 && buffer.getLine(y - 1).translateToString(false).trimEnd() === want;
  }, last);
}

// The exit status the page shows once the program has ended.
async function wait_for_status(page) {
  await page.waitForFunction(() => document.getElementById('status').dataset.status !== undefined);
  return page.evaluate(() => document.getElementById('status').dataset.status);
}

// Types text key by key, then Enter.
async function enter(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

// The cell a later write without colours lands in: the terminal's own
// colours when the program has given the terminal back.
function write_after_end(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const term = window.seltrace_terminal;
        term.write('#', () => {
          const buffer = term.buffer.active;
          const cell = buffer.getLine(buffer.baseY + buffer.cursorY).getCell(buffer.cursorX - 1);
          resolve({ ch: cell.getChars(), own_colours: cell.isFgDefault() && cell.isBgDefault() });
        });
      }),
  );
}

module.exports = {
  start,
  serve_site,
  launch,
  at_80x25,
  open_page,
  phone,
  read_terminal,
  text_of,
  expected_rows,
  fill_window,
  layout,
  differences,
  wait_for_row,
  wait_for_text,
  heard,
  wait_for_final_wait,
  wait_for_status,
  enter,
  write_after_end,
  site_dir,
};
