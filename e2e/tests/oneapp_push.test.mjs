// The offline demo's strong authentication end to end: the app's own SDK is enrolled on the device's
// simulated service; the device panel makes a payment session and sends its push message, the app
// asks for the SDK PIN and the payment is approved with the slide control; a second payment is
// rejected with Cancel; a web login is confirmed from its push; after the SDK is locked again, three
// wrong SDK PINs lock it for good and the hard-lock page shows. The service's pending list tells
// what was answered.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, slideThumb, typePin, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const onPage = (selector) => visible(page, selector);
const el = (id) => onPage(byTestId(id)).first();
const sessions = () => page.locator("#sa-sessions li");
const sdkPin = "246813";




/** A new session of `kind` ("Payment session" or "Login session") for the demo user, pushed to the app. */
async function pushNewSession(kind) {
  const before = await sessions().count();
  await page.locator("#sa-accounts li").first().getByRole("button", { name: kind }).click();
  await eventually(() => sessions().count(), before + 1, "the new session");
  await sessions().last().getByRole("button", { name: "Send push" }).click();
  await eventually(() => page.textContent("#sa-push-state"), (t) => /^Push sent for session .+\.$/.test(t), "the push");
  // In the foreground the app handles a message without a link at once: no banner.
  return before + 1;
}

async function closedAndBack() {
  await eventually(() => onPage(byTestId("notification_view")).count(), 0, "the confirmation closed", 10000);
  await el("one_app_demo_gallery").waitFor();
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/one-app"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1300, height: 1100 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.uncheck("#follow-visibility");
  await page.selectOption("#notification-permission", "authorized");
  await eventually(() => page.inputValue("#notification-permission"), "authorized", "the panel's permission");
  await untilVisible(page, byTestId("one_app_demo_gallery"), "the element one_app_demo_gallery");
  await eventually(() => el("one_app_demo_status").innerText(), "Not enrolled", "a fresh SDK");
  await el("one_app_demo_enrol").click();
  await eventually(() => el("one_app_demo_status").innerText(), "Enrolled as demo-user, SDK locked", "the enrolment", 20000);
  await eventually(() => page.locator("#sa-accounts li").count(), 1, "the account at the service");
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("a pushed payment asks for the SDK PIN and is approved with the slide control", async () => {
  const pending = await pushNewSession("Payment session");
  await untilVisible(page, byTestId("sdk_pin_entry_view"), "the element sdk_pin_entry_view");
  await shootLightAndDark(page, "oneapp-push-sdk-pin");
  await typePin(page, sdkPin);
  await untilVisible(page, byTestId("signing_confirmation"), "the element signing_confirmation");
  assert.match(await el("signing_time_remaining").innerText(), /\d/);
  assert.deepEqual(await onPage(byTestId("signing_info_value")).allInnerTexts(), [
    "CHF\u00A0250.00",
    "Demo AG, Bahnhofstrasse 1, 8001 Z\u00FCrich",
  ]);
  await shootLightAndDark(page, "oneapp-push-payment");
  await slideThumb(page, 1.2);
  await untilVisible(page, byTestId("signing_success_view"), "the element signing_success_view");
  await eventually(() => sessions().count(), pending - 1, "the approval reached the service");
  await shootLightAndDark(page, "oneapp-push-payment-approved");
  await onPage(`${byTestId("signing_success_view")} button`).last().click();
  await closedAndBack();
});

test("a second pushed payment is rejected with Cancel, without a new PIN inside the unlock window", async () => {
  const pending = await pushNewSession("Payment session");
  await untilVisible(page, byTestId("signing_confirmation"), "the element signing_confirmation");
  assert.equal(await onPage(byTestId("sdk_pin_entry_view")).count(), 0);
  await el("signing_cancel_button").click();
  await untilVisible(page, byTestId("signing_status_view"), "the element signing_status_view");
  await eventually(() => sessions().count(), pending - 1, "the rejection reached the service");
  await shootLightAndDark(page, "oneapp-push-payment-rejected");
  await onPage(`${byTestId("signing_status_view")} button`).last().click();
  await closedAndBack();
});

test("a pushed web login is confirmed", async () => {
  const pending = await pushNewSession("Login session");
  await untilVisible(page, byTestId("web_login_confirmation"), "the element web_login_confirmation");
  await shootLightAndDark(page, "oneapp-push-web-login");
  await el("web_login_confirm_button").click();
  await untilVisible(page, byTestId("signing_success_view"), "the element signing_success_view");
  await eventually(() => sessions().count(), pending - 1, "the confirmation reached the service");
  await onPage(`${byTestId("signing_success_view")} button`).last().click();
  await closedAndBack();
});

test("a web login's QR code held in front of the camera opens its confirmation from the scan screen", async () => {
  const before = await sessions().count();
  await page.locator("#sa-accounts li").first().getByRole("button", { name: "Login session" }).click();
  await eventually(() => sessions().count(), before + 1, "the new session");
  await sessions().last().getByRole("button", { name: "Show QR" }).click();
  await eventually(() => page.textContent("#sa-qr-text"), (t) => t.startsWith("demo-user:"), "the session's QR text");
  await page.click("#sa-qr-camera");
  // The signing scan expects the camera allowed already (the activation asks for it).
  await page.selectOption("#camera-permission", "authorized");
  await page.fill("#open-url", "//authentication/trx-web-login");
  await page.click("#open-url-send");
  await untilVisible(page, byTestId("web_login_confirmation"), "the element web_login_confirmation");
  await shootLightAndDark(page, "oneapp-push-qr-web-login");
  await el("web_login_confirm_button").click();
  await untilVisible(page, byTestId("signing_success_view"), "the element signing_success_view");
  await eventually(() => sessions().count(), before, "the confirmation reached the service");
  await onPage(`${byTestId("signing_success_view")} button`).last().click();
  await eventually(() => onPage(byTestId("web_login_view")).count(), 0, "the confirmation closed", 10000);
});

test("the biometrics setting switches biometric unlock on after the SDK PIN and the device's check", async () => {
  await el("one_app_demo_biometrics").click();
  await untilVisible(page, byTestId("biometry_settings_overview"), "the element biometry_settings_overview");
  const toggle = page.locator(byTestId("biometry_settings_switch")).last();
  assert.equal(await toggle.isChecked(), false);
  await shootLightAndDark(page, "oneapp-push-biometrics-off");
  await toggle.click();
  await untilVisible(page, byTestId("biometry_settings_pin_entry"), "the element biometry_settings_pin_entry");
  await shootLightAndDark(page, "oneapp-push-biometrics-pin");
  await typePin(page, sdkPin);
  const prompt = page.locator(".system-alert--biometric >> visible=true").first();
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  await prompt.locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("biometry_settings_overview"), "the element biometry_settings_overview");
  await eventually(() => toggle.isChecked(), true, "biometric unlock on");
  await shootLightAndDark(page, "oneapp-push-biometrics-on");
  await onPage("#display button:has-text('Back'), #display [aria-label='Back']").first().click();
  await el("one_app_demo_status").waitFor();
});

test("three wrong SDK PINs lock the SDK for good and show the hard-lock page", async () => {
  await el("one_app_demo_lock").click();
  await eventually(() => el("one_app_demo_status").innerText(), "Enrolled as demo-user, SDK locked", "locked again");
  await pushNewSession("Payment session");
  // Biometric unlock is on now: the device asks first; cancelled, the SDK PIN is asked for.
  const prompt = page.locator(".system-alert--biometric >> visible=true").first();
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  await prompt.locator('button:has-text("Cancel")').click();
  await untilVisible(page, byTestId("sdk_pin_entry_view"), "the element sdk_pin_entry_view");
  for (let attempt = 1; attempt <= 2; attempt++) {
    await typePin(page, "111111");
    const alert = page.locator(".system-alert, [role=alertdialog]").first();
    await alert.waitFor({ timeout: HANG_GUARD_MS });
    if (attempt === 2) await shootLightAndDark(page, "oneapp-push-wrong-pin");
    await alert.getByRole("button").first().click();
    await alert.waitFor({ state: "detached" });
  }
  await typePin(page, "111111");
  await untilVisible(page, byTestId("hard_lock_view"), "the element hard_lock_view");
  assert.equal(await el("hard_lock_view").locator("button").count(), 1, "reactivating is the way on");
  await shootLightAndDark(page, "oneapp-push-hard-lock");
});
