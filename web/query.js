// The page's query: the program's command line, the page's own keys, and
// the address that writes it back.
import { languages } from './lists.js';

export const query = new URLSearchParams(location.search);

// Query keys of the page itself, not passed to the program.
const page_keys = new Set(['cols', 'rows', 'size', 'reader']);

// The query as the address writes it: a key without a value alone, commas
// as they are typed.
export function query_text(params) {
  const code = (s) => encodeURIComponent(s).replace(/%2C/gi, ',');
  const parts = [];
  for (const [key, value] of params) {
    parts.push(value === '' ? code(key) : `${code(key)}=${code(value)}`);
  }
  return parts.length === 0 ? '' : `?${parts.join('&')}`;
}

export function replace_address() {
  history.replaceState(null, '', `${location.pathname}${query_text(query)}`);
}

export function split_values(text) {
  return text.split(/[\s,]+/).filter((v) => v !== '');
}

// The page's query as the program's arguments: values=23,5,17 gives the
// values, after "--" so that a negative one stays a value; any other key
// is the long option of its name, with its value when it has one.
export function arguments_of(params) {
  const options = [];
  const values = [];
  for (const [key, value] of params) {
    if (page_keys.has(key)) {
      continue;
    }
    if (key === 'values') {
      values.push(...split_values(value));
    } else {
      options.push(value === '' ? `--${key}` : `--${key}=${value}`);
    }
  }
  return values.length > 0 ? [...options, '--', ...values] : options;
}

// A whole number of the query within its limits, or null.
export function whole_number(name, least, most) {
  const text = query.get(name);
  const n = Number(text);
  return text !== null && text !== '' && Number.isInteger(n) && n >= least && n <= most ? n : null;
}

// Random data name their seed in the address, so that a reload or a
// copied link repeats the run.
export function name_the_seed() {
  if (query.get('data') === 'random' && !query.has('seed')) {
    query.set('seed', picked_seed());
    replace_address();
  }
}

// A seed for random data given none.
export function picked_seed() {
  return String(crypto.getRandomValues(new Uint32Array(1))[0] % 1000000);
}

// The run's texts are in the language the query names, else the
// program's first, its default.
export function run_language() {
  const asked = languages.find((l) => l.code === query.get('lang'));
  return (asked ?? languages[0]).code;
}
