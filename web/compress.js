'use strict';
// Writes a gzip and a brotli copy beside each file of the site (F.gz,
// F.br), each at its format's highest level, for static servers that send
// a file's precompressed copy to a browser that accepts it. The copies
// carry no name or time, so that a rebuild gives the same bytes.
//
//   node compress.js SITE_FOLDER
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');

const site = process.argv[2];
for (const name of fs.readdirSync(site)) {
  if (/\.(gz|br)$/.test(name)) {
    continue;
  }
  const file = path.join(site, name);
  const data = fs.readFileSync(file);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(data, { level: zlib.constants.Z_BEST_COMPRESSION }));
  fs.writeFileSync(
    `${file}.br`,
    zlib.brotliCompressSync(data, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      },
    }),
  );
}
