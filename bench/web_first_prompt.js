'use strict';
// The web edition's site: each file's size, plain and gzip-compressed, and
// the time from the start of the page's load to the first prompt in the
// terminal, in headless chromium: online in a fresh context, so that
// nothing comes from a cache, and then offline in the same context, with
// every file from the service worker's cache (median of 11 of each). Not a
// test: it prints figures and fails only when it could not measure.
//
//   NODE_PATH=build/web/tests/web/npm/node_modules SELTRACE_SITE=build/web/site \
//     node bench/web_first_prompt.js
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const web = require('../tests/web/lib.js');

const loads = 11;

function sizes() {
  let plain = 0;
  let packed = 0;
  for (const name of fs.readdirSync(web.site_dir).sort()) {
    const data = fs.readFileSync(path.join(web.site_dir, name));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    plain += data.length;
    packed += gz;
    console.log(`${name}: ${data.length} bytes, gzip ${gz}`);
  }
  console.log(`site: ${plain} bytes, gzip ${packed}`);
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
async function first_prompt(env) {
  const context = await env.browser.newContext();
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
  const online = await load_to_prompt(page, env.site.origin);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  const offline = await load_to_prompt(page, env.site.origin);
  await context.close();
  return { online, offline };
}

function summary(name, times) {
  times.sort((a, b) => a - b);
  return (
    `page load to first prompt, ${name}: median ${times[times.length >> 1].toFixed(1)} ms, fastest ${times[0].toFixed(1)} ms, ` +
    `slowest ${times[times.length - 1].toFixed(1)} ms (${times.length} loads)`
  );
}

(async () => {
  sizes();
  const env = await web.start();
  const online = [];
  const offline = [];
  for (let i = 0; i < loads; ++i) {
    const t = await first_prompt(env);
    online.push(t.online);
    offline.push(t.offline);
  }
  await env.close();
  console.log(summary('online', online));
  console.log(summary('offline, from the cache', offline));
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
