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

/** The selector of the display's elements with an accessibility identifier. */
export const byTestId = (id) => `#display [data-testid="${id}"]`;

/** Only the visible ones of `selector` (screens under a presentation stay in the page). */
export const visible = (page, selector) => page.locator(`${selector} >> visible=true`);

/**
 * Taps the back button of the screen on top and waits until that screen has left: a screen
 * under it stays in the page and visible to locators while the top one still covers it.
 */
export async function tapBack(page, timeout = 10000) {
  const backs = page.locator("#display .navigation-back:not([data-hvk-closing] *)");
  const before = await backs.count();
  await backs.last().click();
  await eventually(() => backs.count(), (n) => n < before, "the screen on top has closed", timeout);
}

/** Types `digits` on the PIN keypad shown last. */
export async function typePin(page, digits) {
  for (const digit of digits) await visible(page, byTestId(`pin_key_${digit}`)).last().click();
}

/** Screenshots of the device in light and in dark, once transitions have settled; light again after. */
export async function shootLightAndDark(page, name, settle = 400) {
  await page.waitForTimeout(settle);
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await shootDevice(page, `${name}-${appearance}`);
  }
  await setAppearance(page, "light");
}

/** Presses on the slide control's thumb, moves it right by `fraction` of its bar, runs `held`, lets go. */
export async function slideThumb(page, fraction, held = async () => {}) {
  const thumb = visible(page, byTestId("slide_to_unlock_thumb")).last();
  const bar = await thumb.evaluate((node) => node.closest("[data-hvk-geometry]").getBoundingClientRect().width);
  const box = await thumb.boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  try {
    for (let i = 1; i <= 20; i++) await page.mouse.move(x + (bar * fraction * i) / 20, y + (i % 2));
    await held();
  } finally {
    await page.mouse.up();
  }
}
