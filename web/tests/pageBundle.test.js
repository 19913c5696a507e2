import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

// The page is served as one script and one style sheet, bundled from page.js and page.css: a
// module or sheet that neither reaches is missing from the page.
const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const read = (file) => readFileSync(path.join(root, file), "utf8");
const html = read("index.html");
const attributes = (pattern) => [...html.matchAll(pattern)].map((m) => m[1]);

function reachedFrom(entry, referencesOf) {
  const reached = new Set([entry]);
  const pending = [entry];
  while (pending.length) {
    const file = pending.pop();
    for (const specifier of referencesOf(read(file))) {
      if (!specifier.startsWith(".")) continue; // vendored: "/vendor/..."
      const next = path.posix.join(path.posix.dirname(file), specifier);
      if (reached.has(next)) continue;
      reached.add(next);
      pending.push(next);
    }
  }
  return reached;
}

const moduleImports = (source) => [
  ...[...source.matchAll(/^\s*(?:import|export)\s[^;]*?\sfrom\s+"([^"]+)"/gms)].map((m) => m[1]),
  ...[...source.matchAll(/^\s*import\s+"([^"]+)"/gm)].map((m) => m[1]),
];
const sheetImports = (source) => [...source.matchAll(/@import\s+(?:url\()?"([^"]+)"/g)].map((m) => m[1]);

test("the page loads only the bundles' entries, and preloads its heading font", () => {
  assert.deepEqual(attributes(/<script[^>]*\ssrc="([^"]+)"/g), ["/page.js"]);
  assert.deepEqual(attributes(/<link rel="stylesheet" href="([^"]+)"/g), ["/page.css"]);
  assert.deepEqual(attributes(/<link rel="modulepreload" href="([^"]+)"/g), []);
  const font = /<link rel="preload" href="\/([^"]+)" as="font" type="font\/woff2" crossorigin>/.exec(html);
  assert.ok(font, "a font is preloaded, in CORS mode as fonts are fetched");
  assert.match(read("fonts/inter.css"), new RegExp(`font-weight: 600;\\s*src: url\\("${path.basename(font[1])}"`));
});

test("every module of the page is reached from page.js", () => {
  const reached = reachedFrom("page.js", moduleImports);
  const modules = readdirSync(root).filter((f) => f.endsWith(".js"));
  assert.deepEqual(modules.filter((f) => !reached.has(f)), []);
});

test("every style sheet of the page is reached from page.css", () => {
  const reached = reachedFrom("page.css", sheetImports);
  const sheets = [...readdirSync(root), ...readdirSync(path.join(root, "fonts")).map((f) => `fonts/${f}`)]
    .filter((f) => f.endsWith(".css"));
  assert.deepEqual(sheets.filter((f) => !reached.has(f)), []);
});
