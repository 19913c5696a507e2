// The two-app program's activation and login in Chromium against a real OpenID provider on
// loopback (the npm package "oidc-provider", tools/oidc-provider.mjs): the activation opens the
// provider's login page in the device's web-authentication sheet, the user signs in there and
// consents, the sheet returns to the app's loopback callback, the app activates with the access
// token, sets up biometrics and sets a new app PIN, and is logged in; then it logs out. A
// cancelled sheet ends on the activation's error screen, whose Back leads to the start screen; the
// program started without a provider starts its own demonstration provider, which serves a whole sign-in. Every screen in light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { startOidcProvider } from "../lib/oidc_provider.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { logOutFromMenu } from "../lib/road.mjs";

let provider;
let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const button = (label) => visible(page, "#display button").filter({ hasText: label }).last();
const sheet = () => page.locator('[data-testid="webauth_sheet"]');
const loginPage = () => page.frameLocator('[data-testid="webauth_page"]');

before(async () => {
  provider = await startOidcProvider();
  hvk = await startHvk(variantBinary("zezizod-two-app"), ["--language", "en"], null, { HVK_OIDC_ISSUER: provider.issuer });
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await button("Later").click({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  await provider?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "the program did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

/** From the start screen to the provider's sign-in page in the sheet. */
async function openTheLoginSheet(shoot = false) {
  await el("not_activated_primary").click({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("second_factor_activate"), "the element second_factor_activate");
  if (shoot) await shootLightAndDark(page, "zezizod-second-factor");
  await el("second_factor_activate").click();
  await sheet().waitFor({ timeout: HANG_GUARD_MS });
  await loginPage().locator('input[name="login"]').waitFor({ timeout: HANG_GUARD_MS });
  const host = (await page.locator(".webauth-host").textContent()).trim();
  assert.equal(host, new URL(provider.issuer).host, "the sheet names the provider's host");
}

test("a closed sign-in sheet ends on the activation error, and Back leads to the start screen", async () => {
  await untilVisible(page, byTestId("not_activated_view"), "the element not_activated_view");
  await shootLightAndDark(page, "zezizod-not-activated");
  await openTheLoginSheet(true);
  await page.locator('[data-testid="webauth_cancel"]').click();
  await eventually(() => sheet().count(), 0, "the sheet closed", 10000);
  // The cancelled login ends on the activation's error screen, whose Back leads to the start.
  await untilVisible(page, byTestId("activation_error_view"), "the element activation_error_view");
  await shootLightAndDark(page, "zezizod-login-cancelled");
  await button("Back").click();
  await untilVisible(page, byTestId("not_activated_view"), "the element not_activated_view");
});

test("the activation signs in at the provider, sets up biometrics, sets the new app PIN and logs in; then it logs out", async () => {
  await openTheLoginSheet();
  await loginPage().locator('input[name="login"]').fill("anna");
  await loginPage().locator('input[name="password"]').fill("demo-password");
  await shootLightAndDark(page, "zezizod-provider-sign-in");
  await loginPage().locator('button[type="submit"]').click();
  // The provider's consent page for this client.
  await loginPage().locator('button[type="submit"]:has-text("Continue")').waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "zezizod-provider-consent");
  await loginPage().locator('button[type="submit"]').click();

  // The callback came back: the sheet is gone and the activation goes on with biometrics.
  await eventually(() => sheet().count(), 0, "the sheet closed at the callback", 20000);
  await untilVisible(page, byTestId("biometrics_information_confirm"), "the element biometrics_information_confirm");
  await shootLightAndDark(page, "zezizod-biometrics");
  await el("biometrics_information_confirm").click();
  const prompt = page.locator(".system-alert--biometric >> visible=true").first();
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  await prompt.locator('button:has-text("Approve")').click();

  // The demonstration IAM knows no app PIN of this user yet: the new one is set twice.
  await untilVisible(page, byTestId("activation_app_pin_view"), "the element activation_app_pin_view");
  await untilVisible(page, byTestId("pin_key_1"), "the element pin_key_1");
  await shootLightAndDark(page, "zezizod-new-app-pin");
  for (const digit of "258014") await el(`pin_key_${digit}`).click();
  await visible(page, "#display").getByText("Repeat").last().waitFor({ timeout: HANG_GUARD_MS });
  for (const digit of "258014") await el(`pin_key_${digit}`).click();
  await untilVisible(page, byTestId("activation_success_button"), "the element activation_success_button");
  await shootLightAndDark(page, "zezizod-activated");
  await el("activation_success_button").click();

  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await untilVisible(page, byTestId("home_greeting"), "the element home_greeting");
  await shootLightAndDark(page, "zezizod-logged-in");

  // The menu settles first: other features' entries arrive after it opens and move the row.
  await logOutFromMenu(page);
  await shootLightAndDark(page, "zezizod-logged-out");
});

test("the two-app program started without a provider starts its own demonstration provider", async () => {
  const own = await startHvk(variantBinary("zezizod-two-app"), ["--language", "en"]);
  const ownPage = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  ownPage.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await ownPage.goto(own.url);
    await visible(ownPage, "#display button").filter({ hasText: "Later" }).last().click({ timeout: HANG_GUARD_MS });
    await visible(ownPage, byTestId("not_activated_primary")).last().click({ timeout: HANG_GUARD_MS });
    await visible(ownPage, byTestId("second_factor_activate")).last().click({ timeout: HANG_GUARD_MS });
    const frame = ownPage.frameLocator('[data-testid="webauth_page"]');
    await frame.locator('input[name="login"]').waitFor({ timeout: HANG_GUARD_MS });
    assert.match((await ownPage.locator(".webauth-host").textContent()).trim(), /^127\.0\.0\.1:\d+$/);
    // A sign-in makes the provider print its notices: it must live on to answer the code exchange.
    await frame.locator('input[name="login"]').fill("anna");
    await frame.locator('input[name="password"]').fill("demo-password");
    await frame.locator('button[type="submit"]').click();
    await frame.locator('button[type="submit"]:has-text("Continue")').waitFor({ timeout: HANG_GUARD_MS });
    await frame.locator('button[type="submit"]').click();
    await eventually(() => ownPage.locator('[data-testid="webauth_sheet"]').count(), 0, "the sheet closed at the callback", 20000);
    await visible(ownPage, byTestId("biometrics_information_confirm")).last().waitFor({ timeout: HANG_GUARD_MS });
  } finally {
    await ownPage.close();
    const ended = await own.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "the program and its provider did not end cleanly");
  }
});
