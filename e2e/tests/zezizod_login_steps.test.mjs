// The two-app program's login steps in Chromium against the demonstration IAM of the offline
// demo (the in-process back-end on loopback) and a real OpenID provider on loopback: the
// activation signs in at the provider, sets a new app PIN and registers a device token for
// biometrics; a restart on the same data folder logs in with the app PIN, where the IAM offers an
// optional app update (put off with "Not now") and then asks for the terms, which are accepted; the
// next restart logs in with biometrics, the IAM checking the ES256 device token against the key
// the device registered, and after its logout a login with the PIN opens a new session. Each
// login ends with a logout. Every screen in light and dark.
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { after, before, test } from "node:test";
import { keptDataFolder, launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { startOidcProvider } from "../lib/oidc_provider.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible } from "../lib/page.mjs";
import { logOutFromMenu } from "../lib/road.mjs";

const appPin = "258014";
let provider;
let chromium;
let dataDir;
const pageErrors = [];

before(async () => {
  provider = await startOidcProvider();
  chromium = await launchChromium();
  dataDir = keptDataFolder();
});

after(async () => {
  await chromium?.close();
  await provider?.stop();
  if (dataDir) rmSync(dataDir, { recursive: true, force: true });
  assert.deepEqual(pageErrors, []);
});

/** One run of the program on the kept data folder, with a page of its own. */
async function withProgram(body) {
  const hvk = await startHvk(variantBinary("zezizod-two-app"), ["--language", "en"], dataDir, {
    HVK_OIDC_ISSUER: provider.issuer,
  });
  const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await page.goto(hvk.url);
    await body(page, hvk);
  } finally {
    await page.close();
    const ended = await hvk.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "the program did not end cleanly on SIGTERM");
  }
}

const el = (page, id) => visible(page, byTestId(id)).last();
const button = (page, label) => visible(page, "#display button").filter({ hasText: label }).last();
const typePin = async (page, digits) => {
  for (const digit of digits) await el(page, `pin_key_${digit}`).click();
};
const answerBiometrics = async (page, answer) => {
  const prompt = page.locator(".system-alert--biometric >> visible=true").first();
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  await prompt.locator(`button:has-text("${answer}")`).click();
};
const approveBiometrics = (page) => answerBiometrics(page, "Approve");

async function logOut(page, shot) {
  await el(page, "home_greeting").waitFor({ timeout: HANG_GUARD_MS });
  // The menu settles first: other features' entries arrive after it opens and move the row.
  await logOutFromMenu(page);
  if (shot) await shootLightAndDark(page, shot);
}

test("the activation sets a new app PIN and registers the device token for biometrics", async () => {
  await withProgram(async (page) => {
    await button(page, "Later").click({ timeout: HANG_GUARD_MS });
    await el(page, "not_activated_primary").click({ timeout: HANG_GUARD_MS });
    await el(page, "second_factor_activate").click({ timeout: HANG_GUARD_MS });
    const frame = page.frameLocator('[data-testid="webauth_page"]');
    await frame.locator('input[name="login"]').fill("anna");
    await frame.locator('input[name="password"]').fill("demo-password");
    await frame.locator('button[type="submit"]').click();
    await frame.locator('button[type="submit"]:has-text("Continue")').click({ timeout: HANG_GUARD_MS });

    await el(page, "biometrics_information_confirm").click({ timeout: HANG_GUARD_MS });
    await approveBiometrics(page);
    // The IAM knows no app PIN of this user yet: the new one is set twice.
    await el(page, "activation_app_pin_view").waitFor({ timeout: HANG_GUARD_MS });
    await el(page, "pin_key_1").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-new-app-pin");
    await typePin(page, appPin);
    await visible(page, "#display").getByText("Repeat").last().waitFor({ timeout: HANG_GUARD_MS });
    await typePin(page, appPin);
    await el(page, "activation_success_button").click({ timeout: HANG_GUARD_MS });
    await el(page, "home_screen").waitFor({ timeout: HANG_GUARD_MS });
    await logOut(page, null);
  });
});

test("a restart logs in with the app PIN: the optional update is put off, the terms are accepted", async () => {
  await withProgram(async (page) => {
    // The login asks for biometrics first; cancelled, the app PIN entry stays.
    await answerBiometrics(page, "Cancel");
    await el(page, "app_pin_entry_view").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-pin-entry");
    // A wrong PIN first. The IAM asks for the app-version data before the factor: it knows a
    // newer version, and the optional update is offered (once a day) and put off.
    await typePin(page, "135790");
    await button(page, "Not now").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-optional-update");
    await button(page, "Not now").click();
    // The login resumes with the PIN, which the IAM refuses; the entry asks again.
    await visible(page, "#display").getByText("Wrong app PIN").last().waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-wrong-pin");
    await visible(page, '.alert-layer button:has-text("OK")').last().click();
    await eventually(() => page.locator(".alert-layer >> visible=true").count(), 0, "the alert closed", 10000);
    await typePin(page, appPin);
    // Then the terms, until they are accepted.
    await el(page, "authentication_terms_view").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-terms");
    await button(page, "Accept").click();
    await el(page, "home_screen").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-logged-in-with-pin");
    await logOut(page, "zezizod-steps-logged-out");
  });
});

test("the next restart logs in with biometrics: the device token signs the IAM's challenge", async () => {
  await withProgram(async (page) => {
    await page.locator(".system-alert--biometric >> visible=true").first().waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-biometric-prompt");
    await approveBiometrics(page);
    // Neither the update (shown today) nor the terms (accepted) come again.
    await el(page, "home_screen").waitFor({ timeout: HANG_GUARD_MS });
    await shootLightAndDark(page, "zezizod-steps-logged-in-with-biometrics");
    await logOut(page, null);
    // The logout ended the IAM's session: logging in again opens a new one, here with the PIN.
    await button(page, "Log in again").click();
    await answerBiometrics(page, "Cancel");
    await el(page, "app_pin_entry_view").waitFor({ timeout: HANG_GUARD_MS });
    await typePin(page, appPin);
    await el(page, "home_screen").waitFor({ timeout: HANG_GUARD_MS });
    await logOut(page, null);
  });
});
