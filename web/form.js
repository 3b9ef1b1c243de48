// The options form above the terminal: it starts from the page's whole
// query and keeps every key it has no field for; submitting loads the
// page with the query it builds, and "Copy link" copies the address of
// that query: the form as it stands.
import { picked_seed, query, query_text, split_values } from './query.js';

// In the form's order; a flag is a key without a value.
const fields = ['values', 'count', 'choice', 'data', 'seed', 'lang', 'step', 'delay', 'quiz', 'size'];
const flags = new Set(['step', 'quiz']);

function fill_fields(form) {
  for (const name of fields) {
    if (flags.has(name)) {
      form.elements[name].checked = query.has(name);
    } else if (query.has(name)) {
      form.elements[name].value = query.get(name);
    }
  }
}

// A seed is for random data, a speed for stepping.
function enable_fields(form) {
  form.elements.seed.disabled = form.elements.data.value !== 'random';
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
