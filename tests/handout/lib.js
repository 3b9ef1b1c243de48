// What the handout's browser tests share: the programs on PATH, a run of
// seltrace or the model that must succeed, Chromium launched quietly, and a
// page printed and read back page by page.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

function onPath(name, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir || '.', name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  throw new Error(`${name} is not on PATH (or set ${variable})`);
}

function run(program, args, cwd = undefined) {
  const r = spawnSync(program, args, { encoding: 'utf8', cwd });
  assert.equal(r.error, undefined, `${program} did not start`);
  assert.equal(r.stderr, '', `${path.basename(program)} ${args.join(' ')}: standard error`);
  assert.equal(r.status, 0, `${path.basename(program)} ${args.join(' ')}: exit status`);
  return r.stdout;
}

function launch() {
  return chromium.launch({
    executablePath: onPath('chromium', 'CHROMIUM'),
    // Nothing of Chromium's own traffic: the machine may have no network.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A row as pdftotext -layout gives it back: runs of blanks as one.
const squeezed = (line) => line.replace(/\s+/g, ' ').trim();

// A PDF read back, page by page, each page its lines that show anything.
function pdfPages(pdf) {
  const r = spawnSync(onPath('pdftotext', 'PDFTOTEXT'), ['-layout', pdf, '-'], { encoding: 'utf8' });
  assert.equal(r.status, 0, `pdftotext: ${r.stderr}`);
  const pages = r.stdout.split('\f');
  pages.pop();  // after the last page's form feed
  return pages.map((text) => text.split('\n').map(squeezed).filter((line) => line !== ''));
}

// The page printed to A4 and read back.
async function printedPages(page, pdf, backgrounds) {
  await page.pdf({ path: pdf, format: 'A4', printBackground: backgrounds });
  return pdfPages(pdf);
}

module.exports = { onPath, run, launch, squeezed, pdfPages, printedPages };
