// A package of the practice for a learning platform, SCORM 1.2 or SCORM 2004
// (4th edition): the site's own files and an imsmanifest.xml with one
// organization, one item and one SCO, whose launch page opens practice with
// the exercise as the page's query. Pure: the same settings and files give
// the same zip, byte for byte, in the browser and under node at build time.
import { zipSync } from './fflate.js';
import { languages } from './lists.js';

// What a package is given when the form leaves a field empty: random data,
// so that each learner's id gives them their own.
export const package_defaults = { count: '6', choice: '1', data: 'random', lang: languages[0].code, mastery: 80 };

export const package_names = { '1.2': 'seltrace-scorm12.zip', '2004': 'seltrace-scorm2004.zip' };

// Every file's time in the zip: the first a zip can hold, as local time,
// which a zip keeps, so that the bytes do not depend on the clock or the
// time zone.
const file_time = new Date(1980, 0, 1, 0, 0, 0);

// The settings with the defaults where the form gave none; own values
// take the place of a count and a kind of data.
export function package_settings(given = {}) {
  const s = { ...package_defaults };
  for (const [key, value] of Object.entries(given)) {
    if (value !== '' && value !== null && value !== undefined) {
      s[key] = value;
    }
  }
  return s;
}

// The launch page's query: practice, and the exercise.
export function launch_query(settings) {
  const s = package_settings(settings);
  const keys = [['quiz', '']];
  if (s.values) {
    keys.push(['values', s.values]);
  } else {
    keys.push(['count', s.count], ['data', s.data]);
    if (s.data === 'random' && s.seed) {
      keys.push(['seed', s.seed]);
    }
  }
  keys.push(['choice', s.choice], ['lang', s.lang]);
  const code = (t) => encodeURIComponent(t).replace(/%2C/gi, ',');
  return `?${keys.map(([k, v]) => (v === '' ? k : `${k}=${code(v)}`)).join('&')}`;
}

const entities = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

function xml_text(text) {
  return String(text).replace(/[&<>"']/g, (c) => entities[c]);
}

// The version's namespaces, schema version, the item's passing score and
// the name of the SCO's type attribute.
const kinds = {
  '1.2': {
    namespaces: [
      ['xmlns', 'http://www.imsproject.org/xsd/imscp_rootv1p1p2'],
      ['xmlns:adlcp', 'http://www.adlnet.org/xsd/adlcp_rootv1p2'],
    ],
    schema_version: '1.2',
    passing: (mastery) => [`<adlcp:masteryscore>${mastery}</adlcp:masteryscore>`],
    sco_type: 'adlcp:scormtype',
  },
  '2004': {
    namespaces: [
      ['xmlns', 'http://www.imsglobal.org/xsd/imscp_v1p1'],
      ['xmlns:adlcp', 'http://www.adlnet.org/xsd/adlcp_v1p3'],
      ['xmlns:adlseq', 'http://www.adlnet.org/xsd/adlseq_v1p3'],
      ['xmlns:adlnav', 'http://www.adlnet.org/xsd/adlnav_v1p3'],
      ['xmlns:imsss', 'http://www.imsglobal.org/xsd/imsss'],
    ],
    schema_version: '2004 4th Edition',
    // Satisfied by the measure: passed once the scaled score reaches it.
    passing: (mastery) => [
      '<imsss:sequencing>',
      '  <imsss:objectives>',
      '    <imsss:primaryObjective objectiveID="practice_score" satisfiedByMeasure="true">',
      `      <imsss:minNormalizedMeasure>${mastery / 100}</imsss:minNormalizedMeasure>`,
      '    </imsss:primaryObjective>',
      '  </imsss:objectives>',
      '  <imsss:deliveryControls completionSetByContent="true" objectiveSetByContent="true"/>',
      '</imsss:sequencing>',
    ],
    sco_type: 'adlcp:scormType',
  },
};

// The manifest of a package holding `files` (their names), the launch
// page index.html.
export function manifest(version, settings, files) {
  const kind = kinds[version];
  const s = package_settings(settings);
  const title = xml_text((languages.find((l) => l.code === s.lang) ?? languages[0]).words.package_title);
  const attributes = kind.namespaces.map(([name, uri]) => `${name}="${uri}"`).join('\n          ');
  const indent = (lines, by) => lines.map((line) => `${' '.repeat(by)}${line}`);
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<manifest identifier="seltrace_practice" version="1"\n          ${attributes}>`,
    '  <metadata>',
    '    <schema>ADL SCORM</schema>',
    `    <schemaversion>${kind.schema_version}</schemaversion>`,
    '  </metadata>',
    '  <organizations default="seltrace_organization">',
    '    <organization identifier="seltrace_organization">',
    `      <title>${title}</title>`,
    `      <item identifier="practice" identifierref="practice_sco" parameters="${xml_text(launch_query(s))}">`,
    `        <title>${title}</title>`,
    ...indent(kind.passing(s.mastery), 8),
    '      </item>',
    '    </organization>',
    '  </organizations>',
    '  <resources>',
    `    <resource identifier="practice_sco" type="webcontent" ${kind.sco_type}="sco" href="index.html">`,
    ...files.map((name) => `      <file href="${xml_text(name)}"/>`),
    '    </resource>',
    '  </resources>',
    '</manifest>',
    '',
  ].join('\n');
}

// Whether a mastery score is one a manifest takes: a whole share from 0 to 100.
export function mastery_fits(text) {
  return /^\d{1,3}$/.test(String(text)) && Number(text) <= 100;
}

// The zip: the manifest first, then the site's files as given, [name,
// bytes] in their order.
export function package_zip(version, settings, site) {
  const text = manifest(version, settings, site.map(([name]) => name));
  const entries = { 'imsmanifest.xml': [new TextEncoder().encode(text), { mtime: file_time }] };
  for (const [name, bytes] of site) {
    entries[name] = [bytes, { mtime: file_time }];
  }
  return zipSync(entries, { level: 9 });
}
