// The migration of an earlier activation, the CrontoSign activation and the terms step in
// Chromium, over the gallery's fakes: the earlier app's PIN, wrong (the attempts-left alert, back
// to the entry) and right (the check mark, then the PIN confirmation); the CrontoSign web login
// that fails, whose error screen leads back to the welcome screen; the terms step whose agreement
// the back-end refuses; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, shootLightAndDark, typePin, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const button = (scope, label) => visible(page, `${byTestId(scope)} button`).filter({ hasText: label }).last();
const alert = () => visible(page, "#display [role=alertdialog]").first();

/** The screens hide the back button and push further steps: each test starts its own device. */
async function open(entry) {
  await page?.close();
  if (hvk) {
    const previous = hvk;
    hvk = undefined;
    assert.deepEqual(await previous.stop(), { code: 0, signal: null }, `hvk did not end cleanly: ${previous.stderr()}`);
  }
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/migration"]);
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("migration_gallery").waitFor();
  await el(`migration_gallery_entry_${entry}`).click();
}

before(async () => {
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("the migration offer leads to the earlier app's PIN", async () => {
  await open("entry");
  await el("migration_entry_view").waitFor();
  assert.match(await el("migration_entry_view").textContent(), /New device\?/);
  await shootLightAndDark(page, "migration-entry");
  await button("migration_entry_view", "Use this device").click();
  await el("migration_app_pin_view").waitFor();
  assert.match(await el("migration_app_pin_view").textContent(), /Enter app PIN/);
  await shootLightAndDark(page, "migration-pin-entry");
});

test("a wrong earlier-app PIN shows the attempts left and returns to the entry; the right one succeeds", async () => {
  await open("pin");
  await el("migration_app_pin_view").waitFor();
  await typePin(page, "123456");
  await alert().waitFor();
  assert.match(await alert().textContent(), /Wrong app PIN/);
  assert.match(await alert().textContent(), /3 attempts left/);
  await shootLightAndDark(page, "migration-pin-wrong");
  await alert().locator("button").filter({ hasText: "OK" }).click();
  await eventually(() => visible(page, "#display [role=alertdialog]").count(), 0, "the alert closes");
  assert.match(await el("migration_app_pin_view").textContent(), /Enter app PIN/, "back on the entry");

  await typePin(page, "123457");
  await alert().waitFor();
  assert.match(await alert().textContent(), /2 attempts left/, "the second wrong PIN counts down");
  await alert().locator("button").filter({ hasText: "OK" }).click();

  await typePin(page, "135790");
  await el("checkmark_success_view").waitFor();
  await shootLightAndDark(page, "migration-pin-success");
  await untilVisible(page, byTestId("app_pin_set_successfully_view"), "the element app_pin_set_successfully_view");
  await shootLightAndDark(page, "migration-pin-confirmed");
});

test("the CrontoSign unsupported login method screen", async () => {
  await open("cronto_unsupported");
  await button("cronto_sign_intro_view", "Activate CrontoSign").click();
  await el("cronto_sign_unsupported_view").waitFor();
  assert.match(await el("cronto_sign_unsupported_view").textContent(), /Change not possible/);
  assert.ok(await button("cronto_sign_unsupported_view", "Contact us").isVisible());
  await shootLightAndDark(page, "cronto-sign-unsupported");
});

test("the terms step tells a refused agreement and stays usable", async () => {
  await open("terms");
  await el("one_app_terms_view").waitFor();
  await shootLightAndDark(page, "migration-terms");
  await button("one_app_terms_view", "Accept").click();
  await alert().waitFor();
  assert.match(await alert().textContent(), /Something went wrong/);
  await shootLightAndDark(page, "migration-terms-refused");
  await alert().locator("button").filter({ hasText: "OK" }).click();
  await eventually(() => visible(page, "#display [role=alertdialog]").count(), 0, "the alert closes");
  assert.ok(await button("one_app_terms_view", "Accept").isEnabled(), "the screen stays usable");
});

test("the CrontoSign web login fails: the error screen leads back to the welcome screen", async () => {
  await open("cronto_error");
  await el("cronto_sign_intro_view").waitFor();
  assert.match(await el("cronto_sign_intro_view").textContent(), /Log in with the app only/);
  await shootLightAndDark(page, "cronto-sign-intro");
  await button("cronto_sign_intro_view", "Activate CrontoSign").click();
  const screen = el("cronto_sign_activation_view");
  await eventually(async () => /Something went wrong/.test(await screen.textContent()), true, "the error screen");
  await shootLightAndDark(page, "cronto-sign-error");
  await button("cronto_sign_activation_view", "Back").click();
  await el("one_app_not_activated_screen").waitFor();
  await shootLightAndDark(page, "cronto-sign-left");
});
