// Waiting, appearance and screenshots on the device page, shared by the end-to-end tests.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const screenshots = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "screenshots");

/** Reads until the value is `expected` (or, given a function, until it accepts the value); returns it. */
export async function eventually(read, expected, what, timeout = 5000) {
  const matches = typeof expected === "function" ? expected : (value) => value === expected;
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await read();
    if (matches(last)) return last;
    await new Promise((r) => setTimeout(r, 20));
  }
  if (typeof expected === "function") assert.fail(`${what}: last seen ${JSON.stringify(last)}`);
  assert.equal(last, expected, `${what} did not become ${JSON.stringify(expected)}`);
  return last;
}

/** Switches the device panel's appearance and waits until the device shows it. */
export async function setAppearance(page, value) {
  await page.check(`input[name="appearance"][value="${value}"]`);
  await page.waitForSelector(`#device[data-appearance="${value}"]`);
}

/** A screenshot of the device alone, as e2e/screenshots/<name>.png. */
export async function shootDevice(page, name) {
  mkdirSync(screenshots, { recursive: true });
  await page.locator("#device").screenshot({ path: path.join(screenshots, `${name}.png`) });
}
