'use strict';
// The packages for a learning platform: the build's, read back with
// Python's zipfile (tests/web/read_package.py), hold the site's files and a
// well-formed manifest naming every one of them, with the launch settings
// and mastery score of the form's defaults; the form's zip equals the
// build's byte for byte for the same settings, also with no network; the
// form's own settings reach the manifest.
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const fixtures = require('./fixtures.js');
const web = require('./lib.js');

const packages = { '1.2': 'seltrace-scorm12.zip', '2004': 'seltrace-scorm2004.zip' };
const built = (version) => path.join(process.env.SELTRACE_PACKAGES, packages[version]);
const read_back = (file) => JSON.parse(execFileSync('python3', [path.join(__dirname, 'read_package.py'), file]).toString());

// The site's files a package holds, as the build lists them.
const site_files = (() => {
  const text = fs.readFileSync(path.join(web.site_dir, 'site_files.js'), 'utf8');
  return JSON.parse(text.match(/site_files = (\[.*\]);/)[1].replace(/'/g, '"'));
})();

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

// The launch page's query as a map of its keys.
const settings_of = (parameters) => Object.fromEntries(new URLSearchParams(parameters));

function check_package(p, version, want) {
  assert.strictEqual(p.broken, null);
  assert.ok(p.well_formed, p.lint);
  assert.deepStrictEqual(p.times, [[1980, 1, 1, 0, 0, 0]]);
  assert.strictEqual(p.names[0], 'imsmanifest.xml');
  // Every file named is in the zip, every file of the zip is named.
  assert.deepStrictEqual([...p.files].sort(), p.names.slice(1).sort());
  assert.deepStrictEqual([...p.files].sort(), [...site_files].sort());
  assert.ok(!p.files.includes('service_worker.js'));
  assert.deepStrictEqual(p.schema_version, [version === '1.2' ? '1.2' : '2004 4th Edition']);
  assert.deepStrictEqual([p.organizations, p.items, p.resources], [1, 1, 1]);
  assert.deepStrictEqual([p.default_organization], p.organization_ids);
  assert.deepStrictEqual(p.item_ref, p.resource_ids);
  assert.deepStrictEqual(p.sco_types, ['sco']);
  assert.deepStrictEqual(p.launch, ['index.html']);
  assert.ok(p.parameters[0].startsWith('?'));
  assert.deepStrictEqual(settings_of(p.parameters[0]), want.settings);
  const title = fixtures.words(want.settings.lang).package_title;
  assert.deepStrictEqual(p.titles, [title, title]);
  if (version === '1.2') {
    assert.deepStrictEqual(p.mastery, [String(want.mastery)]);
  } else {
    assert.deepStrictEqual(p.satisfied_by_measure, ['true']);
    assert.deepStrictEqual(p.min_measure, [String(want.mastery / 100)]);
  }
}

const defaults = { settings: { quiz: '', count: '6', data: 'random', choice: '1', lang: 'id' }, mastery: 80 };

for (const version of ['1.2', '2004']) {
  test(`${version}: the build's package holds the site and its manifest names every file`, () => {
    const p = read_back(built(version));
    check_package(p, version, defaults);
    // The site's files as the site has them.
    for (const name of site_files) {
      const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(web.site_dir, name))).digest('hex');
      assert.strictEqual(p.sha256[name], digest, name);
    }
  });
}

// The form's settings, a version, then the download: the zip's bytes.
async function download(page, fields, version) {
  await page.evaluate(() => {
    document.getElementById('settings').open = true;
  });
  for (const [name, value] of Object.entries(fields)) {
    const field = page.locator(`#options [name=${name}]`);
    if ((await field.evaluate((e) => e.tagName)) === 'SELECT') {
      await field.selectOption(value);
    } else {
      await field.fill(value);
    }
  }
  await page.locator('#options [name=scorm]').selectOption(version);
  const [file] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Download the package' }).click()]);
  assert.strictEqual(file.suggestedFilename(), packages[version]);
  return fs.readFileSync(await file.path());
}

test("the form's packages, made with no network, equal the build's byte for byte", async () => {
  const context = await env.browser.newContext({ viewport: { width: 1000, height: 1400 }, acceptDownloads: true });
  const page = await context.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(`${env.site.origin}/`);
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active !== null);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  for (const version of ['1.2', '2004']) {
    assert.ok((await download(page, {}, version)).equals(fs.readFileSync(built(version))), version);
  }
  assert.deepStrictEqual(requests.filter((u) => new URL(u).origin !== env.site.origin), []);
  await context.close();
});

const form_cases = [
  {
    fields: { count: '4', choice: '3', data: 'sorted', lang: 'en', mastery: '70' },
    version: '2004',
    want: { settings: { quiz: '', count: '4', data: 'sorted', choice: '3', lang: 'en' }, mastery: 70 },
  },
  {
    fields: { values: '23 5, 17', choice: '2', mastery: '100' },
    version: '1.2',
    want: { settings: { quiz: '', values: '23,5,17', choice: '2', lang: 'id' }, mastery: 100 },
  },
  {
    fields: { count: '5', data: 'random', seed: 'kelas-7b', mastery: '65' },
    version: '1.2',
    want: { settings: { quiz: '', count: '5', data: 'random', seed: 'kelas-7b', choice: '1', lang: 'id' }, mastery: 65 },
  },
];
for (const c of form_cases) {
  test(`the form's settings in the manifest: ${JSON.stringify(c.fields)}, ${c.version}`, async () => {
    const page = await env.browser.newPage({ acceptDownloads: true });
    await page.goto(`${env.site.origin}/?help`);
    const zip = await download(page, c.fields, c.version);
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'seltrace-package-')), packages[c.version]);
    fs.writeFileSync(file, zip);
    check_package(read_back(file), c.version, c.want);
    await page.close();
  });
}

test('a mastery score out of 0 to 100 makes no package', async () => {
  const page = await env.browser.newPage({ acceptDownloads: true });
  await page.goto(`${env.site.origin}/?help`);
  await page.evaluate(() => {
    document.getElementById('settings').open = true;
  });
  let downloads = 0;
  page.on('download', () => ++downloads);
  for (const mastery of ['101', '-5', '7.5']) {
    await page.locator('#options [name=mastery]').fill(mastery);
    await page.getByRole('button', { name: 'Download the package' }).click();
    await page.waitForFunction(() => document.getElementById('package_made').textContent.includes('0 to 100'));
    await page.evaluate(() => {
      document.getElementById('package_made').textContent = '';
    });
  }
  assert.strictEqual(downloads, 0);
  await page.close();
});
