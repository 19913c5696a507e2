// The change of the postal address in the logged-in offline demo, from the personal details that
// the global menu opens: a new address abroad (country chosen through the picker's search) with a
// supplement and a post-office box whose label is picked on the details page, signed with the app
// PIN and the slide when the back-end asks, confirmed by the summary, whose button closes the
// flow; the personal details then show the announced address, whose correction is sent and
// shown changed. Input the form cannot send is named and not sent.
// Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, shownViews, tapBack, typeField, untilVisible, visible } from "../lib/page.mjs";
import { plainText, takesTaps } from "../lib/payments.mjs";
import { signWithPinAndSlide, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const { el, count, input, text } = shownViews(() => page);

const typeInto = (id, value) => typeField(page, id, value);

const button = (label) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: label }).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();

/** The change of address opened from the personal details, once its countries are loaded. */
async function openChangeForm() {
  await el("mdm_personal_details_change_address").click();
  await untilVisible(page, byTestId("mdm_change_address_form"), "the element mdm_change_address_form");
  await eventually(() => text("mdm_change_address_country_value"), (t) => t.length > 0, "the countries loaded", 15000);
}

/** Closes what the last test left presented, then goes back to the root. */
async function closePresentations() {
  for (let shown = await presentations(); shown > 0; shown = await presentations()) {
    await backToRoot(page);
    await button(/^(Cancel|Close|Done)$/).click();
    await eventually(presentations, (n) => n < shown, "a presentation closed", 10000);
  }
  await backToRoot(page);
}

/** The personal details from the global menu, with the address loaded and the change entries. */
async function openPersonalDetails() {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el("global_menu_item_//mdm").click();
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count("mdm_personal_details_current_address"), 1, "the current address is shown", 20000);
  await eventually(() => count("mdm_personal_details_change_address"), 1, "the contract allows changes", 20000);
  // The form takes the contact details the screen holds at the tap (their fingerprint stands in
  // for an address without one): they are there before it is opened.
  await eventually(() => count("mdm_personal_details_digital_EMAIL_PRIVATE"), 1, "the contact details are shown", 20000);
  await settled(page);
}

/** Chooses the country through the picker's search. */
async function chooseCountry(search, name) {
  await el("mdm_change_address_country").click();
  await untilVisible(page, byTestId("mdm_country_picker"), "the element mdm_country_picker");
  const field = visible(page, `${byTestId("mdm_country_picker")} input`).last();
  await field.click();
  await field.pressSequentially(search, { delay: 0 });
  await settled(page);
  const rows = visible(page, `${byTestId("mdm_country_picker")} [data-testid^="mdm_country_picker_row_"]`);
  assert.ok((await rows.count()) >= 1, "the search finds the country");
  await shootLightAndDark(page, "change-address-country-picker");
  await rows.filter({ hasText: name }).first().click();
  await eventually(() => count("mdm_country_picker"), 0, "the picker closed", 10000);
  await eventually(() => text("mdm_change_address_country_value"), name, "the form shows the country");
}

/** Whether the app asks for its PIN (the authenticator is locked) now. */
const sign = () => signWithPinAndSlide(page, "change-address");

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  await closePresentations();
  await settled(page);
  await openPersonalDetails();
});

after(async () => {
  await demo?.end();
});

test("a new address abroad with a post-office box goes to signing, is summarised and announced", async () => {
  assert.equal(await count("mdm_personal_details_future_address_0"), 0, "no address is announced yet");
  await shootLightAndDark(page, "change-address-personal-details");
  await openChangeForm();
  assert.equal(await takesTaps(el("mdm_change_address_submit")), false, "an empty form cannot be sent");
  await shootLightAndDark(page, "change-address-form-empty");

  await chooseCountry("ger", "Germany");
  assert.equal(await count("mdm_change_address_postcode"), 1, "abroad: a postcode field of its own");
  await typeInto("mdm_change_address_postcode", "10115");
  await typeInto("mdm_change_address_town", "Berlin");
  await typeInto("mdm_change_address_street", "Unter den Linden");
  await typeInto("mdm_change_address_street_no", "7");
  assert.equal(await count("mdm_change_address_street_suggestion"), 0, "no street search abroad");

  await el("mdm_change_address_details").click();
  await untilVisible(page, byTestId("mdm_address_details"), "the element mdm_address_details");
  await typeInto("mdm_address_details_supplement", "c/o Demo GmbH");
  await typeInto("mdm_address_details_post_box_number", "4711");
  await el("mdm_address_details_post_office_box").click();
  await untilVisible(page, byTestId("mdm_post_office_box_selection"), "the element mdm_post_office_box_selection");
  const labels = visible(page, `${byTestId("mdm_post_office_box_selection")} [data-testid^="mdm_post_office_box_row_"]`);
  await eventually(() => labels.count(), (n) => n > 0, "the labels loaded", 10000);
  const label = plainText(await labels.first().textContent());
  await labels.first().click();
  await settled(page);
  await shootLightAndDark(page, "change-address-post-office-box");
  await tapBack(page);
  await eventually(() => text("mdm_address_details_post_office_box_value"), label, "the details show the label");
  await shootLightAndDark(page, "change-address-details");
  await tapBack(page);

  await eventually(() => takesTaps(el("mdm_change_address_submit")), true, "the filled form can be sent");
  await shootLightAndDark(page, "change-address-form-filled");
  // The day the address changes on, as the form's button writes it: the signing rows and the
  // summary after them write it alike.
  const day = (await text("mdm_change_address_submit")).replace(/^Change address from /, "");
  assert.notEqual(day, await text("mdm_change_address_submit"), "the button names the day");
  await el("mdm_change_address_submit").click();
  let signingRows = [];
  await signWithPinAndSlide(page, "change-address", {
    beforeSlide: async () => {
      const texts = (id) => visible(page, byTestId(id)).evaluateAll((all) => all.map((t) => t.textContent.replace(/\u00ad/g, "").trim()));
      const values = await texts("signing_info_value");
      signingRows = (await texts("signing_info_label")).map((label, i) => [label, values[i]]);
    },
  });
  assert.deepEqual(signingRows.find(([label]) => label === "Valid from"), ["Valid from", day],
    `the signing rows write the day as the form does: ${JSON.stringify(signingRows)}`);
  await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
  const summary = await text("mdm_change_address_summary");
  assert.ok(summary.includes(`Your address will change on ${day}.`), `the summary writes the day as the form does: ${summary}`);
  for (const part of ["Germany", "10115 Berlin", "Unter den Linden", "7", "c/o Demo GmbH", "4711"])
    assert.ok(summary.includes(part), `the summary shows ${part}`);
  await shootLightAndDark(page, "change-address-summary");
  await el("mdm_change_address_summary_ok").click();
  await eventually(() => count("mdm_change_address_summary"), 0, "the flow closed", 10000);
  await eventually(() => count("mdm_change_address_form"), 0, "the form closed with it", 10000);
  await eventually(async () => plainText(await el("mdm_personal_details_future_address_0").textContent()),
    (t) => t.includes("Unter den Linden 7") && t.includes("10115 Berlin"), "the new address is announced", 15000);
  await shootLightAndDark(page, "change-address-announced");
});

test("the announced address is corrected and shown changed", async () => {
  await eventually(() => count("mdm_personal_details_future_address_0"), 1, "an address is announced", 15000);
  await el("mdm_personal_details_future_address_0").click();
  await untilVisible(page, byTestId("mdm_change_address_form"), "the element mdm_change_address_form");
  await eventually(() => input("mdm_change_address_street").inputValue(), (v) => v.length > 0, "the form holds the address");
  await typeInto("mdm_change_address_street_no", "9");
  await eventually(() => takesTaps(el("mdm_change_address_submit")), true, "the correction can be sent");
  await shootLightAndDark(page, "change-address-correction");
  await el("mdm_change_address_submit").click();
  await eventually(
    async () => (await count("mdm_change_address_summary")) + (await count("signing_view")),
    (n) => n > 0, "the correction is taken or signed", 20000);
  if (!(await count("mdm_change_address_summary"))) await sign();
  await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
  assert.ok((await text("mdm_change_address_summary")).includes("9"), "the summary shows the new number");
  await shootLightAndDark(page, "change-address-correction-summary");
  await el("mdm_change_address_summary_ok").click();
  await eventually(() => count("mdm_change_address_form"), 0, "the flow closed", 10000);
  await eventually(async () => plainText(await el("mdm_personal_details_future_address_0").textContent()),
    (t) => t.includes("Unter den Linden 9"), "the correction is shown", 15000);
});

test("a second address from the day of the announced one is refused with the bank's message", async () => {
  await eventually(() => count("mdm_personal_details_future_address_0"), 1, "an address is announced", 15000);
  await openChangeForm();
  // The form's first day is the announced address's day: Bern from the day of Berlin.
  await typeInto("mdm_change_address_city", "3011 Bern");
  await typeInto("mdm_change_address_street", "Marktgasse");
  await typeInto("mdm_change_address_street_no", "5");
  await eventually(() => takesTaps(el("mdm_change_address_submit")), true, "the address can be sent");
  await el("mdm_change_address_submit").click();
  await untilVisible(page, byTestId("mdm_change_address_rejection"), "the element mdm_change_address_rejection");
  assert.match(await text("mdm_change_address_rejection"), /already announced from this day/);
  assert.equal(await count("mdm_change_address_summary"), 0, "no summary of a refused change");
  await shootLightAndDark(page, "change-address-same-day-refused");
  await tapBack(page);
  await untilVisible(page, byTestId("mdm_personal_details"), "the element mdm_personal_details");
  await eventually(() => count("mdm_personal_details_future_address_0"), 1, "the announced address stays", 15000);
  assert.equal(await count("mdm_personal_details_future_address_1"), 0, "and no second one stands beside it");
});

test("a postcode abroad is kept as typed; input the form cannot send is named and keeps the button off", async () => {
  await openChangeForm();
  await chooseCountry("de", "Germany");
  await typeInto("mdm_change_address_postcode", "01067");
  await typeInto("mdm_change_address_town", "Dresden");
  await typeInto("mdm_change_address_street", "Hauptstrasse");
  await typeInto("mdm_change_address_street_no", "5");
  // A postcode abroad is text: its leading 0 stays, and the address can be sent.
  await settled(page);
  assert.equal(await input("mdm_change_address_postcode").inputValue(), "01067", "the postcode stays as typed");
  assert.equal(await count("mdm_change_address_input_problem"), 0, "a postcode abroad with a leading 0 is sendable");
  await eventually(() => takesTaps(el("mdm_change_address_submit")), true, "the address can be sent");
  await shootLightAndDark(page, "change-address-postcode-abroad");

  const street = input("mdm_change_address_street");
  await street.click();
  await page.keyboard.press("End");
  await page.keyboard.insertText("\u0007");
  await settled(page);
  await eventually(() => count("mdm_change_address_input_problem"), 1, "the control character is named");
  assert.match(await text("mdm_change_address_input_problem"), /control characters/);
  assert.equal(await takesTaps(el("mdm_change_address_submit")), false);
  await tapBack(page);
});

/**
 * The summary's rows as drawn: each label's box and the ends of its text and of its value's text
 * (from the text itself, which may run out of its box).
 */
const summaryRows = () =>
  page.locator('#display [data-testid^="mdm_change_address_summary_row_"] >> visible=true').evaluateAll((rows) =>
    rows.map((row) => {
      const [label, value] = row.querySelectorAll(".text");
      const drawn = (element) => {
        const range = document.createRange();
        range.selectNodeContents(element);
        return range.getBoundingClientRect();
      };
      return {
        label: label.textContent.trim(),
        width: label.getBoundingClientRect().width,
        labelEnd: drawn(label).right,
        valueStart: drawn(value).left,
      };
    }));

// The labels stand in a column of one width, wrapping within it; a long value (the supplement)
// takes its own lines beside it and never narrows the column or runs over a label. Each in an app
// of its own: the first day the form offers is taken by the address announced above.
for (const language of ["en", "de"])
  test(`the summary's labels keep their column beside a long supplement (${language})`, async () => {
    const english = page;
    const own = await startLoggedInDemo(["--language", language]);
    try {
      page = own.page;
      await untilVisible(page, byTestId("home_screen"), "the element home_screen");
      await openPersonalDetails();
      await openChangeForm();
      await typeInto("mdm_change_address_city", "8001 Zürich");
      await typeInto("mdm_change_address_street", "Bahnhofstrasse");
      await typeInto("mdm_change_address_street_no", "1");
      await el("mdm_change_address_details").click();
      await untilVisible(page, byTestId("mdm_address_details"), "the element mdm_address_details");
      await typeInto("mdm_address_details_supplement", "c/o Müller-Lüdenscheidt Söhne & Töchter AG, 3. Stock links");
      await tapBack(page);
      await eventually(() => takesTaps(el("mdm_change_address_submit")), true, "the filled form can be sent");
      await el("mdm_change_address_submit").click();
      await eventually(
        async () => (await count("mdm_change_address_summary")) + (await count("signing_view")),
        (n) => n > 0, "the address is taken or signed", 20000);
      if (!(await count("mdm_change_address_summary"))) await sign();
      await untilVisible(page, byTestId("mdm_change_address_summary"), "the element mdm_change_address_summary");
      await settled(page);
      const rows = await summaryRows();
      assert.ok(rows.length >= 4, `the summary has its rows: ${JSON.stringify(rows)}`);
      for (const row of rows) {
        assert.ok(Math.abs(row.width - rows[0].width) < 0.5, `"${row.label}" is as wide as the others: ${JSON.stringify(rows)}`);
        assert.ok(row.valueStart >= row.labelEnd, `the value beside "${row.label}" starts after it: ${JSON.stringify(row)}`);
      }
      await shootLightAndDark(page, `change-address-summary-long-supplement-${language}`);
      await el("mdm_change_address_summary_ok").click();
      await eventually(() => count("mdm_change_address_summary"), 0, "the flow closed", 10000);
    } finally {
      page = english;
      await own?.end();
    }
  });
