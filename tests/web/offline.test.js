'use strict';
// Offline: after one visit the service worker has kept the whole site, so
// a reload with no network runs the program; a new build, whose worker
// names its cache after the new files, replaces the old cache. The site is
// a copy, rebuilt by the build's own script.
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

let env;
let copy;
test.before(async () => {
  copy = fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-site-'));
  fs.cpSync(web.site_dir, copy, { recursive: true });
  env = await web.start(copy);
});
test.after(async () => {
  await env.close();
  fs.rmSync(copy, { recursive: true, force: true });
});

// What the build does after any file of the site changed.
function rebuild_worker() {
  execFileSync(process.env.SELTRACE_CMAKE, [
    `-DSITE=${copy}`,
    `-DTEMPLATE=${process.env.SELTRACE_WORKER_TEMPLATE}`,
    '-P',
    process.env.SELTRACE_CACHE_VERSION,
  ]);
  return fs.readFileSync(path.join(copy, 'service_worker.js'), 'utf8').match(/cache_name = '([^']+)'/)[1];
}

// The files the worker fetches when it is installed: all but itself, the
// precompressed copies and the summary page's own.
const summary_files = ['summary.js', 'seltrace_summary.js', 'seltrace_summary.wasm'];
const site_files = () =>
  fs
    .readdirSync(copy)
    .filter((name) => name !== 'service_worker.js' && !/\.(gz|br)$/.test(name) && !summary_files.includes(name));

// The caches the page's origin holds, each with the paths it keeps.
function caches_held(page) {
  return page.evaluate(async () => {
    const held = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      held[name] = (await cache.keys()).map((r) => new URL(r.url).pathname).sort();
    }
    return held;
  });
}

// Polled from here: the page's check is asynchronous.
async function wait_for_caches(page, names) {
  const want = JSON.stringify([...names].sort());
  while (JSON.stringify(await page.evaluate(async () => (await caches.keys()).sort())) !== want) {
    await new Promise((done) => setTimeout(done, 50));
  }
}

const run = ['count_echo=3', 'count=3', 'choice_echo=1', 'choice=1'];

async function run_to_end(page) {
  await web.wait_for_row(page, fixtures.count_row());
  await web.enter(page, '3');
  await web.wait_for_row(page, fixtures.choice_row());
  await web.enter(page, '1');
  await web.wait_for_final_wait(page, web.expected_rows(run));
  await page.keyboard.press('Enter');
  assert.strictEqual(await web.wait_for_status(page), '0');
  const shown = await web.read_terminal(page);
  assert.deepStrictEqual(web.differences(shown.rows, web.expected_rows([...run, 'final_enter'])), []);
}

test('a reload with no network after one visit, then a new build replaces the cache', async () => {
  const first_cache = rebuild_worker();
  const context = await env.browser.newContext({ viewport: { width: 1000, height: 1400 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${env.site.origin}/${web.at_80x25()}`);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
  await wait_for_caches(page, [first_cache]);
  assert.deepStrictEqual((await caches_held(page))[first_cache], ['/', ...site_files().map((n) => `/${n}`)].sort());

  await context.setOffline(true);
  const from_network = [];
  page.on('response', (r) => {
    if (!r.fromServiceWorker()) {
      from_network.push(r.url());
    }
  });
  await page.reload();
  await run_to_end(page);
  assert.deepStrictEqual(from_network, [], 'every file came from the cache');
  // Another query is the same page, also offline.
  await page.goto(`${env.site.origin}/${web.at_80x25('?lang=en')}`);
  await web.wait_for_row(page, fixtures.count_row('', 'en'));
  await context.setOffline(false);

  // A new build: one file of the page changes, and the worker with it.
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>seltrace:', '<title>seltrace (new build):'));
  const second_cache = rebuild_worker();
  assert.notStrictEqual(second_cache, first_cache);
  await page.reload();
  await wait_for_caches(page, [second_cache]);
  await page.goto(`${env.site.origin}/${web.at_80x25()}`);
  assert.match(await page.title(), /^seltrace \(new build\):/);
  await run_to_end(page);
  assert.deepStrictEqual(errors, []);
  await context.close();
});

// The summary page's files are kept once it has used them: with no
// network, the summary is worked out as before.
test('the class summary with no network after one summary online', async () => {
  rebuild_worker();
  const fixture = path.join(__dirname, '..', 'classroom', 'fixture');
  const files = ['ani.jsonl', 'budi.jsonl'].map((f) => path.join(fixture, f));
  const expected = fs.readFileSync(path.join(fixture, 'summary_en.txt'), 'utf8');
  const context = await env.browser.newContext({ viewport: { width: 1000, height: 1400 } });
  const page = await context.newPage();
  const summarise = async () => {
    await page.setInputFiles('#summary_files', files);
    assert.strictEqual(await web.wait_for_status(page), '0');
    return page.evaluate(async () => (await fetch(document.getElementById('summary_link_text').href)).text());
  };
  await page.goto(`${env.site.origin}/?summary&lang=en`);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.strictEqual(await summarise(), expected);
  await context.setOffline(true);
  await page.reload();
  assert.strictEqual(await summarise(), expected);
  await context.close();
});

test('the page can be installed: its manifest, and an SVG icon of the site', async () => {
  const page = await env.browser.newPage();
  await page.goto(`${env.site.origin}/${web.at_80x25()}`);
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const icon = new URL(manifest.icons[0].src, link.href);
    const svg = new DOMParser().parseFromString(await (await fetch(icon)).text(), 'image/svg+xml');
    return {
      manifest,
      icon_origin: icon.origin,
      svg_root: svg.documentElement.localName,
      page_icon: document.querySelector('link[rel=icon]').href === icon.href,
    };
  });
  assert.strictEqual(found.manifest.display, 'standalone');
  assert.strictEqual(found.manifest.start_url, './');
  assert.strictEqual(found.manifest.short_name, 'seltrace');
  assert.deepStrictEqual(
    found.manifest.icons.map((i) => [i.type, i.sizes]),
    [['image/svg+xml', 'any']],
  );
  assert.strictEqual(found.icon_origin, env.site.origin);
  assert.strictEqual(found.svg_root, 'svg');
  assert.ok(found.page_icon, 'the tab shows the same icon');
  await page.close();
});
