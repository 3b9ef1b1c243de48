// The page's query: the program's command line, the page's own keys, and
// the address that writes it back.
import { languages } from './lists.js';

export const query = new URLSearchParams(location.search);

// Query keys of the page itself, not passed to the program.
const page_keys = new Set(['cols', 'rows', 'size', 'reader']);

// A part of the address as the bytes it names: each %XX the byte it
// spells, '+' a blank, any other character its UTF-8. Never through a
// string, so that %FF%FE stays the two bytes a shell's $'\xff\xfe' gives.
export function bytes_of(part) {
  const out = [];
  for (const piece of part.match(/%[0-9a-fA-F]{2}|\+|[^%+]+|%/g) ?? []) {
    if (piece === '+') {
      out.push(0x20);
    } else if (piece.length === 3 && piece[0] === '%') {
      out.push(parseInt(piece.slice(1), 16));
    } else {
      out.push(...new TextEncoder().encode(piece));
    }
  }
  return Uint8Array.from(out);
}

// The address's query as its parts stand in it: key and value undecoded,
// the value null for a key alone.
export function query_parts(search) {
  return search
    .replace(/^\?/, '')
    .split('&')
    .filter((part) => part !== '')
    .map((part) => {
      const eq = part.indexOf('=');
      return eq < 0 ? { key: part, value: null } : { key: part.slice(0, eq), value: part.slice(eq + 1) };
    });
}

// The parts of the address the page was opened with, as typed: a key and
// value the page writes back unchanged keep their bytes in the address.
const as_typed = query_parts(location.search);

// The query as the address writes it: a key without a value alone, commas
// as they are typed, a part the page was opened with as it was typed.
export function query_text(params) {
  const code = (s) => encodeURIComponent(s).replace(/%2C/gi, ',');
  const typed = (key, value) =>
    as_typed.find((p) => {
      const read = new URLSearchParams(p.value === null ? p.key : `${p.key}=${p.value}`);
      return read.has(key) && read.get(key) === value && (p.value !== null || value === '');
    });
  const parts = [];
  for (const [key, value] of params) {
    const was = typed(key, value);
    if (was) {
      parts.push(was.value === null ? was.key : `${was.key}=${was.value}`);
    } else {
      parts.push(value === '' ? code(key) : `${code(key)}=${code(value)}`);
    }
  }
  return parts.length === 0 ? '' : `?${parts.join('&')}`;
}

export function replace_address() {
  history.replaceState(null, '', `${location.pathname}${query_text(query)}`);
}

export function split_values(text) {
  return text.split(/[\s,]+/).filter((v) => v !== '');
}

const dashes = bytes_of('--');
const equals = bytes_of('=');

// A query that can't be the program's command line: a key or value with a
// NUL byte, which no argument can hold. A usage error, as the program's own.
export class query_error extends Error {}

// The address's query as the program's arguments, each the bytes the
// address names: values=23,5,17 gives the values, after "--" so that a
// negative one stays a value; any other key is the long option of its name,
// with its value when it has one.
export function arguments_of(search) {
  const text = new TextDecoder();
  const options = [];
  const values = [];
  for (const part of query_parts(search)) {
    const key = bytes_of(part.key);
    const value = bytes_of(part.value ?? '');
    const name = text.decode(key);
    if (key.includes(0) || value.includes(0)) {
      const what = key.includes(0) ? 'key' : 'value of';
      throw new query_error(`the ${what} ${part.key} holds a NUL byte`);
    }
    if (page_keys.has(name)) {
      continue;
    }
    if (name === 'values') {
      values.push(...split_values(text.decode(value)).map((v) => new TextEncoder().encode(v)));
    } else {
      options.push(value.length === 0 ? join_bytes(dashes, key) : join_bytes(dashes, key, equals, value));
    }
  }
  return values.length > 0 ? [...options, dashes, ...values] : options;
}

function join_bytes(...parts) {
  const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const p of parts) {
    out.set(p, at);
    at += p.length;
  }
  return out;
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
