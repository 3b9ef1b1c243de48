'use strict';
// A style sheet for the site without its comments and runs of blanks; a
// licence comment that opens the file is kept as it is.
//
//   node minify_css.js IN.css OUT.css
const fs = require('node:fs');

const [input, output] = process.argv.slice(2);
const text = fs.readFileSync(input, 'utf8');
const licence = /^\/\*[\s\S]*?@license[\s\S]*?\*\//.exec(text)?.[0] ?? '';
const rules = text
  .slice(licence.length)
  .replace(/\/\*[\s\S]*?\*\//g, '')
  .replace(/\s+/g, ' ')
  .replace(/\s*([{};])\s*/g, '$1')
  .trim();
fs.writeFileSync(output, licence === '' ? `${rules}\n` : `${licence}\n${rules}\n`);
