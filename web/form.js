// The options form above the terminal: it starts from the page's whole
// query and keeps every key it has no field for; submitting loads the
// page with the query it builds, and "Copy link" copies the address of
// that query: the form as it stands.
import { choices, data_kinds, delay, languages } from './lists.js';
import { picked_seed, query, query_text, split_values } from './query.js';

// In the form's order; a flag is a key without a value.
const fields = ['values', 'count', 'choice', 'data', 'seed', 'lang', 'step', 'delay', 'quiz', 'name', 'size'];
const flags = new Set(['step', 'quiz']);

// The choices the program takes, from its own lists; each select keeps its
// first option, the one that passes nothing, and the default language
// stands for none.
function add_choices(select, entries) {
  for (const { value, label } of entries) {
    select.add(new Option(label, value));
  }
}

function offer_choices(form) {
  add_choices(form.elements.choice, choices);
  add_choices(form.elements.data, data_kinds.map((k) => ({ value: k.name, label: k.label })));
  add_choices(form.elements.lang, languages.slice(1).map((l) => ({ value: l.code, label: l.name })));
  form.elements.lang.options[0].textContent = `${languages[0].name} trace`;
  form.elements.delay.min = String(delay.least);
  form.elements.delay.max = String(delay.most);
}

// "a, b or c".
function either(words) {
  return words.length < 2 ? words.join('') : `${words.slice(0, -1).join(', ')} or ${words.at(-1)}`;
}

// The help's words for the lists, from the same lists.
export function help_lists() {
  const code = (name) => `<code>${name}</code>`;
  const words = {
    choices: choices.map((c) => c.label).join(', '),
    data_kinds: either(data_kinds.map((k) => code(k.name))),
    languages: either(languages.map((l, at) => `${code(l.code)} (${l.name}${at === 0 ? ', the default' : ''})`)),
    delay: `${delay.least} to ${delay.most}`,
  };
  for (const span of document.querySelectorAll('#help [data-list]')) {
    span.innerHTML = words[span.dataset.list];
  }
}

function fill_fields(form) {
  for (const name of fields) {
    if (flags.has(name)) {
      form.elements[name].checked = query.has(name);
    } else if (query.has(name)) {
      form.elements[name].value = query.get(name);
    }
  }
}

// A seed is for random data, a speed for stepping, a learner's name for
// practice, whose record keeps it.
function enable_fields(form) {
  form.elements.seed.disabled = form.elements.data.value !== 'random';
  form.elements.name.disabled = !form.elements.quiz.checked;
  form.elements.delay.disabled = !form.elements.step.checked || form.elements.quiz.checked;
}

// A field's value in the query, or null for none.
function field_value(name, field) {
  if (flags.has(name)) {
    return field.checked ? '' : null;
  }
  if (field.disabled) {
    return null;
  }
  const value = name === 'values' ? split_values(field.value).join(',') : field.value.trim();
  return value === '' ? null : value;
}

// The query the form gives. Random data without a seed get one, shown in
// its field, so that the run can be repeated: the page picks one the same
// way when it loads without.
function submitted_query(form) {
  if (!form.elements.seed.disabled && form.elements.seed.value.trim() === '') {
    form.elements.seed.value = picked_seed();
  }
  const next = new URLSearchParams(location.search);
  next.delete('help');
  for (const name of fields) {
    const value = field_value(name, form.elements[name]);
    if (value === null) {
      next.delete(name);
    } else {
      next.set(name, value);
    }
  }
  return query_text(next);
}

// The address of the form as it stands, with the seed of random data.
async function copy_link(form) {
  const copied = document.getElementById('copied');
  const link = `${location.origin}${location.pathname}${submitted_query(form)}`;
  try {
    await navigator.clipboard.writeText(link);
    copied.textContent = 'Link copied.';
  } catch {
    copied.textContent = link;
  }
}

export function options_form() {
  const form = document.getElementById('options');
  offer_choices(form);
  fill_fields(form);
  enable_fields(form);
  form.addEventListener('change', () => enable_fields(form));
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    location.search = submitted_query(form);
  });
  document.getElementById('copy').addEventListener('click', () => copy_link(form));
  // The A− and A+ buttons and Ctrl +/- change the text size the field shows.
  addEventListener('seltrace-text-size', (event) => {
    form.elements.size.value = String(event.detail);
  });
}
