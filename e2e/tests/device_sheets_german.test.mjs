// The device's own sheets on a German device, in a browser whose language is English: the share
// sheet and the file picker of the gallery pages speak German, also on a second page that
// connects while the picker still waits, and so does the two-app program's web sign-in sheet and
// the store's rating prompt (while the panel's log of it stays English). Light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { startOidcProvider } from "../lib/oidc_provider.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";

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

test("the store's rating prompt says Gefällt dir, Nicht jetzt, Senden and names its stars in German", async () => {
  const demo = await startLoggedInDemo(["--language", "de", "--region", "CH"], { HVK_DEBUG: "1" });
  try {
    const rating = demo.page;
    const ratingLines = (outcome) => demo.stderr().split("\n").filter((line) => line.includes(`in-app rating: ${outcome}`)).length;
    // The login's reward and the home screen's first review (too few points) come before the route.
    await eventually(() => ratingLines("reward done"), (n) => n >= 1, "the login's reward");
    await eventually(() => ratingLines("review not due"), (n) => n >= 1, "the home screen's first review");
    await rating.fill("#open-url", "//in-app-rating/reward?points=9");
    await rating.click("#open-url-send");
    // The route is an action: the screen it presents has nothing to show and offers Abbrechen.
    await visible(rating, byTestId("general_error_view")).last().waitFor({ timeout: HANG_GUARD_MS });
    await visible(rating, "#display .button").filter({ hasText: appText("generic_cancel", "de") }).last().click({ timeout: HANG_GUARD_MS });

    const prompt = rating.locator("#system-layer .store-review");
    await prompt.waitFor({ timeout: HANG_GUARD_MS });
    const words = () => prompt.evaluate((node) => ({
      title: node.querySelector("h2").textContent,
      message: node.querySelector(".system-alert-message").textContent,
      rating: node.querySelector(".store-review-stars").getAttribute("aria-label"),
      stars: [...node.querySelectorAll(".store-review-star")].map((star) => star.getAttribute("aria-label")),
      buttons: [...node.querySelectorAll(".system-alert-buttons button:not([hidden])")].map((button) => button.textContent),
    }));
    const asked = {
      title: "Gefällt dir HVK?",
      message: "Tippe auf einen Stern, um die App im Store zu bewerten.",
      rating: "Bewertung",
      stars: ["1 Stern", "2 Sterne", "3 Sterne", "4 Sterne", "5 Sterne"],
      buttons: ["Nicht jetzt"],
    };
    assert.deepEqual(await words(), asked);
    assert.equal(await prompt.getAttribute("lang"), "de");
    await settled(rating);
    await shootLightAndDark(rating, "device-sheets-german-store-review");

    await prompt.getByRole("radio", { name: "4 Sterne" }).click();
    assert.deepEqual(await words(), { ...asked, buttons: ["Nicht jetzt", "Senden"] });
    await shootLightAndDark(rating, "device-sheets-german-store-review-four-stars");
    await prompt.locator(".store-review-submit").click();
    await eventually(() => prompt.count(), 0, "the prompt closed", 10000);
    const entry = rating.locator("#store-review-log .store-review-entry").first();
    assert.equal(await entry.getAttribute("data-outcome"), "4");
    assert.match(await entry.textContent(), /Request 1.*rated 4 stars/);
  } finally {
    await demo.end();
  }
});
