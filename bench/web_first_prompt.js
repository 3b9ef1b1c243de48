'use strict';
// The web edition's site: each file's size, plain and gzip-compressed, the
// site's, what a learner's page loads (all but the summary page's own
// files) and what the summary page adds; and the time from the start of
// the page's load to the first prompt in the terminal, in headless
// chromium: online in a fresh context, so that nothing comes from a cache,
// and then offline in the same context, with every file from the service
// worker's cache (median of 11 of each, or of WEB_LOADS). Beside it, in
// the same run and in turn, the floor: a page of the same terminal (its
// script, its fit and the page's styles) that writes the same prompt
// itself, with no program; the first prompt is set against it as a ratio.
// Not a test: it prints figures and fails only when it could not measure.
//
//   NODE_PATH=build/web/tests/web/npm/node_modules SELTRACE_SITE=build/web/site \
//     node bench/web_first_prompt.js [OTHER_SITE]
//
// With another site folder (a copy of an earlier build), both are measured
// in the same run, their loads taken in turn, and each figure is set
// against the other site's as a ratio.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/lib.js');

// Loads of each kind for each site; WEB_LOADS=N for more.
const loads = Number(process.env.WEB_LOADS ?? 11);

// The summary page's own files, which a learner's page never loads, and
// the learning platform's: those the options form loads when it makes a
// package, and the platform's session, which only a page a platform
// launched loads; the service worker fetches them for offline use once the
// page has loaded.
const summary_files = new Set(['summary.js', 'seltrace_summary.js', 'seltrace_summary.wasm']);
const package_files = new Set(['package_form.js', 'package.js', 'fflate.js', 'site_files.js', 'platform.js']);

// Each file's size and the site's (the precompressed copies aside), and
// the parts of it; returns the learner's page's gzip size.
function sizes(dir, name) {
  const total = { site: [0, 0], learner: [0, 0], summary: [0, 0], package: [0, 0] };
  for (const file of fs.readdirSync(dir).sort()) {
    if (/\.(gz|br)$/.test(file)) {
      continue;
    }
    const data = fs.readFileSync(path.join(dir, file));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    const part = summary_files.has(file) ? total.summary : package_files.has(file) ? total.package : total.learner;
    for (const sum of [total.site, part]) {
      sum[0] += data.length;
      sum[1] += gz;
    }
    console.log(`${name}${file}: ${data.length} bytes, gzip ${gz}`);
  }
  console.log(`${name}site: ${total.site[0]} bytes, gzip ${total.site[1]}`);
  console.log(`${name}a learner's page loads: ${total.learner[0]} bytes, gzip ${total.learner[1]}`);
  console.log(`${name}the summary page adds: ${total.summary[0]} bytes, gzip ${total.summary[1]}`);
  console.log(`${name}a learning platform's package and session add: ${total.package[0]} bytes, gzip ${total.package[1]}`);
  return total.learner[1];
}

// The floor's page, in a copy of the site: the same terminal in the same
// box, the prompt written at once.
const floor_page = `<!doctype html>
<html lang="id">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>terminal only</title>
@STYLES@
<link rel="modulepreload" href="xterm.mjs">
<link rel="modulepreload" href="addon-fit.mjs">
</head>
<body>
<main><div id="screen"><div id="terminal"></div></div></main>
<script type="module">
import { Terminal } from './xterm.mjs';
import { FitAddon } from './addon-fit.mjs';
const term = new Terminal({ cols: 80, rows: 25, fontSize: 15, scrollback: 10000, cursorBlink: false, fontFamily: 'monospace' });
const fit = new FitAddon();
term.loadAddon(fit);
term.open(document.getElementById('terminal'));
fit.fit();
window.seltrace_terminal = term;
term.write(' Jumlah data : ');
</script>
</body>
</html>
`;

function floor_site(dir) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-floor-'));
  for (const file of ['xterm.mjs', 'addon-fit.mjs']) {
    fs.copyFileSync(path.join(dir, file), path.join(copy, file));
  }
  // The page's styles as the site's page holds them: in the page, or as its
  // style sheets (a site of an earlier build).
  const index = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const inline = /<style>[\s\S]*?<\/style>/.exec(index);
  let styles = inline?.[0] ?? '';
  for (const file of inline ? [] : ['xterm.css', 'page.css']) {
    fs.copyFileSync(path.join(dir, file), path.join(copy, file));
    styles += `<link rel="stylesheet" href="${file}">\n`;
  }
  fs.writeFileSync(path.join(copy, 'index.html'), floor_page.replace('@STYLES@', () => styles));
  return copy;
}

// Milliseconds from the start of the navigation to the first row that
// shows the count prompt, seen by a 1 ms poll inside the page.
async function load_to_prompt(page, origin) {
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.seltrace_prompt_at !== undefined);
  return page.evaluate(() => window.seltrace_prompt_at);
}

// The first visit's time, then, once the service worker holds the site,
// the time with no network.
async function first_prompt(browser, origin, floor) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    const poll = setInterval(() => {
      const term = window.seltrace_terminal;
      if (term === undefined) {
        return;
      }
      const buffer = term.buffer.active;
      for (let y = 0; y < buffer.length; ++y) {
        if (buffer.getLine(y).translateToString(true).startsWith(' Jumlah data :')) {
          window.seltrace_prompt_at = performance.now();
          clearInterval(poll);
          return;
        }
      }
    }, 1);
  });
  const online = await load_to_prompt(page, origin);
  if (floor) {
    await context.close();
    return { online, offline: NaN };
  }
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  const offline = await load_to_prompt(page, origin);
  await context.close();
  return { online, offline };
}

const median = (times) => [...times].sort((a, b) => a - b)[times.length >> 1];

function summary(name, times) {
  times.sort((a, b) => a - b);
  return (
    `page load to first prompt, ${name}: median ${median(times).toFixed(1)} ms, fastest ${times[0].toFixed(1)} ms, ` +
    `slowest ${times[times.length - 1].toFixed(1)} ms (${times.length} loads)`
  );
}

// The sites' loads in turn, the first of each round changing, so that a
// change of the machine's load falls on both alike.
async function measure(sites) {
  const browser = await web.launch();
  const times = sites.map(() => ({ online: [], offline: [] }));
  for (let i = 0; i < loads; ++i) {
    for (let k = 0; k < sites.length; ++k) {
      const at = (i + k) % sites.length;
      const t = await first_prompt(browser, sites[at].origin, sites[at].floor);
      times[at].online.push(t.online);
      times[at].offline.push(t.offline);
    }
  }
  await browser.close();
  return times;
}

(async () => {
  const other = process.argv[2];
  const dirs = other === undefined ? [web.site_dir] : [web.site_dir, path.resolve(other)];
  const names = other === undefined ? [''] : ['this build: ', 'other site: '];
  const packed = dirs.map((dir, k) => sizes(dir, names[k]));
  const floor_dir = floor_site(web.site_dir);
  const sites = await Promise.all([...dirs, floor_dir].map((dir) => web.serve_site(dir)));
  sites[sites.length - 1].floor = true;
  const times = await measure(sites);
  sites.forEach((site) => site.close());
  fs.rmSync(floor_dir, { recursive: true, force: true });
  const floor = times.pop();
  console.log(`floor, the terminal alone: ${summary('online', floor.online)}`);
  times.forEach((t, k) => {
    console.log(`${names[k]}${summary('online', t.online)}`);
    console.log(`${names[k]}${summary('offline, from the cache', t.offline)}`);
    const [a, b] = [median(t.online), median(floor.online)];
    console.log(`${names[k]}first prompt online against the floor: ${a.toFixed(1)} / ${b.toFixed(1)} ms = ${(a / b).toFixed(2)}`);
    const c = median(t.offline);
    console.log(`${names[k]}first prompt offline against the floor: ${c.toFixed(1)} / ${b.toFixed(1)} ms = ${(c / b).toFixed(2)}`);
  });
  if (other !== undefined) {
    const ratio = (a, b) => (a / b).toFixed(3);
    console.log(`a learner's page, gzip: ${packed[0]} / other ${packed[1]} = ${ratio(packed[0], packed[1])}`);
    for (const kind of ['online', 'offline']) {
      const [a, b] = [median(times[0][kind]), median(times[1][kind])];
      console.log(`first prompt ${kind}: median ${a.toFixed(1)} ms / other ${b.toFixed(1)} ms = ${ratio(a, b)}`);
    }
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
