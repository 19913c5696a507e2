// The device's own sheets on a German device, in a browser whose language is English: the share
// sheet and the file picker of the gallery pages speak German, also on a second page that
// connects while the picker still waits, and so does the two-app program's web sign-in sheet.
// Light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { startOidcProvider } from "../lib/oidc_provider.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { appText } from "../lib/road.mjs";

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

test("the web sign-in sheet says Abbrechen", async () => {
  const provider = await startOidcProvider();
  const own = await startHvk(variantBinary("zezizod-two-app"), ["--language", "de", "--region", "CH"], null, { HVK_OIDC_ISSUER: provider.issuer });
  const signIn = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  try {
    signIn.on("pageerror", (error) => pageErrors.push(String(error)));
    await signIn.goto(own.url);
    const el = (id) => visible(signIn, byTestId(id)).last();
    await visible(signIn, "#display button").filter({ hasText: appText("generic_later", "de") }).last().click({ timeout: HANG_GUARD_MS });
    await el("not_activated_primary").click({ timeout: HANG_GUARD_MS });
    await el("second_factor_activate").click({ timeout: HANG_GUARD_MS });
    const sheet = signIn.locator('[data-testid="webauth_sheet"]');
    await sheet.waitFor({ timeout: HANG_GUARD_MS });
    await signIn.frameLocator('[data-testid="webauth_page"]').locator('input[name="login"]').waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(await signIn.locator('[data-testid="webauth_cancel"]').textContent(), "Abbrechen");
    assert.equal(await sheet.getAttribute("aria-label"), "Anmelden");
    await shootLightAndDark(signIn, "device-sheets-german-web-sign-in");
    await signIn.locator('[data-testid="webauth_cancel"]').click();
    await eventually(() => sheet.count(), 0, "the sheet closed", 10000);
  } finally {
    await signIn.close();
    await own.stop();
    await provider.stop();
  }
});
