// Builds the served page into one folder: index.html, one script and one style sheet bundled
// from page.js and page.css, the fonts and the icon. Readable output with source maps, so that
// a page error still names its file and line.
//   node build.mjs OUT_DIR
import { build } from "esbuild";
import { copyFileSync, mkdirSync, rmSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const web = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error("usage: node build.mjs OUT_DIR");
  process.exit(2);
}

// The page imports the vendored module by the path the server answers it at.
const vendored = { "/vendor/idiomorph.esm.js": "node_modules/idiomorph/dist/idiomorph.esm.js" };
const vendoredPaths = {
  name: "vendored-paths",
  setup(b) {
    b.onResolve({ filter: /^\/vendor\// }, (args) =>
      vendored[args.path]
        ? { path: path.join(web, vendored[args.path]) }
        : { errors: [{ text: `no vendored module at ${args.path}` }] });
  },
};

rmSync(out, { recursive: true, force: true });
await build({
  absWorkingDir: web,
  entryPoints: ["page.js", "page.css"],
  outdir: out,
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: false,
  sourcemap: "linked",
  sourcesContent: true,
  charset: "utf8",
  legalComments: "inline",
  loader: { ".woff2": "file" },
  // The fonts keep their names: the page preloads one of them by its path.
  assetNames: "fonts/[name]",
  plugins: [vendoredPaths],
  logLevel: "warning",
});

for (const file of ["index.html", "oauth/callback.html", "oauth/callback.js", "favicon.svg", "fonts/LICENSE-Inter.txt", vendored["/vendor/idiomorph.esm.js"]]) {
  mkdirSync(path.dirname(path.join(out, file)), { recursive: true });
  copyFileSync(path.join(web, file), path.join(out, file));
}
