// The app's main road in offline mode, from a fresh data folder, against the demonstration back-end
// that hvk starts: activation by code (a wrong code typed first, then the device panel's code and
// the SMS code the panel shows, both pasted as the panel writes them), the app PIN set twice,
// biometrics skipped, the success screen and the first login; then hvk restarted on the same data
// folder, a login with the app PIN, and wrong PINs down to the SDK's lock and its reactivation. A restart in the middle of an activation leaves nothing behind
// and says that the activation could not be completed.
// A second device activates by the QR code the camera sees, enables biometrics and after a restart
// logs in with them. Every screen on the road is shot.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, test } from "node:test";
import { hvkBinary, keptDataFolder, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootDevice, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { untilStep, untilCodeEntryFocused } from "../lib/road.mjs";

const appPin = "258014";
const folders = [];
let roadFolder;
const pageErrors = [];
let hvk;
let chromium;
let page;

const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).last();
// A button of a screen that is closing takes no taps: never the one to press.
const button = (label) => visible("#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const alert = () => visible("#display [role=alertdialog]").last();
const biometricPrompt = () => page.locator(".system-alert--biometric >> visible=true").first();
const codeInput = () =>
  page.locator(`${byTestId("secure_code_entry_input")}:is(input, textarea), ${byTestId("secure_code_entry_input")} input`).last();

async function launch(folder) {
  // A test that failed half-way leaves its device running: ended here (it has failed already), or
  // the file would wait for that hvk after its last test until the run's guard ends it.
  if (hvk) await stop().catch(() => {});
  hvk = await startHvk(hvkBinary(), ["--language", "en"], folder);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(hvk.url).origin });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
}

async function stop() {
  await chromium?.close();
  chromium = null;
  const ended = await hvk?.stop();
  hvk = null;
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
}

function freshFolder() {
  const folder = keptDataFolder();
  folders.push(folder);
  return folder;
}

after(async () => {
  if (hvk) await stop();
  for (const folder of folders) rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(pageErrors, []);
});

/** The first start: the push question, answered with "Later", then the not-activated screen. */
async function pastThePushQuestion() {
  await button("Later").click({ timeout: HANG_GUARD_MS });
  await el("one_app_not_activated_screen").waitFor();
}

async function typeCode(code) {
  await codeInput().focus();
  await page.keyboard.type(code, { delay: 15 });
}

/** Pastes `text` into the code field, as a user who copied the code from the panel would. */
async function pasteCode(text) {
  await codeInput().focus();
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

async function typePin(digits) {
  for (const digit of digits) await el(`pin_key_${digit}`).click();
}

/** A fresh activation code from the device panel, as the panel shows it (groups of four). */
async function panelCode(user) {
  await untilCodeEntryFocused(page);
  const before = (await page.textContent("#db-code")) ?? "";
  await page.fill("#db-username", user);
  await page.click("#db-new-code");
  return eventually(() => page.textContent("#db-code"), (t) => t !== before && /^\d{4} \d{4} \d{4} \d{4}$/.test(t), "the panel's code");
}

/** The SMS code the panel shows once the back-end "sent" it. */
async function panelSms() {
  const shown = await eventually(() => page.textContent("#db-sms"), (t) => /\d{6}/.test(t), "the SMS code in the panel", 10000);
  return shown.match(/\d{6}/)[0];
}

/** From the not-activated screen to the SMS step, by a fresh code of the panel. */
async function toTheSmsStep(user) {
  await el("not_activated_primary").click();
  await button("No, I have no QR code").click();
  await button("With an activation code").click();
  await button("Enter activation code").click();
  await el("secure_code_entry_cells").waitFor();
  const code = await panelCode(user);
  await typeCode(code.replace(/ /g, ""));
  await untilStep(page, "sms_code_resend_timer", "the SMS step after the activation code");
}

/** From the SMS step: the SMS code (typed, or pasted as the panel shows it), the PIN twice; ends
 * on the PIN's confirmation. */
async function smsAndPin(shoot, { paste = false } = {}) {
  await untilStep(page, "sms_code_resend_timer", "the SMS step after the activation code");
  await shoot?.("oneapp-road-sms-code");
  const sms = await panelSms();
  await (paste ? pasteCode(sms) : typeCode(sms));
  await untilStep(page, "verification_code_success_view", "the check after the SMS code");
  await shoot?.("oneapp-road-sms-verified");
  await button("Continue").click();
  await el("info_activate_app_pin_view").waitFor();
  await shoot?.("oneapp-road-pin-info");
  await button("Set app PIN").click();
  await el("pin_key_1").waitFor();
  await shoot?.("oneapp-road-pin-first");
  await typePin(appPin);
  await visible("#display").getByText("Repeat your app PIN").last().waitFor();
  await shoot?.("oneapp-road-pin-repeat");
  await typePin(appPin);
  await untilVisible(page, byTestId("app_pin_set_successfully_view"), "the element app_pin_set_successfully_view");
  await shoot?.("oneapp-road-pin-set");
}

/** "Get started" on the success screen: the first login runs and the login flow leaves the screen. */
async function getStarted() {
  await button("Get started").click();
  await loggedIn();
}

/** The login flow is gone: the app's logged-in root with its tabs is on screen. */
async function loggedIn() {
  await eventually(() => visible("#display .tab-view").count(), 1, "the logged-in root", 30000);
  assert.equal(await visible(byTestId("one_app_activation_success_view")).count(), 0);
  assert.equal(await visible(byTestId("app_pin_entry_view")).count(), 0);
  assert.match(hvk.stderr(), /Successfully logged in\./);
}

const shoot = (name) => shootLightAndDark(page, name);

test("a new user activates with the panel's code and SMS code pasted, sets the PIN twice, skips biometrics and is logged in", async () => {
  const folder = freshFolder();
  roadFolder = folder;
  await launch(folder);
  await page.locator("#demobackend-group").waitFor();
  await pastThePushQuestion();
  await shoot("oneapp-road-not-activated");

  await el("not_activated_primary").click();
  await el("qr_code_questionnaire_view").waitFor();
  await shoot("oneapp-road-questionnaire");
  await button("No, I have no QR code").click();
  await el("activation_option_view").waitFor();
  await shoot("oneapp-road-options");
  await button("With an activation code").click();
  await el("activation_code_view").waitFor();
  await shoot("oneapp-road-activation-code");
  await button("Enter activation code").click();
  await el("secure_code_entry_cells").waitFor();
  await shoot("oneapp-road-code-entry");

  // A code the back-end does not know: the alert, and the field is empty again.
  await typeCode("1111222233334444");
  await alert().waitFor({ timeout: HANG_GUARD_MS });
  await shootDevice(page, "oneapp-road-code-unknown-light");
  await alert().locator("button").first().click();
  await eventually(() => visible("#display [role=alertdialog]").count(), 0, "the alert closes");
  await eventually(() => visible(byTestId("code_cell_filled")).count(), 0, "the emptied field");

  // The code pasted as the panel (and the letter) writes it, in groups of four; the SMS code pasted too.
  const code = await panelCode("Anna Demo");
  await pasteCode(code);
  await smsAndPin(shoot, { paste: true });

  await button("Skip").click();
  await untilVisible(page, byTestId("one_app_activation_success_view"), "the element one_app_activation_success_view");
  await shoot("oneapp-road-activated");
  await getStarted();
  await shootDevice(page, "oneapp-road-logged-in-light");
  await eventually(() => page.locator("#db-devices li").count(), 1, "the activated device in the panel");
  await stop();
});

test("after a restart on the same data folder the app PIN logs in", async () => {
  assert.ok(roadFolder, "the activation ran first");
  await launch(roadFolder);
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  assert.equal(await visible(byTestId("one_app_not_activated_screen")).count(), 0, "still activated");
  await shoot("oneapp-login-pin");
  await typePin(appPin);
  await loggedIn();
  await stop();
});

test("wrong app PINs count down with their alerts; the third locks the SDK and the hard lock offers the reactivation", async () => {
  await launch(roadFolder);
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  // The demo service locks the SDK at its third wrong PIN; without biometrics that is the hard lock.
  for (const [i, title] of [/Wrong app PIN.*2 attempts left/s, /Wrong app PIN.*Last attempt/s].entries()) {
    await typePin("135792");
    await alert().waitFor({ timeout: HANG_GUARD_MS });
    assert.match(await alert().textContent(), title, `alert ${i + 1}`);
    await shootDevice(page, `oneapp-login-wrong-pin-${i + 1}-light`);
    await alert().locator("button").first().click();
    await eventually(() => visible("#display [role=alertdialog]").count(), 0, "the alert closes");
  }
  await typePin("135792");
  await untilVisible(page, byTestId("hard_lock_view"), "the element hard_lock_view");
  await shoot("oneapp-login-hard-lock");
  await button("Reactivate app").click();
  await untilVisible(page, byTestId("one_app_not_activated_screen"), "the element one_app_not_activated_screen");
  await shootDevice(page, "oneapp-login-reactivation-light");
  await stop();
});

test("a restart in the middle of an activation leaves nothing behind: a new code activates the app", async () => {
  const folder = freshFolder();
  await launch(folder);
  await pastThePushQuestion();
  await toTheSmsStep("Carla Demo");
  await stop();

  await launch(folder);
  await untilVisible(page, byTestId("one_app_not_activated_screen"), "the element one_app_not_activated_screen");
  // The start undid the activation and says so.
  await alert().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await alert().textContent(), /Activation failed.*could not be completed/s);
  await alert().locator("button").first().click();
  await eventually(() => visible("#display [role=alertdialog]").count(), 0, "the alert closes");
  assert.equal(await page.locator("#db-devices li").count(), 0, "no device activated");
  await toTheSmsStep("Carla Demo");
  await smsAndPin();
  await button("Skip").click();
  await untilVisible(page, byTestId("one_app_activation_success_view"), "the element one_app_activation_success_view");
  await getStarted();
  await eventually(() => page.locator("#db-devices li").count(), 1, "one activated device");
  await stop();
});

test("a problem switched on in the panel answers the activation: its error screen shows, once", async () => {
  const folder = freshFolder();
  await launch(folder);
  await pastThePushQuestion();
  await el("not_activated_primary").click();
  await button("No, I have no QR code").click();
  await button("With an activation code").click();
  await el("activation_code_view").waitFor();
  const code = (await panelCode("Dora Demo")).replace(/ /g, "");
  // Switched on before the next taps, which reach the device after it on the same connection.
  const maintenance = page.locator('#db-problems li[data-problem="serviceMaintenance"] input');
  await maintenance.check();
  await button("Enter activation code").click();
  await el("secure_code_entry_cells").waitFor();
  await typeCode(code);
  await untilVisible(page, byTestId("one_app_maintenance_view"), "the element one_app_maintenance_view");
  await shoot("oneapp-road-maintenance");
  await eventually(() => maintenance.isChecked(), false, "the switch after its one answer");
  await stop();
});

test("a QR code held in front of the camera activates a second device with biometrics, which then log in", async () => {
  const folder = freshFolder();
  await launch(folder);
  await pastThePushQuestion();
  await el("not_activated_primary").click();
  await el("qr_code_questionnaire_view").waitFor();

  await panelCode("Ben Demo");
  await page.click("#db-show-qr");
  await page.click("#db-qr-camera");
  await eventually(() => page.textContent("#db-qr-state"), "The camera sees this QR code.", "the camera's picture");

  await button("Yes, I have a QR code").click();
  await el("ask_for_camera_access_view").waitFor();
  await shoot("oneapp-qr-camera-question");
  await button("Continue").click();
  const allow = page.getByRole("button", { name: "Allow", exact: true }).last();
  await allow.waitFor();
  await shootDevice(page, "oneapp-qr-camera-prompt-light");
  await allow.click();
  await smsAndPin();

  await button("Continue").click();
  await el("biometrics_information_confirm").waitFor();
  await shoot("oneapp-qr-biometrics");
  await el("biometrics_information_confirm").click();
  await biometricPrompt().waitFor();
  await shootDevice(page, "oneapp-qr-biometrics-prompt-light");
  await biometricPrompt().locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("one_app_activation_success_view"), "the element one_app_activation_success_view");
  await getStarted();
  await stop();

  await launch(folder);
  await biometricPrompt().waitFor({ timeout: HANG_GUARD_MS });
  await shootDevice(page, "oneapp-login-biometrics-prompt-light");
  await biometricPrompt().locator('button:has-text("Approve")').click();
  await loggedIn();
  await stop();
});
