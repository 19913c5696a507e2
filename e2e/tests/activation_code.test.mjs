// The activation by short code and SMS code in Chromium, over the gallery's demonstration client:
// the not-activated screen leads through the questionnaire and the option screen to the code; an
// unknown activation code and a wrong SMS code are alerts (naming the wrong code, no technical
// error) that bring back an empty field; the accepted code shows the check mark and then the SMS
// step with the masked number and the resend countdown; the accepted SMS code leads to the
// confirmation (first activation, added contract, switched contract); codes pasted with blanks,
// dashes or non-breaking spaces are taken, a too long one is refused with a message; quitting the
// activation leads back to the not-activated screen. Each screen is shot in light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, shootDevice, shootLightAndDark, untilOnTop, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => visible(byTestId(id)).last();
const button = (scope, label) => visible(`${byTestId(scope)} button`).filter({ hasText: label }).last();
/** The invisible field that takes the typing (opacity 0, so not "visible" to a screen reader only). */
const codeInput = () =>
  page.locator(`${byTestId("secure_code_entry_input")}:is(input, textarea), ${byTestId("secure_code_entry_input")} input`).last();

const shootBoth = (name) => shootLightAndDark(page, name);

/** Nothing lies over the gallery any more: the cover of an earlier flow has gone. */
const galleryOnTop = () => untilOnTop(page, byTestId("activation_code_gallery"));

async function open(entry, screen) {
  // A flow an earlier test left open (one that failed half-way) is closed first.
  if (await page.locator(`${byTestId("activation_code_gallery_close")}:not([data-hvk-closing] *)`).count()) await backToGallery();
  await galleryOnTop();
  await el(`activation_code_gallery_entry_${entry}`).click();
  await el(screen).waitFor();
}

/** The flows run in a cover of their own; its control leaves them from any depth. */
async function backToGallery() {
  await el("activation_code_gallery_close").click();
  await galleryOnTop();
}

/** Waits until the code field shown last has the focus and the app has heard of it (its binding is true). */
async function untilFieldFocused() {
  await page.waitForFunction(() => {
    const fields = document.querySelectorAll(
      '#display [data-testid="secure_code_entry_input"]:is(input, textarea), #display [data-testid="secure_code_entry_input"] input');
    const field = fields[fields.length - 1];
    return field !== undefined && document.activeElement === field && field.dataset.hvkFocus === "true";
  });
}

/** Types `code` into the code field as a user would, key by key. */
async function typeCode(code) {
  // An alert draws the field anew under it: type once the alert and all that leaves with it has
  // gone and the app holds the focus on the field, or the first key goes to a field being replaced.
  await page.waitForFunction(() => !document.querySelector("#display [role=alertdialog], #display [data-hvk-closing]"));
  await codeInput().focus();
  await untilFieldFocused();
  await page.keyboard.type(code, { delay: 15 });
}

/** Pastes `text` into the code field from the clipboard, as a user who copied the code would. */
async function pasteCode(text) {
  await page.waitForFunction(() => !document.querySelector("#display [role=alertdialog], #display [data-hvk-closing]"));
  await codeInput().focus();
  await untilFieldFocused();
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

const codeMessage = () => el("secure_code_entry_message");

async function filledCells() {
  return visible(byTestId("code_cell_filled")).count();
}

/** A button of the alert or action sheet shown last, once it is up. */
async function alertButton(label) {
  const dialog = visible("#display [role=alertdialog]").last();
  await dialog.waitFor();
  const button = dialog.locator("button").filter({ hasText: label }).last();
  await button.waitFor();
  return button;
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/activation-code"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(hvk.url).origin });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("activation_code_gallery").waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("from the not-activated screen to the activation code", async () => {
  await open("not_activated", "one_app_not_activated_screen");
  await shootBoth("activation-code-not-activated");
  // The last: the app's own welcome screen lies under the gallery's cover.
  await visible(`${byTestId("one_app_not_activated_screen")} button`).filter({ hasText: /Activate/ }).last().click();
  await el("qr_code_questionnaire_view").waitFor();
  await shootBoth("activation-code-questionnaire");
  await button("qr_code_questionnaire_view", "No").click();
  await el("activation_option_view").waitFor();
  await shootBoth("activation-code-options");
  await visible(`${byTestId("activation_option_view")} [data-testid="one_app_page_secondary"]`).last().click();
  await el("activation_code_view").waitFor();
  await shootBoth("activation-code-information");
  await backToGallery();
});

test("an unknown code is an alert, the accepted one leads to the SMS step and on", async () => {
  await open("code", "activation_code_view");
  await visible(`${byTestId("activation_code_view")} [data-testid="one_app_page_primary"]`).last().click();
  await eventually(() => el("code_entry_title").textContent(), "Enter activation code", "the code entry");
  await untilFieldFocused(); // the field takes the focus by itself
  await typeCode("ABCD");
  await eventually(filledCells, 4, "four cells filled");
  await shootBoth("activation-code-entry-partial");

  await typeCode("QQQQWWWWEEEE");
  const ok = await alertButton("OK");
  await shootBoth("activation-code-unknown-alert");
  await ok.click();
  await eventually(() => el("code_entry_title").textContent(), "Enter activation code", "the code entry");
  await eventually(filledCells, 0, "the field is empty again");

  // Lower case is sent as typed, the dashes between the groups go: this one is unknown too.
  await typeCode("abcd-efgh-ijkl-mnop");
  const wrong = await alertButton("OK");
  // A wrong code is named as such, not called a technical error.
  assert.match(await visible("#display [role=alertdialog]").last().textContent(), /The activation code is incorrect/);
  assert.doesNotMatch(await visible("#display [role=alertdialog]").last().textContent(), /technical/i);
  await wrong.click();
  await eventually(filledCells, 0, "empty again after the second alert");

  await typeCode("ABCDEFGHIJKLMNOP");
  await el("checkmark_success_view").waitFor();
  await shootDevice(page, "activation-code-checkmark-light");
  await untilVisible(page, byTestId("sms_code_resend_button"), "the element sms_code_resend_button");
  await el("sms_code_resend_timer").waitFor();
  assert.match(await el("code_entry_description").textContent(), /\+41 79 \*\*\* \*\* 12/);
  assert.match(await el("sms_code_resend_timer").textContent(), /0:(2\d|30)/);
  assert.ok(await el("sms_code_resend_button").isDisabled(), "no resend during the countdown");
  await shootBoth("activation-code-sms");

  await typeCode("000000");
  await shootDevice(page, "activation-code-sms-submitting-light");
  const retry = await alertButton("OK");
  assert.doesNotMatch(await visible("#display [role=alertdialog]").last().textContent(), /technical/i);
  await shootBoth("activation-code-sms-incorrect-alert");
  await retry.click();
  await eventually(filledCells, 0, "the SMS field is empty again");

  await typeCode("123456");
  await el("verification_code_success_view").waitFor();
  await shootBoth("activation-code-verified");
  await visible(`${byTestId("verification_code_success_view")} [data-testid="one_app_page_primary"]`).last().click();
  await el("info_activate_app_pin_view").waitFor();
  await backToGallery();
});

test("codes pasted as the letter and the SMS write them are taken; a too long one is refused with a message", async () => {
  await open("code", "activation_code_view");
  await visible(`${byTestId("activation_code_view")} [data-testid="one_app_page_primary"]`).last().click();
  await eventually(() => el("code_entry_title").textContent(), "Enter activation code", "the code entry");
  await untilFieldFocused();

  await pasteCode("ABCD EFGH IJKL MNOP Q");
  assert.match(await codeMessage().textContent(), /The code has 16 characters/);
  assert.equal(await filledCells(), 0, "nothing of the too long code is taken");
  await eventually(() => codeInput().inputValue(), "", "the page keeps the text the app has");
  await shootBoth("activation-code-too-long");

  // Groups with non-breaking spaces and a dash, and a line break copied with it.
  await pasteCode("ABCD\u00A0EFGH\u00A0IJKL-MNOP\n");
  await el("checkmark_success_view").waitFor();
  await untilVisible(page, byTestId("sms_code_resend_timer"), "the element sms_code_resend_timer");

  await pasteCode("123 456");
  await el("verification_code_success_view").waitFor();
  await backToGallery();
});

test("the countdown ends and the code can be sent again", async () => {
  await open("sms_known", "sms_code_resend_button");
  assert.match(await el("sms_code_resend_timer").textContent(), /0:(2\d|30)/);
  const before = await el("sms_code_resend_timer").textContent();
  const later = await eventually(() => el("sms_code_resend_timer").textContent(), (t) => t !== before, "the countdown runs");
  assert.match(later, /0:(1\d|2\d)/, "the countdown goes down");
  await backToGallery();
});

test("a switched or added contract confirms without a new app PIN", async () => {
  for (const entry of ["sms_switch_contract", "sms_add_contract"]) {
    await open(entry, "sms_code_resend_button");
    await typeCode("123456");
    await el("verification_code_without_pin_success_view").waitFor();
    await backToGallery();
  }
  await open("verified_add_contract", "verification_code_without_pin_success_view");
  await shootBoth("activation-code-verified-add-contract");
  await visible(`${byTestId("verification_code_without_pin_success_view")} [data-testid="one_app_page_primary"]`).last().click();
  await el("one_app_activation_success_view").waitFor();
  await backToGallery();

  await open("verified_no_code", "verification_code_without_pin_success_view");
  await visible(`${byTestId("verification_code_without_pin_success_view")} [data-testid="one_app_page_primary"]`).last().click();
  await el("one_app_technical_error_view").waitFor();
  await shootBoth("activation-code-add-contract-without-code");
  await backToGallery();
});

test("quitting the activation leads to the not-activated screen", async () => {
  await open("sms_known", "sms_code_resend_button");
  await el("quit_activation_button").click();
  const quit = await alertButton("Quit");
  await shootBoth("activation-code-quit-sheet");
  await quit.click();
  await el("one_app_not_activated_screen").waitFor();
  await shootBoth("activation-code-after-quit");
  await backToGallery();
});
