// The personal details in the logged-in offline demo, opened from the global menu: the name, the
// current address and the contact details; the change of the contact details names bad input
// under its field and sends nothing, then a new e-mail address and a new phone number are sent,
// signed with the app PIN and the slide as the back-end asks for the phone number, summarised,
// and shown on the personal details once the summary's button closed the flow.
// Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, shownViews, tapBack, typeField, untilVisible, visible } from "../lib/page.mjs";
import { plainText, takesTaps } from "../lib/payments.mjs";
import { signWithPinAndSlide, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const { el, count, input, text } = shownViews(() => page);
const button = (label) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();

const typeInto = (id, value) => typeField(page, id, value);

/** Closes what the last test left presented, then goes back to the root. */
async function closePresentations() {
  for (let shown = await presentations(); shown > 0; shown = await presentations()) {
    await backToRoot(page);
    await button(/^(Cancel|Close|Done)$/).click();
    await eventually(presentations, (n) => n < shown, "a presentation closed", 10000);
  }
  await backToRoot(page);
}

async function openPersonalDetails() {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const item = el("global_menu_item_//mdm");
  await item.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await item.textContent()), /Personal details/);
  await item.click();
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count("mdm_personal_details_current_address"), 1, "the current address is shown", 20000);
  await eventually(() => count("mdm_personal_details_change_contact_details"), 1, "the contract allows changes", 20000);
  // The change form takes the contact details the screen holds when its entry is tapped, and the
  // entry shows before they come: tapped earlier, the form has no fields.
  await eventually(() => count("mdm_personal_details_digital_EMAIL_PRIVATE"), 1, "the contact details are shown", 20000);
  await settled(page);
}

const sign = () => signWithPinAndSlide(page, "personal-details");

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  await closePresentations();
  await settled(page);
});

after(async () => {
  await demo?.end();
});

test("the menu opens the personal details with the name, the address and the contact details", async () => {
  await openPersonalDetails();
  assert.match(await text("mdm_personal_details_name"), /Regula Brunner-Zwahlen/);
  const address = await text("mdm_personal_details_current_address");
  assert.ok(address.includes("Seestrasse 118") && address.includes("3653 Oberhofen am Thunersee"), address);
  assert.match(await text("mdm_personal_details_digital_EMAIL_PRIVATE"), /regula\.brunner@example\.ch/);
  assert.match(await text("mdm_personal_details_digital_PHONE_MOBILE"), /\+41 79 123 45 67/);
  assert.equal(await count("mdm_personal_details_change_address"), 1);
  await shootLightAndDark(page, "personal-details");
});

test("bad contact details are named under their fields and nothing is sent", async () => {
  await openPersonalDetails();
  await el("mdm_personal_details_change_contact_details").click();
  await untilVisible(page, byTestId("mdm_contact_details_form"), "the element mdm_contact_details_form");
  assert.equal(await input("mdm_contact_details_field_EMAIL_PRIVATE").inputValue(), "regula.brunner@example.ch");
  assert.equal(await takesTaps(el("mdm_contact_details_submit")), false, "nothing changed yet");
  await shootLightAndDark(page, "contact-details-form");

  await typeInto("mdm_contact_details_field_EMAIL_PRIVATE", "regula.example.ch");
  await eventually(() => count("mdm_contact_details_row_EMAIL_PRIVATE_invalid"), 1, "the e-mail warning");
  assert.match(await text("mdm_contact_details_row_EMAIL_PRIVATE_invalid"), /e-mail/i);
  assert.equal(await takesTaps(el("mdm_contact_details_submit")), false);

  await typeInto("mdm_contact_details_field_PHONE_MOBILE", "call me");
  await eventually(() => count("mdm_contact_details_row_PHONE_MOBILE_invalid"), 1, "letters are no phone number");
  await shootLightAndDark(page, "contact-details-bad-input");
  await typeInto("mdm_contact_details_field_PHONE_MOBILE", "1".repeat(40));
  await eventually(() => count("mdm_contact_details_row_PHONE_MOBILE_invalid"), 1, "40 digits are no phone number");

  await typeInto("mdm_contact_details_field_EMAIL_PRIVATE", "regula@example.ch");
  const email = input("mdm_contact_details_field_EMAIL_PRIVATE");
  await email.click();
  await page.keyboard.press("End");
  await page.keyboard.insertText("\u0007");
  await settled(page);
  await eventually(() => count("mdm_contact_details_row_EMAIL_PRIVATE_invalid"), 1, "a control character is named");
  assert.equal(await takesTaps(el("mdm_contact_details_submit")), false, "nothing can be sent");
  await tapBack(page);
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  assert.match(await text("mdm_personal_details_digital_EMAIL_PRIVATE"), /regula\.brunner@example\.ch/,
    "nothing was changed");
});

/** The left and right edges of the identified screen's card of rows, in the page's pixels. */
const cardEdges = (id) =>
  el(id).evaluate((node) => {
    const box = node.querySelector(".list-section").getBoundingClientRect();
    return { left: Math.round(box.left), right: Math.round(box.right) };
  });

/** Opens the change of the contact details from the personal details. */
async function openContactDetailsForm() {
  await el("mdm_personal_details_change_contact_details").click();
  await untilVisible(page, byTestId("mdm_contact_details_form"), "the element mdm_contact_details_form");
  await settled(page);
}

test("the contact details' card spans the screen as the personal details' does, also with a warning", async () => {
  await openPersonalDetails();
  const details = await cardEdges("mdm_personal_details");
  await openContactDetailsForm();
  assert.deepEqual(await cardEdges("mdm_contact_details_form"), details, "the card as wide as on the screen before");
  await typeInto("mdm_contact_details_field_EMAIL_PRIVATE", "regula.example.ch");
  await eventually(() => count("mdm_contact_details_row_EMAIL_PRIVATE_invalid"), 1, "the e-mail warning");
  assert.deepEqual(await cardEdges("mdm_contact_details_form"), details, "the warning leaves the card's width alone");
  await tapBack(page);
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
});

test("the contact details' button keeps its padding above the home indicator", async () => {
  await openPersonalDetails();
  await openContactDetailsForm();
  const { safeLine, button } = await el("mdm_contact_details_submit").evaluate((node) => {
    const screen = node.closest(".navigation-screen");
    const inset = parseFloat(getComputedStyle(screen).getPropertyValue("--hvk-safe-bottom"));
    const filled = [...node.querySelectorAll(".color")].find((part) => part.getBoundingClientRect().height > 0);
    return { safeLine: screen.getBoundingClientRect().bottom - inset, button: filled.getBoundingClientRect().bottom };
  });
  // The default padding of 16 points under the button, then the home indicator's strip.
  assert.ok(button <= safeLine - 15, `the button ends at ${button}, the safe area at ${safeLine}`);
  await tapBack(page);
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
});

test("a new e-mail address and phone number are signed, summarised and shown", async () => {
  await openPersonalDetails();
  await el("mdm_personal_details_change_contact_details").click();
  await untilVisible(page, byTestId("mdm_contact_details_form"), "the element mdm_contact_details_form");
  await typeInto("mdm_contact_details_field_EMAIL_PRIVATE", "regula.new@example.ch");
  await typeInto("mdm_contact_details_field_PHONE_MOBILE", "+41 44 555 12 12");
  // The row's mark follows the app's frame for the last key, which a loaded machine can send
  // after the page has come to rest: the mark of the half-typed number is read until it goes.
  await eventually(() => count("mdm_contact_details_row_PHONE_MOBILE_invalid"), 0, "a valid number");
  await eventually(() => takesTaps(el("mdm_contact_details_submit")), true, "the change can be sent");
  await shootLightAndDark(page, "contact-details-filled");
  await el("mdm_contact_details_submit").click();
  await sign();
  await untilVisible(page, byTestId("mdm_contact_details_summary"), "the element mdm_contact_details_summary");
  const summary = await text("mdm_contact_details_summary");
  assert.ok(summary.includes("regula.new@example.ch") && summary.includes("+41 44 555 12 12"), summary);
  await shootLightAndDark(page, "contact-details-summary");
  await el("mdm_contact_details_summary_ok").click();
  await eventually(() => count("mdm_contact_details_summary"), 0, "the flow closed", 10000);
  await eventually(() => count("mdm_contact_details_form"), 0, "the form closed with it", 10000);
  await eventually(() => text("mdm_personal_details_digital_PHONE_MOBILE"), (t) => t.includes("+41 44 555 12 12"),
    "the new phone number is shown", 15000);
  assert.match(await text("mdm_personal_details_digital_EMAIL_PRIVATE"), /regula\.new@example\.ch/);
  await shootLightAndDark(page, "personal-details-changed");
});
