// Writes both packages for a learning platform with the form's defaults,
// through the site's own module, so that they equal, byte for byte, the
// zips the page's form makes for the same settings.
//
//   node write_packages.mjs <site folder> <output folder>
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, out] = process.argv.slice(2);
const from_site = (name) => import(pathToFileURL(path.join(site, name)).href);
const { package_names, package_zip } = await from_site('package.js');
const { site_files } = await from_site('site_files.js');
const files = site_files.map((name) => [name, new Uint8Array(fs.readFileSync(path.join(site, name)))]);
for (const version of Object.keys(package_names)) {
  const target = path.join(out, package_names[version]);
  // Whole or not at all: written beside its name, then renamed.
  fs.writeFileSync(`${target}.part`, package_zip(version, {}, files));
  fs.renameSync(`${target}.part`, target);
}
