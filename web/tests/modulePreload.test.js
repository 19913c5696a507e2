import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
// Public paths the server maps elsewhere (see the page server's aliases).
const aliases = { "/vendor/idiomorph.esm.js": "node_modules/idiomorph/dist/idiomorph.esm.js" };
const fileOf = (url) => path.join(root, aliases[url] ?? url.slice(1));

const html = readFileSync(path.join(root, "index.html"), "utf8");
const attributes = (pattern) => [...html.matchAll(pattern)].map((m) => m[1]);

function importsOf(url) {
  const source = readFileSync(fileOf(url), "utf8");
  const specifiers = [...source.matchAll(/^\s*(?:import|export)\s[^;]*?\sfrom\s+"([^"]+)"/gms)].map((m) => m[1]);
  specifiers.push(...[...source.matchAll(/^\s*import\s+"([^"]+)"/gm)].map((m) => m[1]));
  return specifiers.map((s) => new URL(s, `http://page${url}`).pathname);
}

test("the page preloads every module its scripts import, and nothing else", () => {
  const entries = attributes(/<script type="module" src="([^"]+)"><\/script>/g);
  const preloaded = attributes(/<link rel="modulepreload" href="([^"]+)">/g);
  assert.ok(entries.includes("/device.js"), "device.js is a script of the page");

  const imported = new Set();
  const pending = [...entries];
  while (pending.length) {
    for (const dependency of importsOf(pending.pop())) {
      if (imported.has(dependency)) continue;
      imported.add(dependency);
      pending.push(dependency);
    }
  }
  for (const entry of entries) imported.delete(entry);

  assert.equal(new Set(preloaded).size, preloaded.length, "a module is preloaded twice");
  assert.deepEqual([...preloaded].sort(), [...imported].sort());
});
