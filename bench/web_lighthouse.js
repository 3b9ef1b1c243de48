'use strict';
// Lighthouse over the web edition's page, served compressed as a static
// server that sends the site's precompressed copies sends it (brotli, else
// gzip, to a browser that accepts them), under Lighthouse's mobile
// defaults: a mid-range phone on a slow 4G link, its processor slowed four
// times. Debian's chromium, headless. Not a test: it prints the scores and
// the paints, median of 3 runs (or of LIGHTHOUSE_RUNS), and fails only
// when it could not measure.
//
//   node bench/web_lighthouse.js [SITE_FOLDER]
//
// The site folder is build/web/site unless given. Lighthouse comes from
// npm at the version bench/lighthouse/package-lock.json pins, installed
// into build/lighthouse on the first run.
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const root = path.join(__dirname, '..');
const site_dir = path.resolve(process.argv[2] ?? path.join(root, 'build', 'web', 'site'));
const npm_dir = path.join(root, 'build', 'lighthouse');
const runs = Number(process.env.LIGHTHOUSE_RUNS ?? 3);

function install_lighthouse() {
  if (fs.existsSync(path.join(npm_dir, 'node_modules', 'lighthouse', 'package.json'))) {
    return;
  }
  fs.mkdirSync(npm_dir, { recursive: true });
  for (const file of ['package.json', 'package-lock.json', '.npmrc']) {
    fs.copyFileSync(path.join(__dirname, 'lighthouse', file), path.join(npm_dir, file));
  }
  execFileSync('npm', ['ci', '--prefix', npm_dir, '--ignore-scripts', '--no-audit', '--no-fund'], { stdio: 'inherit' });
}

const content_types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// The site as a static server with precompressed files serves it.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://site').pathname);
    const file = path.join(dir, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(dir) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const accepted = request.headers['accept-encoding'] ?? '';
    const headers = { 'content-type': content_types[path.extname(file)] ?? 'application/octet-stream', vary: 'Accept-Encoding' };
    let body = file;
    for (const [encoding, ending] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(encoding) && fs.existsSync(file + ending)) {
        headers['content-encoding'] = encoding;
        body = file + ending;
        break;
      }
    }
    response.writeHead(200, headers);
    fs.createReadStream(body).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

(async () => {
  install_lighthouse();
  const lighthouse = (await import(path.join(npm_dir, 'node_modules', 'lighthouse', 'core', 'index.js'))).default;
  const chrome_launcher = await import(path.join(npm_dir, 'node_modules', 'chrome-launcher', 'dist', 'index.js'));
  const server = await serve(site_dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-sync'];
  if (process.getuid?.() === 0) {
    flags.push('--no-sandbox');
  }
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const chrome = await chrome_launcher.launch({ chromePath: process.env.CHROME_PATH ?? '/usr/bin/chromium', chromeFlags: flags });
    try {
      const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
      const audit = (id) => lhr.audits[id].numericValue;
      results.push({
        score: lhr.categories.performance.score * 100,
        fcp: audit('first-contentful-paint'),
        lcp: audit('largest-contentful-paint'),
        tbt: audit('total-blocking-time'),
        cls: audit('cumulative-layout-shift'),
        si: audit('speed-index'),
        bytes: audit('total-byte-weight'),
      });
      const r = results[results.length - 1];
      console.log(
        `run ${i + 1}: performance ${r.score.toFixed(0)}, first contentful paint ${(r.fcp / 1000).toFixed(2)} s, ` +
          `largest contentful paint ${(r.lcp / 1000).toFixed(2)} s, total blocking time ${r.tbt.toFixed(0)} ms, ` +
          `layout shift ${r.cls.toFixed(3)}, speed index ${(r.si / 1000).toFixed(2)} s, over the wire ${r.bytes} bytes`,
      );
    } finally {
      await chrome.kill();
    }
  }
  server.close();
  const m = (key) => median(results.map((r) => r[key]));
  console.log(
    `median of ${runs}: performance ${m('score').toFixed(0)}, first contentful paint ${(m('fcp') / 1000).toFixed(2)} s, ` +
      `largest contentful paint ${(m('lcp') / 1000).toFixed(2)} s (goals: at least 98, at most 2.5 s)`,
  );
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
