// The Tolvo two-app program in Chromium against its demonstration servers on loopback: the OAuth
// login in the device's sign-in sheet at a real authorization server (tools/tolvo-oauth-provider.mjs,
// the npm package "oidc-provider"), whose signed access token carries the second-factor app's push
// confirmation; the activation that has the demonstration back-end issue the device's two
// certificates over mutual TLS; the first login with the client certificate after biometrics;
// logout; after a restart on the same data folder the login with the app PIN and its certificate. A
// login without the push confirmation ends on the screen that asks to activate push confirmation.
// Every screen in light and dark.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";

const appPin = "258014";
let folder;
let hvk;
let chromium;
let page;
const pageErrors = [];
// Requests of the page and its frames to any host off this machine.
const offMachine = [];

const el = (id) => visible(page, byTestId(id)).last();
const button = (label) => visible(page, "#display button").filter({ hasText: label }).last();
const sheet = () => page.locator('[data-testid="webauth_sheet"]');
const loginPage = () => page.frameLocator('[data-testid="webauth_page"]');
const biometricPrompt = () => page.locator(".system-alert--biometric >> visible=true").first();

async function launch() {
  // A test that failed half-way leaves its device running: ended here (it has failed already), or
  // the file would wait for that hvk after its last test until the run's guard ends it.
  if (hvk) await stop().catch(() => {});
  hvk = await startHvk(variantBinary("tolvo-two-app"), ["--language", "en"], folder);
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  page.on("request", (request) => {
    const { protocol, hostname } = new URL(request.url());
    if (/^https?:$/.test(protocol) && !["127.0.0.1", "localhost", "[::1]"].includes(hostname)) offMachine.push(request.url());
  });
  await page.goto(hvk.url);
}

async function stop() {
  await page?.close();
  const ended = await hvk?.stop();
  hvk = null;
  assert.deepEqual(ended, { code: 0, signal: null }, "the program did not end cleanly on SIGTERM");
}

async function typePin(digits) {
  for (const digit of digits) await el(`pin_key_${digit}`).click();
}



/** From the start screen through the provider's pages as `user`, up to the callback. */
async function signInAtTheProvider(user, shoot = false) {
  await el("not_activated_primary").click({ timeout: HANG_GUARD_MS });
  await el("second_factor_activate").click({ timeout: HANG_GUARD_MS });
  await sheet().waitFor({ timeout: HANG_GUARD_MS });
  // Every sign-in asks for the user: the app asks for a session that keeps no cookies.
  await loginPage().locator('input[name="login"]').fill(user);
  assert.doesNotMatch(await loginPage().locator("body").innerText(), /DEBUG/, "the sign-in page shows no debug block");
  await loginPage().locator('input[name="password"]').fill("demo-password");
  if (shoot) await shootLightAndDark(page, "tolvo-provider-sign-in");
  await loginPage().locator('button[type="submit"]').click();
  await loginPage().locator('button[type="submit"]:has-text("Continue")').waitFor({ timeout: HANG_GUARD_MS });
  await loginPage().locator('button[type="submit"]').click();
  await eventually(() => sheet().count(), 0, "the sheet closed at the callback", 20000);
}

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), "hvk-tolvo-"));
  chromium = await launchChromium();
  await launch();
  await button("Later").click({ timeout: HANG_GUARD_MS });
});

after(async () => {
  if (hvk) await stop();
  await chromium?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(pageErrors, []);
  assert.deepEqual(offMachine, [], "nothing is loaded from a host off this machine");
});

test("a sign-in without the second-factor app's push confirmation asks to activate push confirmation", async () => {
  await untilVisible(page, byTestId("not_activated_view"), "the element not_activated_view");
  await shootLightAndDark(page, "tolvo-not-activated");
  await signInAtTheProvider("nopush-ben");
  // The token is signed, but its "amr" lacks the push confirmation: the app asks to activate push.
  await untilVisible(page, byTestId("second_factor_push_error"), "the element second_factor_push_error");
  await shootLightAndDark(page, "tolvo-push-not-confirmed");
  await button("OK").click();
  await untilVisible(page, byTestId("not_activated_view"), "the element not_activated_view");
});

test("the activation signs in, has both certificates issued over mutual TLS and sets the app PIN", async () => {
  await signInAtTheProvider("anna", true);
  await untilVisible(page, byTestId("biometrics_information_confirm"), "the element biometrics_information_confirm");
  await shootLightAndDark(page, "tolvo-biometrics");
  await el("biometrics_information_confirm").click();
  await biometricPrompt().waitFor({ timeout: HANG_GUARD_MS });
  await biometricPrompt().locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("pin_key_1"), "the element pin_key_1");
  await shootLightAndDark(page, "tolvo-app-pin");
  await typePin(appPin);
  await visible(page, "#display").getByText("Repeat your app PIN").last().waitFor({ timeout: HANG_GUARD_MS });
  await typePin(appPin);
  // Shown only once the back-end issued both certificates and they are stored as identities.
  await untilVisible(page, byTestId("activation_success_button"), "the element activation_success_button");
  await shootLightAndDark(page, "tolvo-activated");
});

test("the first login presents the client certificate after biometrics, and logs out", async () => {
  await el("activation_success_button").click();
  // The client certificate's key is usable only after biometrics.
  await biometricPrompt().waitFor({ timeout: HANG_GUARD_MS });
  await biometricPrompt().locator('button:has-text("Approve")').click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await shootLightAndDark(page, "tolvo-logged-in");
  await visible(page, `${byTestId("navigation_bar_items_group")} .button`).last().click();
  await untilVisible(page, byTestId("global_menu_logout"), "the element global_menu_logout");
  await settled(page);
  await el("global_menu_logout").click();
  await untilVisible(page, byTestId("logged_out_view"), "the element logged_out_view");
  await shootLightAndDark(page, "tolvo-logged-out");
});

test("after a restart the app PIN logs in with the app-PIN certificate", async () => {
  await stop();
  await launch();
  // The biometric login is offered first: cancelled, the app PIN is asked.
  await biometricPrompt().waitFor({ timeout: HANG_GUARD_MS });
  await biometricPrompt().locator('button:has-text("Cancel")').click();
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  await shootLightAndDark(page, "tolvo-login-pin");
  await typePin(appPin);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});
