'use strict';
// What the browser tests wait for and type after: the dialogue's prompts
// (and the marks' legend) as the product's table of texts has them (through the model's tool, the
// same table the C++ suites read through tests/support/fixtures.h), and
// the rows they stand on with what was typed.
const { execFileSync } = require('node:child_process');

const prompts = JSON.parse(execFileSync(process.execPath, [process.env.SELTRACE_EXPECTED, 'prompts']).toString()).prompts;

// A prompt's row as read back, trailing blanks dropped: the prompt alone
// while it waits (' Jumlah data :'), or with what was typed after it.
const prompt_row = (prompt, typed = '') => `${prompt}${typed}`.trimEnd();

module.exports = {
  count_row: (typed = '', lang = 'id') => prompt_row(prompts[lang].count, typed),
  choice_row: (typed = '', lang = 'id') => prompt_row(prompts[lang].choice, typed),
  // The column (from 0) an entry starts in: right after its prompt.
  count_column: (lang = 'id') => prompts[lang].count.length,
  choice_column: (lang = 'id') => prompts[lang].choice.length,
  // What the viewer's help says of D[k], D[imax], a swap's cells and the
  // sorted part.
  legend: (lang = 'id') => prompts[lang].legend,
};
