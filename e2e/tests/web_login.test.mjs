// The web-login confirmation and the offline signing screen in Chromium over the gallery's enrolled,
// locked simulated SDK: a web login confirmed after the SDK PIN unlock is approved at the service, a
// cancelled one is rejected there; an offline code read after the SDK PIN is accepted by the
// service's check, a different code is not; a wrong PIN shows the attempts alert; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, shootLightAndDark, typePin, visible, untilVisible } from "../lib/page.mjs";

let chromium;
let page;
const pageErrors = [];

const onPage = (selector) => visible(page, selector);
const el = (id) => onPage(byTestId(id)).first();
const text = async (id) => (await el(id).textContent()).trim();
const alert = () => onPage("#display [role=alertdialog]").first();
const button = (label) => onPage(`#display button:has-text("${label}")`).last();

const rightPin = "246813";
const wrongPin = "111111";

const codeField = () =>
  page
    .locator(
      '#display input[data-testid="web_login_gallery_code_field"], #display [data-testid="web_login_gallery_code_field"] input',
    )
    .first();

/** Replaces the page's code field's text, key by key as a user types. */
async function typeCode(value) {
  const field = codeField();
  await field.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await eventually(() => field.inputValue(), "", "the code field is empty");
  await page.keyboard.type(value);
  await eventually(() => field.inputValue(), value, "the code field");
}



/** A program of its own for each run: the page's SDK and service start afresh. */
async function inOwnProgram(steps) {
  const own = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/web-login"]);
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  try {
    await page.goto(own.url);
    await el("web_login_gallery").waitFor();
    await eventually(() => text("web_login_gallery_status"), "SDK locked", "enrolled and locked");
    await steps();
  } finally {
    await page.close();
    const ended = await own.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  }
}

/** Opens a new web login; the confirmation shows its rows. */
async function openLogin() {
  await el("web_login_gallery_open_login").click();
  await el("web_login_confirmation").waitFor();
  assert.match(await el("web_login_confirmation").innerText(), /Confirm E-Banking login/);
  assert.match(await el("web_login_confirmation").innerText(), /Zurich, Switzerland/);
}

/** The answer's unlock: the SDK PIN entry stands in for the confirmation. */
async function unlockWithPin(shot) {
  await untilVisible(page, byTestId("sdk_pin_entry_view"), "the element sdk_pin_entry_view");
  await eventually(() => onPage(byTestId("loading_view_blur")).count(), 0, "no spinner over the PIN entry");
  if (shot) await shootLightAndDark(page, shot);
  await typePin(page, rightPin);
}

before(async () => {
  chromium = await launchChromium();
});

after(async () => {
  await chromium?.close();
  assert.deepEqual(pageErrors, []);
});

test("a web login confirmed after the SDK PIN is approved at the service, a cancelled one rejected", async () => {
  await inOwnProgram(async () => {
    await shootLightAndDark(page, "web-login-gallery");
    await openLogin();
    await shootLightAndDark(page, "web-login-confirmation");
    await button("Confirm login").click();
    await unlockWithPin("web-login-unlock");
    await untilVisible(page, byTestId("signing_success_view"), "the element signing_success_view");
    await shootLightAndDark(page, "web-login-confirmed");
    await onPage(`${byTestId("signing_success_view")} button`).last().click();
    await eventually(() => text("web_login_gallery_login_outcome"), "Last web login: approved", "approved");

    // The SDK is still unlocked: the rejection goes straight to the service.
    await openLogin();
    await button("Cancel").click();
    await untilVisible(page, byTestId("signing_status_view"), "the element signing_status_view");
    assert.match(await el("signing_status_view").innerText(), /cancel/i);
    await shootLightAndDark(page, "web-login-cancelled");
    await onPage(`${byTestId("signing_status_view")} button`).last().click();
    await eventually(() => text("web_login_gallery_login_outcome"), "Last web login: rejected", "rejected");
  });
});

test("the offline code read after the SDK PIN passes the service's check; another code does not", async () => {
  await inOwnProgram(async () => {
    await el("web_login_gallery_open_offline").click();
    await untilVisible(page, byTestId("offline_signing_pin"), "the element offline_signing_pin");
    await shootLightAndDark(page, "offline-signing-pin");
    await typePin(page, wrongPin);
    await alert().waitFor();
    assert.match(await alert().textContent(), /Wrong app PIN/);
    await shootLightAndDark(page, "offline-signing-wrong-pin");
    await alert().locator("button").first().click();
    await eventually(() => onPage("#display [role=alertdialog]").count(), 0, "the alert closes");

    await typePin(page, rightPin);
    await untilVisible(page, byTestId("offline_signing_code"), "the element offline_signing_code");
    const code = await text("offline_signing_code");
    assert.match(code, /^\d{6,10}$/, "one piece of digits");
    assert.match(await el("offline_signing_code_screen").innerText(), /Anna Muster/);
    await shootLightAndDark(page, "offline-signing-code");
    await button("Continue").click();
    await el("web_login_gallery").waitFor();
    await eventually(() => onPage(byTestId("offline_signing_view")).count(), 0, "closed as a whole");

    const wrong = code.endsWith("0") ? code.slice(0, -1) + "1" : code.slice(0, -1) + "0";
    await typeCode(wrong);
    await el("web_login_gallery_submit_code").click();
    await eventually(() => text("web_login_gallery_offline_outcome"), "Offline code: rejected", "another code");
    await typeCode(code);
    await el("web_login_gallery_submit_code").click();
    await eventually(() => text("web_login_gallery_offline_outcome"), "Offline code: approved", "the shown code");
    await shootLightAndDark(page, "web-login-gallery-verified");
  });
});
