'use strict';
// What the browser tests wait for and type after: the dialogue's prompts
// (and the marks' legend) as the product's table of texts has them (through the model's tool, the
// same table the C++ suites read through tests/support/fixtures.h), and
// the rows they stand on with what was typed.
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const table = JSON.parse(execFileSync(process.execPath, [process.env.SELTRACE_EXPECTED, 'prompts']).toString());
const prompts = table.prompts;

// The page's own words by language, as the site's lists.js has them from
// the product's table (written there by the lists tool).
const languages = (() => {
  const lists = {};
  const text = fs.readFileSync(path.join(process.env.SELTRACE_SITE, 'lists.js'), 'utf8');
  new Function('lists', text.replace(/^export const (\w+)/gm, 'lists.$1'))(lists);
  return lists.languages;
})();

// A prompt's row as read back, trailing blanks dropped: the prompt alone
// while it waits (' Jumlah data :'), or with what was typed after it.
const prompt_row = (prompt, typed = '') => `${prompt}${typed}`.trimEnd();

module.exports = {
  count_row: (typed = '', lang = 'id') => prompt_row(prompts[lang].count, typed),
  choice_row: (typed = '', lang = 'id') => prompt_row(prompts[lang].choice, typed),
  // The rows (from 0) the prompts stand on, as tests/support/fixtures.h names them.
  count_prompt_row: table.rows.count,
  choice_prompt_row: table.rows.choice,
  // The column (from 0) an entry starts in: right after its prompt.
  count_column: (lang = 'id') => prompts[lang].count.length,
  choice_column: (lang = 'id') => prompts[lang].choice.length,
  // What the viewer's help says of D[k], D[imax], a swap's cells and the
  // sorted part.
  legend: (lang = 'id') => prompts[lang].legend,
  // The page's header, buttons and status words in a run's language.
  words: (lang = 'id') => languages.find((l) => l.code === lang).words,
};
