// The TWINT app asks the bank for consent from the device panel's TWINT app: a request during a
// session ends it and waits for a fresh login, then the consent; granted, the code reaches the
// TWINT app; refused, its refusal. An invalid request ends on the error screen, whose answer goes
// only to the TWINT app's own address; a TWINT app that is not installed gets no code, and the app
// says so instead of claiming success.
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { byTestId, eventually, screenshots, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { demoAppPin, startLoggedInDemo, typePin, waitForLoggedIn } from "../lib/road.mjs";

let demo;
let page;

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});
after(async () => {
  await demo?.end();
});

const el = (id) => visible(page, byTestId(id)).last();
const button = (label) => visible(page, "#display button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const answers = () => page.locator('#twint-answers [data-testid="twint-answer"]');
const opened = () => page.locator('#apps-outbox [data-testid="app-opened"]');

/** Sends the TWINT app's request from the panel; `leaveOut` names a parameter to leave out. */
async function sendRequest({ state = "", scope = "registration", redirect = "twint-issuer1://bank-answer", leaveOut = "" } = {}) {
  await page.selectOption("#twint-scope", scope);
  await page.fill("#twint-state", state);
  await page.fill("#twint-redirect", redirect);
  await page.selectOption("#twint-leave-out", leaveOut);
  await page.click("#twint-send");
  await eventually(() => page.textContent("#twint-last-request"), (t) => t.startsWith("hvkdemo://twint?"), "the request sent");
}

/** The running session ends: the app asks for the app PIN again, and the user logs in afresh. */
async function freshLogin() {
  await untilVisible(page, byTestId("app_pin_entry_view"), "the element app_pin_entry_view");
  await eventually(() => visible(page, "#display .tab-view").count(), 0, "the session ended", 20000);
  await typePin(page, demoAppPin);
}

/** The newest answer the TWINT app received, once there are `count`. */
async function newestAnswer(count) {
  await eventually(() => answers().count(), count, "the TWINT app's answers", 20000);
  return (await answers().first().textContent()) ?? "";
}

test("a request during a session ends it, and after a fresh login the consent hands the code to TWINT", async () => {
  await sendRequest({ state: "pay & go=1 #Zürich" });
  await freshLogin();
  await untilVisible(page, byTestId("twint_consent_view"), "the element twint_consent_view");
  assert.equal(await el("twint_consent_title").textContent(), "Register with TWINT");
  await shootLightAndDark(page, "twint-consent");
  await button("Register").click();
  await untilVisible(page, byTestId("twint_success_title"), "the element twint_success_title");
  const answer = await newestAnswer(1);
  assert.match(answer, /Authorization code: [0-9a-f]{32}/);
  assert.match(answer, /State: pay & go=1 #Zürich \(matches a request\)/);
  await shootLightAndDark(page, "twint-success");
  await page.locator("#apps-group").screenshot({ path: path.join(screenshots, "twint-partner-code.png") });
  await button("Continue").click();
  await el("twint_consent_view").waitFor({ state: "detached" });
  await waitForLoggedIn(page);
});

test("a refused consent answers TWINT with access_denied", async () => {
  await sendRequest({ scope: "pin-reset", state: "s-2" });
  await freshLogin();
  await untilVisible(page, byTestId("twint_consent_view"), "the element twint_consent_view");
  assert.equal(await el("twint_consent_title").textContent(), "Reset TWINT PIN");
  await button("Decline").click();
  const answer = await newestAnswer(2);
  assert.match(answer, /Error: access_denied: user declined consent/);
  assert.match(answer, /State: s-2 \(matches a request\)/);
  await el("twint_consent_view").waitFor({ state: "detached" });
  await waitForLoggedIn(page);
});

test("an invalid request ends on the error screen, whose answer goes only to TWINT's own address", async () => {
  await sendRequest({ state: "s-3", leaveOut: "code_challenge" });
  await untilVisible(page, byTestId("twint_error_view"), "the element twint_error_view");
  await shootLightAndDark(page, "twint-invalid-request");
  assert.equal(await answers().count(), 2, "nothing is sent before the screen is left");
  await button("Back").click();
  const answer = await newestAnswer(3);
  assert.match(answer, /Error: invalid_request: missing or malformed parameter/);
  assert.match(answer, /State: s-3/);
  // The answer leaves before the screen closes: the next request's screen is not this one.
  await el("twint_error_view").waitFor({ state: "detached" });
  await waitForLoggedIn(page);

  const openedBefore = await opened().count();
  await sendRequest({ state: "s-4", redirect: "https://evil.example/cb", leaveOut: "code_challenge" });
  await untilVisible(page, byTestId("twint_error_view"), "the element twint_error_view");
  await button("Back").click();
  await el("twint_error_view").waitFor({ state: "detached" });
  await settled(page);
  assert.equal(await opened().count(), openedBefore, "no answer to an address that is not the TWINT app's");
  assert.equal(await answers().count(), 3);
});

test("without the TWINT app installed, the code is not handed over and no success is shown", async () => {
  await page.uncheck('[data-testid="app-twint"]');
  await sendRequest({ state: "s-5", scope: "generic" });
  await freshLogin();
  await untilVisible(page, byTestId("twint_consent_view"), "the element twint_consent_view");
  assert.equal(await el("twint_consent_title").textContent(), "Confirm TWINT request");
  await button("Confirm").click();
  await untilVisible(page, byTestId("twint_handoff_failed"), "the element twint_handoff_failed");
  assert.equal(await el("twint_success_title").count(), 0);
  await shootLightAndDark(page, "twint-handoff-failed");
  assert.equal(await answers().count(), 3);
  await button("Back").click();
  await waitForLoggedIn(page);
  await page.check('[data-testid="app-twint"]');
});

test("a request whose ended session's screens close slowly still gets its consent", async () => {
  // The screens of the ended session close while the user logs in again (a busy device): the
  // consent the new session opens stays.
  const slow = await page.addStyleTag({ content: ".window { --hvk-presentation-duration: 4s !important; }" });
  try {
    await sendRequest({ state: "s-6" });
    await freshLogin();
    await untilVisible(page, byTestId("twint_consent_view"), "the element twint_consent_view");
    await button("Register").click();
    await untilVisible(page, byTestId("twint_success_title"), "the element twint_success_title");
    assert.match(await newestAnswer(4), /State: s-6 \(matches a request\)/);
    await button("Continue").click();
    await el("twint_consent_view").waitFor({ state: "detached" });
    await waitForLoggedIn(page);
  } finally {
    await slow.evaluate((style) => style.remove());
  }
});
