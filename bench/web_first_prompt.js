'use strict';
// The web edition's site: each file's size, plain and gzip-compressed, and
// the time from the start of the page's load to the first prompt in the
// terminal, in headless chromium: online in a fresh context, so that
// nothing comes from a cache, and then offline in the same context, with
// every file from the service worker's cache (median of 11 of each, or
// of WEB_LOADS). Not a
// test: it prints figures and fails only when it could not measure.
//
//   NODE_PATH=build/web/tests/web/npm/node_modules SELTRACE_SITE=build/web/site \
//     node bench/web_first_prompt.js [OTHER_SITE]
//
// With another site folder (a copy of an earlier build), both are measured
// in the same run, their loads taken in turn, and each figure is set
// against the other site's as a ratio.
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/lib.js');

// Loads of each kind for each site; WEB_LOADS=N for more.
const loads = Number(process.env.WEB_LOADS ?? 11);

// Each file's size and the site's; returns the site's gzip size.
function sizes(dir, name) {
  let plain = 0;
  let packed = 0;
  for (const file of fs.readdirSync(dir).sort()) {
    const data = fs.readFileSync(path.join(dir, file));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    plain += data.length;
    packed += gz;
    console.log(`${name}${file}: ${data.length} bytes, gzip ${gz}`);
  }
  console.log(`${name}site: ${plain} bytes, gzip ${packed}`);
  return packed;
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
async function first_prompt(browser, origin) {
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
      const t = await first_prompt(browser, sites[at].origin);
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
  const sites = await Promise.all(dirs.map((dir) => web.serve_site(dir)));
  const times = await measure(sites);
  sites.forEach((site) => site.close());
  times.forEach((t, k) => {
    console.log(`${names[k]}${summary('online', t.online)}`);
    console.log(`${names[k]}${summary('offline, from the cache', t.offline)}`);
  });
  if (other !== undefined) {
    const ratio = (a, b) => (a / b).toFixed(3);
    console.log(`gzip size: ${packed[0]} / other ${packed[1]} = ${ratio(packed[0], packed[1])}`);
    for (const kind of ['online', 'offline']) {
      const [a, b] = [median(times[0][kind]), median(times[1][kind])];
      console.log(`first prompt ${kind}: median ${a.toFixed(1)} ms / other ${b.toFixed(1)} ms = ${ratio(a, b)}`);
    }
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
