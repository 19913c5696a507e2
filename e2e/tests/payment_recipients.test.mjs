// The recipient screens in the offline demo: the search that starts a new payment, the recipient
// form with its IBAN field (typed at full keyboard speed, edited in the middle, pasted), the bank
// lookup and the address, the use button that opens the wizard of the recipient's kind, and the
// wizard's recipient row that opens the same form again. Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, plainText, shortcutTile, takesTaps } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const plain = plainText;
const tile = (label) => shortcutTile(page, label);
const input = (id) => el(id).locator("input, textarea").first();
const form = () => el("recipient_form");
const enabled = (id) => takesTaps(el(id));
const count = (id) => visible(page, byTestId(id)).count();

const box = async (locator) => {
  const b = await locator.boundingBox();
  assert.ok(b, "the element is laid out");
  return { ...b, right: b.x + b.width, bottom: b.y + b.height };
};
/** The list row that holds the element, as the card the user sees around it. */
const card = (locator) => locator.locator("xpath=ancestor::*[contains(concat(' ', @class, ' '), ' list-section ')][1]");

async function openSearch() {
  await tile("New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await settled(page);
}

async function search(text) {
  const field = input("recipient_search_field");
  await field.click();
  await field.fill("");
  await field.pressSequentially(text, { delay: 0 });
  await settled(page);
  return field;
}

/**
 * Cancels the full-screen layer that shows `id` and waits until that layer has left the page.
 * The screen's own visibility says too little: while the layer still stands it takes every tap,
 * and a screen in it can read as hidden for a moment (laid out anew, or covered by the loading
 * layer) before the cancel has even been handled.
 */
async function closeModal(id) {
  const layer = await el(id).evaluateHandle((node) => node.closest(".presentation"));
  assert.ok(await layer.evaluate((node) => node !== null), `${id} is shown in a layer`);
  await visible(page, "#display button, #display .button").filter({ hasText: /^Cancel$/ }).last().click();
  await eventually(() => layer.evaluate((node) => node.isConnected), false, `the layer of ${id} has left`, 10000);
  await layer.dispose();
  assert.equal(await count(id), 0, `${id} closed`);
  await settled(page);
}

/** Pastes `text` from the system clipboard at the caret, as Ctrl+V does. */
async function paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

async function typeAt(field, text, { end = true } = {}) {
  await field.click();
  if (end) await page.keyboard.press("End");
  await page.keyboard.type(text);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("the search lists the earlier recipients, then the new-recipient rows the typed text allows", async () => {
  await openSearch();
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients with an account", 10000);
  const recent = plain(await el("recipient_search_recent").textContent());
  assert.match(recent, /Frequently used/);
  assert.match(recent, /Zoë Schäfer-Weiß ?DE89370400440532013000/);
  assert.equal(await count("recipient_search_new_domestic"), 0, "no new-recipient row for an empty field");
  // The search area is as high as its one row needs: the earlier recipients follow right below.
  const searchCard = await box(card(el("recipient_search_field")));
  const recentTop = (await box(el("recipient_search_recent"))).y;
  assert.ok(recentTop - searchCard.bottom < 60, `the list starts below the search (${recentTop - searchCard.bottom} px gap)`);
  assert.ok((await box(el("recipient_search_field"))).height <= 48, "the search field is at most 48 high");
  await shootLightAndDark(page, "recipient-search");

  const cases = [
    // [typed, domestic row, international row, a hit that must be listed]
    ["Ma", false, false, null],
    ["maison", true, true, "Maison Le Goff"],
    // Letter case is ignored, accents count: "schäfer" finds the name, "SCHAFER" does not.
    ["schäfer", true, true, "Schäfer-Weiß"],
    ["SCHAFER", true, true, null],
    ["CH93", true, false, "CH9300762011623852957"],
    ["DE89", false, true, "DE89370400440532013000"],
  ];
  for (const [typed, domestic, international, hit] of cases) {
    await search(typed);
    await eventually(() => count("recipient_search_new_domestic"), domestic ? 1 : 0, `${typed}: domestic row`);
    await eventually(() => count("recipient_search_new_international"), international ? 1 : 0, `${typed}: abroad row`);
    if (hit)
      await eventually(async () => plain(await el("recipient_search_hits").textContent()), (t) => t.includes(hit),
        `${typed}: ${hit} is a hit`);
    else if (typed === "SCHAFER")
      // The hits of "schäfer" were listed: they go once the search for this text has run.
      await eventually(() => count("recipient_search_hits"), 0, "SCHAFER: no hit without the umlaut");
    if (typed === "maison") await shootLightAndDark(page, "recipient-search-hits");
  }
  await closeModal("recipient_search");
});

test("a new domestic recipient: the IBAN typed in the search, the address entered, and the wizard takes it", async () => {
  await openSearch();
  // Full keyboard speed, lower case: the search groups it in fours and offers only the domestic row.
  await search("ch9300762011623852957");
  await eventually(() => input("recipient_search_field").inputValue(), "CH93 0076 2011 6238 5295 7",
    "the IBAN is grouped as it is typed");
  await eventually(() => count("recipient_search_new_international"), 0, "a Swiss IBAN offers no abroad row");
  await el("recipient_search_new_domestic").click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  assert.equal(await input("recipient_account_field").inputValue(), "CH93 0076 2011 6238 5295 7",
    "the form takes the IBAN as the search showed it");
  assert.equal(await enabled("recipient_use_button"), false, "no name and address yet");
  // The bank the lookup found for the IBAN, read out as one element.
  const bank = await eventually(async () => plain(await el("recipient_bank_lines").textContent()),
    (t) => t.includes("Berner Kantonalbank AG") && t.includes("3011 Bern"), "the bank found for the IBAN", 10000);
  assert.ok(bank);
  assert.deepEqual((await el("recipient_bank_lines").innerText()).split("\n").map(plain).filter(Boolean),
    ["Berner Kantonalbank AG", "Bundesplatz 8", "3011 Bern"], "one line each: name, street, town");
  assert.match(await el("recipient_bank_lines").getAttribute("aria-label") ?? "",
    /Berner Kantonalbank AG Bundesplatz 8 3011 Bern/, "the bank lines are read as one text");

  await typeAt(input("recipient_name_field"), "Meier");
  await typeAt(input("recipient_zip_field"), "8001");
  await typeAt(input("recipient_city_field"), "Zürich#");
  await eventually(() => input("recipient_city_field").inputValue(), "Zürich",
    "the town keeps its umlaut and drops what no payment may hold");
  await typeAt(input("recipient_street_field"), "Bahnhofstrasse");
  await eventually(() => input("recipient_street_field").inputValue(), "Bahnhofstrasse", "every key of the street stays");
  // The keyboard's Done bar covers the small field: it is reached with the keyboard.
  await input("recipient_street_number_field").focus();
  await page.keyboard.type("12345678901");
  await eventually(() => input("recipient_street_number_field").inputValue(), "1234567890", "the house number stops at 10");
  await page.keyboard.press("Tab");
  await eventually(async () => plain(await el("recipient_country_row").textContent()), (t) => /Schweiz|Switzerland/.test(t),
    "the IBAN's country is the default country", 10000);
  await eventually(() => enabled("recipient_use_button"), true, "account, name, postcode, town and country complete it");
  // A Swiss postcode of letters is named as wrong once the field is left, and the recipient waits for a right one.
  await input("recipient_zip_field").click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("ABCD");
  assert.doesNotMatch(plain(await el("recipient_form_address").textContent()), /four digits/, "not while it is typed");
  await input("recipient_city_field").click();
  await eventually(async () => plain(await el("recipient_form_address").textContent()),
    (t) => t.includes("A postcode in Switzerland or Liechtenstein has four digits."), "the postcode's error");
  await eventually(() => enabled("recipient_use_button"), false, "no use of a recipient with a wrong postcode");
  await shootLightAndDark(page, "recipient-form-postcode-error");
  await input("recipient_zip_field").click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type("8001");
  await input("recipient_city_field").click();
  await eventually(async () => plain(await el("recipient_form_address").textContent()),
    (t) => !t.includes("four digits"), "the error gone with four digits");
  await eventually(() => enabled("recipient_use_button"), true, "the recipient complete again");
  // Every field uses its card's width, and the house number stays inside it.
  const accountCard = await box(card(el("recipient_account_field")));
  const ibanField = await box(el("recipient_account_field"));
  assert.ok(ibanField.width > accountCard.width * 0.8, `the IBAN field spans its card (${ibanField.width} of ${accountCard.width})`);
  const addressCard = await box(card(el("recipient_name_field")));
  for (const id of ["recipient_name_field", "recipient_street_field", "recipient_street_number_field", "recipient_zip_field", "recipient_city_field"]) {
    const field = await box(el(id));
    assert.ok(field.x >= addressCard.x && field.right <= addressCard.right + 0.5, `${id} inside the card: ${JSON.stringify(field)} in ${JSON.stringify(addressCard)}`);
  }
  const name = await box(el("recipient_name_field"));
  const number = await box(el("recipient_street_number_field"));
  assert.ok(Math.abs(number.right - name.right) < 2, "the house number ends where the name ends");
  assert.ok(Math.abs((await box(el("recipient_street_field"))).x - name.x) < 2, "the street starts where the name starts");
  // The use button spans the fields' width, its label with room on both sides.
  const use = await box(el("recipient_use_button"));
  const label = await box(el("recipient_use_button").locator(".text").first());
  assert.ok(Math.abs(use.x - name.x) < 2 && Math.abs(use.right - name.right) < 2,
    `the use button spans the fields' width: ${JSON.stringify(use)} under ${JSON.stringify(name)}`);
  assert.ok(label.x - use.x >= 16 && use.right - label.right >= 16, `room round the label: ${JSON.stringify(label)} in ${JSON.stringify(use)}`);
  await shootLightAndDark(page, "recipient-form-domestic");

  await el("recipient_use_button").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await settled(page);
  const row = plain(await el("payment_wizard_recipient_row").textContent());
  assert.match(row, /Meier/);
  assert.match(row, /CH93 0076 2011 6238 5295 7/);
  await shootLightAndDark(page, "recipient-wizard-domestic");

  // The row opens the wizard's own recipient: no use button, both sections headed "To".
  await el("payment_wizard_recipient_row").click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  // The row marks the form as the wizard's once the form shows: the use button goes then.
  await eventually(() => count("recipient_use_button"), 0, "no use button for the wizard's recipient", 10000);
  assert.equal(await input("recipient_name_field").inputValue(), "Meier");
  const shown = plain(await form().textContent());
  assert.match(shown, /ToName/, "the address is headed To");
  assert.doesNotMatch(shown, /RecipientName/, "not Recipient");
  await shootLightAndDark(page, "recipient-form-from-wizard");
  await tapBack(page);
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await cancelWizard(page);
  await eventually(() => count("payment_wizard"), 0, "the wizard closed", 10000);
  await settled(page);
});

test("the IBAN typed into the form at full keyboard speed, edited in the middle, a refused letter", async () => {
  await openSearch();
  await search("Meier");
  await el("recipient_search_new_domestic").click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  assert.equal(await input("recipient_name_field").inputValue(), "Meier", "a name typed in the search is the name");
  const iban = input("recipient_account_field");
  await typeAt(iban, "ch9300762011623852957");
  await eventually(() => iban.inputValue(), "CH93 0076 2011 6238 5295 7", "the IBAN is grouped as it is typed");
  const caret = () => iban.evaluate((node) => [node.selectionStart, node.selectionEnd]);
  // A digit deleted in the middle and typed again: the groups follow, the caret stays there.
  await iban.evaluate((node) => node.setSelectionRange(8, 8));
  await page.keyboard.press("Backspace");
  await eventually(() => iban.inputValue(), "CH93 0062 0116 2385 2957", "the groups close up over the deleted digit");
  assert.deepEqual(await caret(), [7, 7], "the caret stays where the digit was");
  await page.keyboard.type("7");
  await eventually(() => iban.inputValue(), "CH93 0076 2011 6238 5295 7", "the same IBAN after the edit in the middle");
  assert.deepEqual(await caret(), [8, 8], "the caret stays after the retyped digit");
  // Typed at a group's end, the digit opens the next group and the caret follows it past the space.
  await iban.evaluate((node) => node.setSelectionRange(9, 9));
  await page.keyboard.type("1");
  await eventually(() => iban.inputValue(), "CH93 0076 1201 1623 8529 57", "a digit typed at a group's end");
  assert.deepEqual(await caret(), [11, 11], "the caret after the typed digit, past the new space");
  await page.keyboard.press("Backspace");
  await eventually(() => iban.inputValue(), "CH93 0076 2011 6238 5295 7", "the digit deleted again");
  assert.deepEqual(await caret(), [9, 9], "the caret back at the group's end");
  // Pasted in the middle: the pasted digits are grouped with the rest, the caret after them.
  await iban.evaluate((node) => node.setSelectionRange(10, 10));
  await paste("12 34");
  await eventually(() => iban.inputValue(), "CH93 0076 1234 2011 6238 5295 7", "digits pasted in the middle");
  assert.deepEqual(await caret(), [14, 14], "the caret after the pasted digits");
  await iban.evaluate((node) => node.setSelectionRange(10, 15));
  await page.keyboard.press("Backspace");
  await eventually(() => iban.inputValue(), "CH93 0076 2011 6238 5295 7", "the pasted group deleted again");
  assert.deepEqual(await caret(), [9, 9], "the caret after the digit before the deleted ones");
  // A letter cannot stand among the check digits: the last accepted text comes back.
  await iban.evaluate((node) => node.setSelectionRange(3, 3));
  await page.keyboard.type("x");
  await settled(page);
  assert.equal(await iban.inputValue(), "CH93 0076 2011 6238 5295 7", "a refused letter leaves the IBAN as it was");
  await eventually(async () => plain(await el("recipient_bank_lines").textContent()), (t) => t.includes("Berner Kantonalbank AG"),
    "the bank of the typed IBAN", 10000);
  await shootLightAndDark(page, "recipient-form-iban-typed");
  // The country row opens the country picker; the country chosen there is the address's.
  await eventually(async () => plain(await el("recipient_country_row").textContent()), (t) => t.endsWith("Switzerland"),
    "the IBAN's country first", 10000);
  await el("recipient_country_row").click();
  const shownText = (text) => visible(page, "#display").getByText(text, { exact: true }).last();
  await shownText("Liechtenstein").waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "recipient-form-country-picker");
  await shownText("Liechtenstein").click();
  await eventually(async () => plain(await el("recipient_country_row").textContent()), (t) => t.endsWith("Liechtenstein"),
    "the chosen country on the row", 10000);
  assert.match(await el("recipient_country_row").getAttribute("aria-label") ?? "", /Liechtenstein/,
    "the row reads the chosen country");
  // An account that is no longer complete has no bank.
  await iban.click();
  await page.keyboard.press("End");
  await page.keyboard.press("Backspace");
  await eventually(() => count("recipient_bank_lines"), 0, "the bank lines go with the complete IBAN");
  await closeModal("recipient_form");
});

test("an earlier international recipient opens the form filled; pasting a foreign IBAN into an empty field", async () => {
  await openSearch();
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: "Maison Le Goff" }).last().click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  assert.equal(await input("recipient_account_field").inputValue(), "FR76 3000 6000 0112 3456 7890 189");
  assert.equal(await input("recipient_name_field").inputValue(), "Maison Le Goff");
  assert.equal(await input("recipient_location_field").inputValue(), "29900 Concarneau");
  await eventually(async () => plain(await el("recipient_bank_lines").textContent()), (t) => t.startsWith("Crédit Agricole S.A."),
    "the bank of the earlier recipient's IBAN", 10000);
  assert.equal(await count("recipient_country_row"), 0, "the international layout has no country row");
  await shootLightAndDark(page, "recipient-form-international");
  await tapBack(page);
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");

  await search("Kowalski");
  await el("recipient_search_new_international").click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  const iban = input("recipient_account_field");
  await iban.click();
  // A pasted IBAN with a right-to-left mark, blanks and a tab.
  await paste("\u200fde89 3704\t0044 0532 0130 00");
  await eventually(() => iban.inputValue(), "DE89 3704 0044 0532 0130 00",
    "the pasted IBAN without its mark and tab, upper-cased and grouped");
  await shootLightAndDark(page, "recipient-form-international-new");
  await closeModal("recipient_form");
});

/** A new international recipient for "Jan Kowalski" with a pasted German IBAN and its bank shown. */
async function germanRecipient() {
  await openSearch();
  await search("Jan Kowalski");
  await el("recipient_search_new_international").click();
  await form().waitFor({ timeout: HANG_GUARD_MS });
  await input("recipient_account_field").click();
  await paste("DE89 3704 0044 0532 0130 00");
  await eventually(() => count("recipient_bank_lines"), 1, "the bank of the pasted IBAN", 10000);
  await settled(page);
}

test("the mode button spans its row: its text at the leading edge on one line, the chevron at the trailing edge", async () => {
  await germanRecipient();
  const mode = el("recipient_account_mode");
  const button = await box(mode);
  const field = await box(el("recipient_account_field"));
  assert.ok(button.width >= field.width * 0.95, `the button spans the row (${button.width} of ${field.width} px)`);
  const label = await mode.locator(".text").first().evaluate((text) => {
    const range = document.createRange();
    range.selectNodeContents(text);
    const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
    const b = text.getBoundingClientRect();
    return { lines: lines.size, left: b.left, right: b.right };
  });
  const chevron = await box(mode.locator("img").first());
  assert.equal(label.lines, 1, "the label keeps its line");
  assert.ok(label.left - button.x <= 20, `the text starts at the leading edge (${label.left - button.x} px in)`);
  assert.ok(button.right - chevron.right <= 20, `the chevron ends at the trailing edge (${button.right - chevron.right} px before)`);
  assert.ok(chevron.x - label.right > button.width / 4, "the room between them is the spacer's");
  await closeModal("recipient_form");
});

test("switching to an account number drops the IBAN's bank and keeps the focus, and the typed keys go after the account", async () => {
  await germanRecipient();
  await el("recipient_account_mode").click();
  const account = input("recipient_swift_account_field");
  await account.waitFor({ timeout: HANG_GUARD_MS });
  const focusedIn = () => account.evaluate((node) => node === document.activeElement);
  // The app moves the focus with a render of its own, which a display at rest does not promise.
  await eventually(focusedIn, true, "the account number field has the focus", 10000);
  await settled(page);
  await page.keyboard.type("XY");
  await eventually(() => account.inputValue(), "DE89370400440532013000XY",
    "the typed keys after the account, which has lost its blanks", 10000);
  await settled(page);
  assert.ok(await focusedIn(), "the field keeps the focus");
  assert.equal(await count("recipient_bank_lines"), 0, "the IBAN's bank lines are gone");
  assert.equal(await input("recipient_bic_field").inputValue(), "", "so is its BIC");
  assert.equal(await count("status_banner"), 0, "no warning stands over the account");
  await shootLightAndDark(page, "recipient-form-swift-mode");
  await closeModal("recipient_form");
});
