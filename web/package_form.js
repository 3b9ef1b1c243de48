// "Package for a learning platform" on the options form: the exercise as
// the form sets it, the mastery score and the version, and the zip made
// here from the site's own files (those the page and its worker already
// hold), with no server.
import { split_values } from './query.js';

// The exercise as the form gives it; empty fields take the package's
// defaults.
function form_settings(form) {
  const e = form.elements;
  const data = e.data.value;
  return {
    values: split_values(e.values.value).join(','),
    count: e.count.value.trim(),
    choice: e.choice.value,
    data,
    seed: data === 'random' ? e.seed.value.trim() : '',
    lang: e.lang.value,
    mastery: e.mastery.value.trim(),
  };
}

async function site_bytes(names) {
  return Promise.all(
    names.map(async (name) => {
      const response = await fetch(name);
      if (!response.ok) {
        throw new Error(`${name}: ${response.status}`);
      }
      return [name, new Uint8Array(await response.arrayBuffer())];
    }),
  );
}

function offer(bytes, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/zip' }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function make_package(form, said) {
  const settings = form_settings(form);
  // The modules that make it are loaded only when a package is asked for.
  const [{ mastery_fits, package_names, package_zip }, { site_files }] = await Promise.all([
    import('./package.js'),
    import('./site_files.js'),
  ]);
  if (settings.mastery !== '' && !mastery_fits(settings.mastery)) {
    said.textContent = 'The mastery score is a share of right answers from 0 to 100.';
    return;
  }
  const version = form.elements.scorm.value;
  try {
    const zip = package_zip(version, settings, await site_bytes(site_files));
    offer(zip, package_names[version]);
    said.textContent = `${package_names[version]}: ${zip.length} bytes.`;
  } catch (e) {
    said.textContent = `The package could not be made: ${e.message}`;
  }
}

export function package_form() {
  const form = document.getElementById('options');
  const said = document.getElementById('package_made');
  document.getElementById('make_package').addEventListener('click', () => make_package(form, said));
}
