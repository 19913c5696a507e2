// Reads a multipart body with busboy, a parser written elsewhere, and prints its parts as JSON:
//   node multipart_parts.mjs <e2e folder> <content type> <body file> <output folder>
// The bytes of the n-th file part (from 0) are written to "<output folder>/<n>".
import { createReadStream, createWriteStream } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const [e2e, contentType, bodyFile, outDir] = process.argv.slice(2);
const require = createRequire(path.join(e2e, 'package.json'));
const busboy = require('busboy');

const parts = [];
const parser = busboy({
  headers: { 'content-type': contentType },
  defParamCharset: 'utf8',
  preservePath: true,
  limits: { fileSize: Infinity, fieldSize: Infinity },
});
parser.on('field', (name, value) => parts.push({ kind: 'field', name, value }));
let files = 0;
const writes = [];
parser.on('file', (name, stream, info) => {
  const index = files++;
  parts.push({ kind: 'file', name, filename: info.filename, mimeType: info.mimeType, index });
  const out = createWriteStream(path.join(outDir, String(index)));
  writes.push(new Promise((resolve) => out.on('close', resolve)));
  stream.pipe(out);
});
parser.on('error', (error) => {
  process.stdout.write(JSON.stringify({ error: String(error) }));
  process.exit(0);
});
parser.on('close', async () => {
  await Promise.all(writes);
  process.stdout.write(JSON.stringify({ parts }));
});
createReadStream(bodyFile).pipe(parser);
