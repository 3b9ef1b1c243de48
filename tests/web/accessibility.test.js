'use strict';
// Every mode of the page through axe-core, the accessibility engine, at a
// desktop's 1280x900 and a phone's 390x844: the form and the terminal at
// the count prompt, a step of the viewer, a practice question, and the
// class summary's page. Not one violation of any rule.
const test = require('node:test');
const assert = require('node:assert');
const web = require('./lib.js');

let env;
test.before(async () => {
  env = await web.start();
});
test.after(() => env.close());

const viewports = [
  { name: '1280x900', options: { viewport: { width: 1280, height: 900 } } },
  { name: '390x844', options: web.phone },
];

const modes = [
  { name: 'the form', query: '', ready: (page) => web.wait_for_text(page, ' : ') },
  { name: 'a step of the viewer', query: '?count=3&choice=1&step', ready: (page) => web.wait_for_text(page, ' 1/10 ') },
  {
    name: 'a practice question',
    query: '?count=3&choice=1&quiz',
    ready: async (page) => {
      await web.wait_for_text(page, ' 1/10 ');
      await page.click('#step_keys button[data-key="right"]');
      await page.waitForSelector('#answer_keys:not([hidden])');
    },
  },
  { name: 'the summary', query: '?summary', ready: (page) => page.waitForSelector('#summary:not([hidden])'), no_terminal: true },
];

// axe's violations on the page as it stands, each with the nodes it found.
async function violations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  return page.evaluate(async () => {
    const found = await window.axe.run(document);
    return found.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

for (const v of viewports) {
  for (const m of modes) {
    test(`${m.name} at ${v.name} passes axe`, async () => {
      let page;
      if (m.no_terminal) {
        page = await env.browser.newPage(v.options);
        await page.goto(`${env.site.origin}/${m.query}`);
      } else {
        page = await web.open_page(env, m.query, v.options);
      }
      await m.ready(page);
      // The settings open, as on a desktop's first load, so that the form counts.
      await page.evaluate(() => {
        document.getElementById('settings').open = true;
      });
      assert.deepStrictEqual(await violations(page), []);
      await page.close();
    });
  }
}
