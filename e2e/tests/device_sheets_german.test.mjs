// The device's own sheets on a German device, opened from the gallery pages in a browser whose
// language is English: the share sheet and the file picker speak German, also on a second page
// that connects while the picker still waits. Light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, settled, shootLightAndDark } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

/** The words of a sheet: its title and its buttons, in order. */
const wordsOf = (sheet) =>
  sheet.evaluate((node) => [node.querySelector("h2").textContent, ...[...node.querySelectorAll(".sheet-action")].map((b) => b.textContent)]);

async function openRoute(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
}

before(async () => {
  hvk = await startHvk(undefined, ["--language", "de", "--region", "CH", "--open", "//gallery/documents"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.locator(byTestId("gallery_share_text")).waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
  assert.deepEqual(pageErrors, []);
});

test("the share sheet says Teilen, Kopieren and Abbrechen", async () => {
  await page.locator(byTestId("gallery_share_text")).click();
  const sheet = page.locator(".system-sheet.share-sheet");
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  assert.deepEqual(await wordsOf(sheet), ["Teilen", "Kopieren", "Abbrechen"]);
  assert.equal(await sheet.getAttribute("lang"), "de");
  await shootLightAndDark(page, "device-sheets-german-share");
  await sheet.locator(".sheet-cancel").click();
  await sheet.waitFor({ state: "detached", timeout: HANG_GUARD_MS });
});

test("the file picker speaks German, and so does a second page that connects while it waits", async () => {
  await openRoute("//gallery/mail-controls");
  const field = page.locator("#display textarea.grows");
  await field.waitFor({ timeout: HANG_GUARD_MS });
  await field.click();
  await page.locator(byTestId("keyboard_accessory_Icons/Docs/Document/Outlined-30")).click();
  const sheet = page.locator('.system-sheet[data-pick-source="files"]');
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  assert.deepEqual(await wordsOf(sheet), ["Dateien auswählen", "Dateien auswählen …", "Abbrechen"]);
  await shootLightAndDark(page, "device-sheets-german-picker");

  // The device shows a waiting picker again to every page that says hello.
  const second = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  try {
    second.on("pageerror", (error) => pageErrors.push(String(error)));
    await second.goto(hvk.url);
    const again = second.locator('.system-sheet[data-pick-source="files"]');
    await again.waitFor({ timeout: HANG_GUARD_MS });
    assert.deepEqual(await wordsOf(again), ["Dateien auswählen", "Dateien auswählen …", "Abbrechen"]);
    await again.locator(".sheet-cancel").click();
    await again.waitFor({ state: "detached", timeout: HANG_GUARD_MS });
  } finally {
    await second.close();
  }
  await settled(page);
});
