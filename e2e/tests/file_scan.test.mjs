// A file opened with the app through the file scanner, in Chromium: a PDF with a QR bill reaches
// the payment entry with the bill's data, a damaged PDF the invalid-file screen.
import assert from "node:assert/strict";
import { mkdtempSync, writeFileSync, existsSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { shootDevice } from "../lib/page.mjs";

const testdata = path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images");

async function scan(file, expectedId, shot) {
  const hvk = await startHvk(hvkBinary(), ["--open", `//gallery/file-scanner/scan?file=${file}`]);
  const chromium = await launchChromium();
  const errors = [];
  try {
    const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.goto(hvk.url);
    const started = Date.now();
    const target = page.locator(`#display [data-testid="${expectedId}"] >> visible=true`).first();
    await target.waitFor({ timeout: 20000 });
    const elapsed = Date.now() - started;
    await shootDevice(page, shot);
    return { page, target, elapsed, text: await target.textContent() };
  } finally {
    await chromium.close();
    const ended = await hvk.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
    assert.deepEqual(errors, []);
  }
}

test("a PDF with a QR bill reaches the payment entry with the bill", { skip: !existsSync(testdata) }, async () => {
  const { text, elapsed } = await scan(path.join(testdata, "full.pdf"), "route_payment_entry", "file-scan-pdf-bill");
  assert.match(text, /Account: CH/, "the bill's account reaches the payment entry");
  assert.match(text, /Currency: (CHF|EUR)/);
  console.log(`file scan of full.pdf to the payment entry: ${elapsed} ms`);
});

test("a damaged PDF reaches the invalid-file screen", async () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), "hvk-file-scan-"));
  const damaged = path.join(folder, "damaged.pdf");
  writeFileSync(damaged, "%PDF-1.7\n1 0 obj << /Type /Catalog >>\nthis is not a PDF body");
  await scan(damaged, "route_invalid_file", "file-scan-damaged-pdf");
});
