'use strict';
// The web edition's site: each file's size, plain and gzip-compressed, and
// the time from the start of the page's load to the first prompt in the
// terminal, in headless chromium (median of 11 loads, each in a fresh
// context so that nothing comes from a cache). Not a test: it prints
// figures and fails only when it could not measure.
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
  await page.goto(`${env.site.origin}/`);
  await page.waitForFunction(() => window.seltrace_prompt_at !== undefined);
  const ms = await page.evaluate(() => window.seltrace_prompt_at);
  await context.close();
  return ms;
}

(async () => {
  sizes();
  const env = await web.start();
  const times = [];
  for (let i = 0; i < loads; ++i) {
    times.push(await first_prompt(env));
  }
  await env.close();
  times.sort((a, b) => a - b);
  console.log(
    `page load to first prompt: median ${times[loads >> 1].toFixed(1)} ms, fastest ${times[0].toFixed(1)} ms, ` +
      `slowest ${times[loads - 1].toFixed(1)} ms (${loads} loads)`,
  );
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
