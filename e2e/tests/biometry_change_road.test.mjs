// A new user's road through a change of the device's enrolled biometrics, in Chromium against the
// offline demo: activated with Face ID, the panel's "Change enrolment", and after a restart of hvk
// the notice that the biometrics changed. Its PIN entry offers the forgotten-PIN help and takes
// the app PIN; the device asks once more for Face ID (in words that fit a face) and the app opens.
// A further restart logs in with Face ID again.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, test } from "node:test";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, shootDevice, typePin, untilOnTop, visible, untilVisible } from "../lib/page.mjs";
import { activateAndLogIn, biometricPrompt, demoAppPin, waitForLoggedIn } from "../lib/road.mjs";

const folder = keptDataFolder();
const pageErrors = [];
let hvk;
let chromium;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const prompt = () => biometricPrompt(page);

async function launch() {
  // A test that failed half-way leaves its device running: ended here (it has failed already), or
  // the file would wait for that hvk after its last test until the run's guard ends it.
  if (hvk) await stop().catch(() => {});
  hvk = await startHvk(hvkBinary(), ["--language", "en"], folder);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
}

async function stop() {
  await chromium?.close();
  chromium = null;
  const ended = await hvk?.stop();
  hvk = null;
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
}

after(async () => {
  if (hvk) await stop();
  rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(pageErrors, []);
});

test("after a change of the enrolled Face ID the app PIN logs in, also after restarts", async () => {
  await launch();
  await activateAndLogIn(page, "Anna Demo", { biometrics: true });
  await stop();

  // The next start asks for Face ID; the enrolment changes under the prompt, which is cancelled.
  await launch();
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  await page.click("#biometry-change-enrolment");
  await prompt().locator('button:has-text("Cancel")').click();
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  await stop();

  await launch();
  await untilVisible(page, byTestId("biometry_changed_view"), "the element biometry_changed_view");
  assert.match(await el("biometry_changed_view").innerText(), /Face ID has changed/);
  await button("Log in with app PIN").click();
  await untilOnTop(page, byTestId("app_pin_entry_view"));

  // The way out: the forgotten-PIN screen offers only the reactivation while Face ID changed.
  await button("Forgot app PIN?").click();
  await untilOnTop(page, byTestId("pin_forgotten_view"));
  const forgotten = await el("pin_forgotten_view").innerText();
  assert.match(forgotten, /Reactivate app/);
  assert.doesNotMatch(forgotten, /Log in with Face ID/);
  await shootDevice(page, "biometry-changed-pin-forgotten-light");
  // The reactivation asks first, in the variant's own words rather than the text's key; Cancel
  // keeps the screen.
  await button("Reactivate app").click();
  await visible(page, "#display >> text=/current activation will be removed/").first().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await page.locator("#display >> text=/reactivation_dialog_description/").count(), 0);
  await shootDevice(page, "biometry-changed-reactivation-dialog-light");
  await button(/^\s*Cancel\s*$/).click();
  await untilOnTop(page, byTestId("pin_forgotten_view"));
  await el("pin_forgotten_back_button").click();
  await untilOnTop(page, byTestId("app_pin_entry_view"));

  await typePin(page, demoAppPin);
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  const asked = await prompt().innerText();
  assert.match(asked, /Face ID/);
  assert.doesNotMatch(asked, /fingerprint/i, "a Face ID prompt names no fingerprint");
  await shootDevice(page, "biometry-changed-reactivation-prompt-light");
  await prompt().locator('button:has-text("Approve")').click();
  await waitForLoggedIn(page);
  await stop();

  // Face ID is in use again: no notice, its prompt logs in.
  await launch();
  await prompt().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await visible(page, byTestId("biometry_changed_view")).count(), 0);
  await prompt().locator('button:has-text("Approve")').click();
  await waitForLoggedIn(page);
  await stop();
});
