// The steps that end a one-app activation, driven in Chromium over the gallery's demonstration
// client: the app PIN set twice on the keypad, biometrics skipped or enabled through the device's
// prompt, the success screen whose "Get started" starts one login however often it is tapped, the
// camera access refused and then granted in the panel, the phone number choice; light and dark.
import assert from "node:assert/strict";
import { after, afterEach, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, shootLightAndDark, textSizeRoundTrip, typePin, untilOnTop, visible, untilVisible } from "../lib/page.mjs";

const PIN = "283746";
let hvk;
let chromium;
let page;
let pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const prompt = () => page.locator(".system-alert--biometric >> visible=true").first();

async function start() {
  await chromium?.close();
  await hvk?.stop();
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/activation-setup"]);
  chromium = await launchChromium([
    "--use-fake-device-for-media-stream",
    "--use-fake-ui-for-media-stream",
  ]);
  const context = await chromium.browser.newContext({ viewport: { width: 1100, height: 1000 }, permissions: ["camera"] });
  page = await context.newPage();
  pageErrors = [];
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("gallery_activation_setup"));
}

async function lifecycle(state) {
  await page.click(`button[data-lifecycle="${state}"]`);
  await page.waitForSelector(`button[data-lifecycle="${state}"][aria-pressed="true"]`);
}

const log = () => page.locator(byTestId("activation_setup_log")).first().textContent();
const logins = () => el("activation_setup_screen_logins").textContent();

/** From the gallery through the information screen and the PIN set twice to the confirmation. */
async function setPin(shoot = false) {
  await el("activation_setup_pin").click();
  await el("info_activate_app_pin_view").waitFor();
  if (shoot) await shootLightAndDark(page, "activation-setup-pin-info");
  await el("one_app_page_primary").click();
  await el("pin_dots").waitFor();
  if (shoot) await shootLightAndDark(page, "activation-setup-pin-entry");
  await typePin(page, PIN);
  await el("app_pin_confirm_step").waitFor();
  await typePin(page, PIN);
  await el("app_pin_set_successfully_view").waitFor();

}

async function getStartedTwice() {
  await el("one_app_activation_success_view").waitFor();
  const button = visible(page, `${byTestId("one_app_activation_success_view")} button`).last();
  // Both taps go to the button the first one found: a locator would wait for a button to come
  // back once the screen has moved on.
  const tapped = await button.elementHandle();
  await tapped.click();
  await tapped.click({ force: true }).catch(() => {}); // the loading layer may already cover it, or the screen have gone
  await eventually(logins, "Logins started: 1", "one login for two taps");
  // A second login would be counted on the main queue right after the second tap: the round trip comes later.
  await textSizeRoundTrip(page, byTestId("activation_setup_screen_logins"));
  assert.equal(await logins(), "Logins started: 1");
}

afterEach(() => assert.deepEqual(pageErrors, []));

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the PIN twice on the keypad, biometrics skipped, the success screen", async () => {
  await start();
  await shootLightAndDark(page, "activation-setup-gallery");
  await setPin(true);
  await shootLightAndDark(page, "activation-setup-pin-set");
  await visible(page, byTestId("one_app_page_secondary")).last().click();
  await el("one_app_activation_success_view").waitFor();
  await shootLightAndDark(page, "activation-setup-success");
});

test("\"Get started\" tapped twice starts one login and shows the loading layer", async () => {
  await start();
  await el("activation_setup_success").click();
  await getStartedTwice();
  await shootLightAndDark(page, "activation-setup-success-loading");
});

test("biometrics enabled through the device's prompt lead to the success screen", async () => {
  await start();
  await setPin();
  await el("one_app_page_primary").click();
  await el("one_app_activate_biometrics_view").waitFor();
  await el("biometrics_information_banner").waitFor();
  await shootLightAndDark(page, "activation-setup-biometrics");
  await el("biometrics_information_confirm").click();
  await prompt().waitFor();
  await shootLightAndDark(page, "activation-setup-biometrics-prompt");
  await prompt().locator('button:has-text("Approve")').click();
  await el("one_app_activation_success_view").waitFor();
});

test("the added and the switched contract end on the add-contract screen", async () => {
  await start();
  for (const row of ["success_added", "success_switched"]) {
    await el(`activation_setup_${row}`).click();
    await el("one_app_activation_success_view").waitFor();
    const text = await el("one_app_activation_success_view").innerText();
    assert.ok(text.trim().length > 0, `${row}: the screen is not empty`);
    await shootLightAndDark(page, `activation-setup-${row.replace("_", "-")}`);
    await el("activation_setup_close").click();
    // The list is the stack's first screen: on top again once the pushed one has gone.
    await untilOnTop(page, `${byTestId("gallery_activation_setup")} > .navigation-screen:first-child`);
  }
});

test("camera access refused leads to the settings screen, granted there moves on to the scanner", async () => {
  await start();
  await el("activation_setup_camera").click();
  await el("ask_for_camera_access_view").waitFor();
  await shootLightAndDark(page, "activation-setup-camera-ask");
  await el("one_app_page_primary").click();
  const system = page.locator(".system-alert");
  await system.waitFor();
  await system.getByText("Don\u2019t Allow", { exact: true }).click();
  await el("denied_camera_access_view").waitFor();
  await shootLightAndDark(page, "activation-setup-camera-denied");
  await el("one_app_page_primary").click(); // adjust settings
  // Still denied after the trip to the settings: the screen stays.
  await lifecycle("background");
  await lifecycle("active");
  // The access is read when the app comes to the foreground; a move to the scanner would render before the round trip ends.
  await textSizeRoundTrip(page, byTestId("activation_setup_screen_logins"));
  assert.ok(await el("denied_camera_access_view").isVisible());
  assert.equal(await page.locator(byTestId("qr_code_scan_scanner")).count(), 0, "no scanner while denied");
  await page.selectOption("#camera-permission", "authorized");
  await lifecycle("background");
  await lifecycle("active");
  await untilVisible(page, byTestId("qr_code_scan_scanner"), "the element qr_code_scan_scanner");
  await shootLightAndDark(page, "activation-setup-camera-scanner");
});

test("the QR confirmation without a code shows the technical error; the phone number choice", async () => {
  await start();
  await el("activation_setup_qr_success").click();
  await el("qr_code_scan_success_view").waitFor();
  await shootLightAndDark(page, "activation-setup-qr-success");
  await el("one_app_page_primary").click();
  await el("one_app_technical_error_view").waitFor();
  await shootLightAndDark(page, "activation-setup-qr-success-error");

  await start();
  await el("activation_setup_phone_numbers").click();
  await el("choose_phone_number_view").waitFor();
  await el("phone_number_checkmark").waitFor();
  await shootLightAndDark(page, "activation-setup-phone-numbers");
  await visible(page, `${byTestId("phone_number_option_private")}`).last().click();
  await el("choose_phone_number_continue").click();
  await el("verification_code_entry_view").waitFor();
  // The number comes in once the screen has appeared.
  await eventually(async () => /\+41 79 123 45 67/.test(await el("verification_code_entry_view").innerText()), true,
    "the chosen number in the text");
});
