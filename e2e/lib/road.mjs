// The offline demo's road to a logged-in app: a fresh data folder, activation by the device
// panel's code and SMS code, the app PIN set twice, biometrics skipped, "Get started". Later
// starts on the same folder log in with the app PIN.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "./hvk.mjs";
import { byTestId, eventually, settled, shootLightAndDark, slideThumb, visible } from "./page.mjs";

export const demoAppPin = "258014";

const visibleIn = (page, selector) => page.locator(`${selector} >> visible=true`);
const el = (page, id) => visibleIn(page, byTestId(id)).last();
// A button of a screen that is closing takes no taps: never the one to press.
const button = (page, label) =>
  visibleIn(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();

async function typeCode(page, code) {
  const input = page
    .locator(`${byTestId("secure_code_entry_input")}:is(input, textarea), ${byTestId("secure_code_entry_input")} input`)
    .last();
  await input.focus();
  await page.keyboard.type(code, { delay: 15 });
}

/** Taps `digits` on the PIN keypad shown last. */
export async function typePin(page, digits) {
  for (const digit of digits) await el(page, `pin_key_${digit}`).click();
}

/** Waits until the login flow has left and the logged-in root with its tab bar shows. */
export async function waitForLoggedIn(page) {
  await eventually(() => visibleIn(page, "#display .tab-view").count(), 1, "the logged-in root", 30000);
}

/** The device's biometric prompt shown now. */
export const biometricPrompt = (page) => page.locator(".system-alert--biometric >> visible=true").first();

/** From the first start of a fresh data folder to the logged-in app; `biometrics` enables them on
 * the way, approved on the device's prompt, instead of skipping them. */
export async function activateAndLogIn(page, user = "Anna Demo", { biometrics = false } = {}) {
  await button(page, "Later").click({ timeout: 20000 });
  await el(page, "one_app_not_activated_screen").waitFor();
  await activateFromNotActivated(page, user, { biometrics });
}

/**
 * The road from the not-activated screen to the logged-in app. `afterRepeatedPin` runs as soon as
 * the PIN's last digit is tapped the second time (a test that ends the app there starts its clock).
 */
export async function activateFromNotActivated(page, user, { biometrics = false, afterRepeatedPin = () => {} } = {}) {
  await el(page, "not_activated_primary").click();
  await button(page, "No, I have no QR code").click();
  await button(page, "With an activation code").click();
  await button(page, "Enter activation code").click();
  await el(page, "secure_code_entry_cells").waitFor();
  const before = (await page.textContent("#db-code")) ?? "";
  await page.fill("#db-username", user);
  await page.click("#db-new-code");
  const code = await eventually(
    () => page.textContent("#db-code"),
    (t) => t !== before && /^\d{4} \d{4} \d{4} \d{4}$/.test(t),
    "the panel's code",
  );
  await typeCode(page, code.replace(/ /g, ""));
  await el(page, "sms_code_resend_timer").waitFor({ timeout: 15000 });
  const sms = await eventually(() => page.textContent("#db-sms"), (t) => /\d{6}/.test(t), "the SMS code", 10000);
  await typeCode(page, sms.match(/\d{6}/)[0]);
  await el(page, "verification_code_success_view").waitFor({ timeout: 15000 });
  await button(page, "Continue").click();
  await button(page, "Set app PIN").click();
  await typePin(page, demoAppPin);
  await visibleIn(page, "#display").getByText("Repeat your app PIN").last().waitFor();
  await typePin(page, demoAppPin);
  afterRepeatedPin();
  await el(page, "app_pin_set_successfully_view").waitFor({ timeout: 20000 });
  if (biometrics) {
    await button(page, "Continue").click();
    await el(page, "biometrics_information_confirm").click();
    await biometricPrompt(page).locator('button:has-text("Approve")').click();
  } else {
    await button(page, "Skip").click();
  }
  await el(page, "one_app_activation_success_view").waitFor({ timeout: 20000 });
  await button(page, "Get started").click();
  await waitForLoggedIn(page);
}

/** A later start on an activated data folder: the app PIN entry, then the logged-in app. */
export async function logInWithPin(page) {
  await el(page, "app_pin_entry_view").waitFor({ timeout: 20000 });
  await typePin(page, demoAppPin);
  await waitForLoggedIn(page);
}

/**
 * The logout from the global menu, up to the logged-out screen. The menu is let settle first: its
 * entries that other features embed arrive after it opens and move the logout row, and a click
 * during that move can land on another row.
 */
export async function logOutFromMenu(page) {
  // The screen before (a login's, whose bar opens the contact menu) may still be leaving: its bar
  // button would take the click.
  await settled(page);
  await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
  await el(page, "global_menu_logout").waitFor({ timeout: 20000 });
  await settled(page);
  await el(page, "global_menu_logout").click();
  await el(page, "logged_out_view").waitFor({ timeout: 20000 });
}

/**
 * The offline demo on a data folder of its own, logged in after a fresh activation: `page` on the
 * device, and `end()`, which closes both, removes the folder and checks that the device ended
 * cleanly and that the page threw nothing. A start that fails ends what it began.
 */
export async function startLoggedInDemo(args = ["--language", "en"], env = {}) {
  const folder = keptDataFolder();
  const pageErrors = [];
  // `stderr()`: what hvk has written there so far (its debug lines with HVK_DEBUG in `env`).
  const demo = { page: null, stderr: () => hvk?.stderr() ?? "" };
  let hvk;
  let chromium;
  demo.end = async () => {
    await chromium?.close();
    const ended = await hvk?.stop();
    rmSync(folder, { recursive: true, force: true });
    if (ended) assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly");
    assert.deepEqual(pageErrors, []);
  };
  try {
    hvk = await startHvk(hvkBinary(), args, folder, env);
    chromium = await launchChromium();
    demo.page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
    demo.page.on("pageerror", (error) => pageErrors.push(String(error)));
    await demo.page.goto(hvk.url);
    await demo.page.uncheck("#follow-visibility");
    await activateAndLogIn(demo.page);
  } catch (error) {
    await demo.end().catch(() => {});
    throw error;
  }
  return demo;
}

/**
 * Signs what the app handed to the one-app signing screen: the app PIN where the locked
 * authenticator asks for it, then the slide. Screenshots as `<shots>-signing-pin` and
 * `<shots>-signing`.
 */
export async function signWithPinAndSlide(page, shots) {
  const count = (id) => visible(page, byTestId(id)).count();
  const asksForPin = () => count("pin_key_1");
  const signingFailed = () => count("general_signing_error_view");
  await eventually(
    async () => (await asksForPin()) + (await count("slide_to_unlock_thumb")) + (await signingFailed()),
    (n) => n > 0, "the signing screen shows", 20000);
  if (await asksForPin()) {
    await settled(page);
    await shootLightAndDark(page, `${shots}-signing-pin`);
    await typePin(page, demoAppPin);
  }
  await eventually(async () => (await count("slide_to_unlock_thumb")) + (await signingFailed()), (n) => n > 0,
    "the signing screen answers the PIN", 20000);
  assert.equal(await signingFailed(), 0, "the signing screen offers the signature, not its error page");
  await settled(page);
  await shootLightAndDark(page, `${shots}-signing`);
  await slideThumb(page, 1.2);
  await settled(page);
  if (await asksForPin()) await typePin(page, demoAppPin);
}
