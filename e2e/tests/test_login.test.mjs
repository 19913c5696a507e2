// The test-login program (hvk-test-login, built beside hvk): the test login screen with the test
// account, its further options, the login against the demonstration test back-end, the running
// session's duration ticking, a change of address abroad signed with the mock signing screen and
// then announced by the back-end, and the logout that tells the last login. Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { fillAddressInBerlin } from "../lib/address.mjs";
import { launchChromium, startHvk, variantBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, settled, shootLightAndDark, shownViews, typeField, untilVisible } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";

let hvk;
let chromium;
let page;

const { el, count, input, text } = shownViews(() => page);

async function open(route) {
  await page.fill("#open-url", route);
  await page.click("#open-url-send");
  await settled(page);
}

/** The seconds of "Current Session: 1 min, 5 sec" (0 before the first tick). */
function sessionSeconds(shown) {
  let seconds = 0;
  for (const [, amount, unit] of shown.matchAll(/(\d+) (hr|min|sec)/g))
    seconds += Number(amount) * { hr: 3600, min: 60, sec: 1 }[unit];
  return seconds;
}

before(async () => {
  hvk = await startHvk(variantBinary("test-login"), ["--language", "en"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("push_notification_opt_in"));
  await page.locator(byTestId("push_notification_opt_in")).getByText("Later", { exact: true }).click();
  await untilVisible(page, byTestId("test_login_view"), "the element test_login_view");
  await settled(page);
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk-test-login ends cleanly");
});

test("the test login offers the test account, logs in and shows the session ticking", async () => {
  assert.equal(await input("test_login_username").inputValue(), "UJC459", "the test account is offered");
  assert.equal(await input("test_login_tenant").inputValue(), "");
  assert.match(await text("test_login_status"), /please log in/i);
  assert.equal(await count("test_login_token_type"), 0, "the further options start closed");
  await shootLightAndDark(page, "test-login");

  await el("test_login_further_options").click();
  await untilVisible(page, byTestId("test_login_token_type"), "the element test_login_token_type");
  const chosen = (id) => el(id).evaluate((select) => select.selectedOptions[0]?.textContent);
  assert.equal(await chosen("test_login_token_type"), "OPTICAL_CHALLENGE");
  assert.equal(await chosen("test_login_sign_action"), "Please select");
  assert.equal(await chosen("test_login_verification_type"), "Please select");
  await shootLightAndDark(page, "test-login-further-options");
  await el("test_login_further_options").click();
  await eventually(() => count("test_login_token_type"), 0, "the options closed");

  await typeField(page, "test_login_tenant", "42");
  await el("test_login_login").click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  assert.equal(await count("test_login_view"), 0, "the login is dismissed once the session is live");

  // The screen again while the session runs: since when, and for how long.
  await open("//authentication/login");
  await untilVisible(page, byTestId("test_login_session_duration"), "the element test_login_session_duration");
  assert.match(await text("test_login_status"), /logged in since/i);
  assert.equal(await count("test_login_logout"), 1);
  assert.equal(await count("test_login_tenant"), 0, "no tenant while logged in");
  assert.equal(await input("test_login_username").isDisabled(), true, "the user name is fixed while logged in");
  await eventually(async () => sessionSeconds(await text("test_login_session_duration")), (s) => s >= 1,
    "the duration appears", 10000);
  const first = sessionSeconds(await text("test_login_session_duration"));
  await eventually(async () => sessionSeconds(await text("test_login_session_duration")), (s) => s >= first + 2,
    "the duration counts up every second", 10000);
  await shootLightAndDark(page, "test-login-session");
});

test("a change of address abroad is signed with the mock signing screen and then announced", async () => {
  await open("//mdm/personalDetails");
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count("mdm_personal_details_current_address"), 1, "the current address is shown", 20000);
  await eventually(() => count("mdm_personal_details_change_address"), 1, "the contract allows changes", 20000);
  // The form takes the contact details the screen holds at the tap (their fingerprint stands in
  // for an address without one): they are there before it is opened.
  await eventually(() => count("mdm_personal_details_digital_EMAIL_PRIVATE"), 1, "the contact details are shown", 20000);
  await fillAddressInBerlin(page, "7");
  await el("mdm_change_address_submit").click();

  await untilVisible(page, byTestId("test_signing_confirm"), "the element test_signing_confirm");
  assert.equal(await count("test_signing_error"), 0, "the signing started");
  await shootLightAndDark(page, "test-login-mock-signing");
  await el("test_signing_confirm").click();
  await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
  assert.ok((await text("mdm_change_address_summary")).includes("10115 Berlin"), "the summary shows the change");
  await el("mdm_change_address_summary_ok").click();
  await eventually(() => count("mdm_change_address_form"), 0, "the flow closed", 10000);
  await eventually(async () => plainText(await el("mdm_personal_details_future_address_0").textContent()),
    (t) => t.includes("Unter den Linden 7") && t.includes("10115 Berlin"), "the signed change is announced", 15000);
  await shootLightAndDark(page, "test-login-change-announced");
});

test("the logout from the menu's route ends the session and the screen tells the last login", async () => {
  await open("//authentication/logout?startAction=true");
  await eventually(async () => (await count("test_login_status")) > 0
    && /last login/i.test(await text("test_login_status")), true, "the login screen tells the last login", 30000);
  assert.equal(await el("test_login_tenant").isVisible(), true, "the tenant can be typed again");
  // The logged-in screens leave after the login screen has come: on a busy machine the session's
  // screen was still on its way out when the login screen already told the last login.
  await eventually(() => count("test_login_session_duration"), 0, "no screen shows a session", 20000);
  await eventually(() => count("home_screen"), 0, "the logged-in screens are gone", 20000);
  await shootLightAndDark(page, "test-login-logged-out");
});
