// Payments sent in the offline demo and closed on the success screen: a domestic payment to a new
// recipient (IBAN typed, bank looked up, address entered), one to a QR-IBAN with a QR reference,
// an international payment in euro and one in yen (a currency without decimals) and an account transfer; a double tap on the send button that
// sends one payment; a pending payment opened, changed and sent again, then deleted. Every step
// shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, chooseCurrency, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
const sentOrders = () => (demo.stderr().match(/offline payments: (POST|PUT) payments answered/g) ?? []).length;
const plain = plainText;
const tile = (label) => shortcutTile(page, label);
const testId = (id) => `[data-testid="${id}"]`;
const input = (id) => el(id).locator("input, textarea").first();
const fieldIn = (id) => wizard().locator(`${testId(id)} input, ${testId(id)} textarea`).first();
const enabled = (id) => takesTaps(el(id));

async function typeAmount(text, formatted) {
  const amount = fieldIn("payment_wizard_amount");
  await typeInto(page, amount, text, text);
  await page.keyboard.press("Tab");
  await eventually(() => amount.inputValue(), formatted, "the amount is formatted once it is left");
}

async function debitAccountChosen() {
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
}

/** Sends the wizard's payment and checks the success screen; returns its text. */
async function sendAndClose(name, expected) {
  await eventually(() => enabled("payment_wizard_submit"), true, "the form is complete", 10000);
  await shootLightAndDark(page, `${name}-form`);
  const before = sentOrders();
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  assert.equal(sentOrders() - before, 1, "one order sent");
  await settled(page);
  const shown = plain(await el("payment_summary").textContent());
  for (const part of expected) assert.match(shown, part);
  await shootLightAndDark(page, `${name}-success`);
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  await eventually(() => count("payment_wizard"), 0, "the wizard closed with it", 10000);
  await settled(page);
  return shown;
}

before(async () => {
  // The debug lines tell how many orders the offline back-end was sent.
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("an account transfer is sent and closed on the success screen", async () => {
  await tile("Account transfer").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await debitAccountChosen();
  await chooseCreditAccount(page, "CH9708352000100471002");
  await typeAmount("1250.5", "1,250.50");
  await sendAndClose("payment-submit-transfer", [/CHF.1,250.50/, /To/, /From/]);
});

/** The recipient search of a new payment, with `text` typed into its field. */
async function searchRecipient(text) {
  await tile("New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await settled(page);
  if (!text) return;
  const field = input("recipient_search_field");
  await field.click();
  await field.pressSequentially(text, { delay: 0 });
  await settled(page);
}

async function typeAt(field, text) {
  await field.click();
  await page.keyboard.press("End");
  await page.keyboard.type(text);
}

/** An earlier recipient from the search: its form filled, then the wizard. */
async function earlierRecipient(account, { complete = true } = {}) {
  await searchRecipient();
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: account }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await settled(page);
  if (complete) await eventually(() => enabled("recipient_use_button"), true, "the earlier recipient is complete", 10000);
}

async function useRecipient() {
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await debitAccountChosen();
}

test("a domestic payment to a new recipient: IBAN typed, bank looked up, address entered, sent", async () => {
  await searchRecipient("ch9300762011623852957");
  await eventually(() => input("recipient_search_field").inputValue(), "CH93 0076 2011 6238 5295 7",
    "the IBAN is grouped as it is typed");
  await shootLightAndDark(page, "payment-submit-new-recipient-search");
  await el("recipient_search_new_domestic").click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(async () => plain(await el("recipient_bank_lines").textContent()), (t) => t.length > 0,
    "the bank of the IBAN's clearing number is looked up", 10000);
  const bank = plain(await el("recipient_bank_lines").textContent());
  await typeAt(input("recipient_name_field"), "Meier");
  await typeAt(input("recipient_zip_field"), "8001");
  await typeAt(input("recipient_city_field"), "Zürich");
  await typeAt(input("recipient_street_field"), "Bahnhofstrasse");
  await input("recipient_street_number_field").focus();
  await page.keyboard.type("12");
  await page.keyboard.press("Tab");
  await eventually(() => enabled("recipient_use_button"), true, "account, name and address complete it", 10000);
  await shootLightAndDark(page, "payment-submit-new-recipient-address");
  await useRecipient();
  await typeAmount("89.95", "89.95");
  await sendAndClose("payment-submit-new-recipient", [/89.95/, /Meier/, /CH93 ?0076 ?2011 ?6238 ?5295 ?7/, /Household/]);
  assert.ok(bank.length > 0, `the bank was shown: ${bank}`);
});

test("a domestic payment to a QR-IBAN with a QR reference is sent", async () => {
  await earlierRecipient("CH4431999123000889012", { complete: false });
  assert.equal(await enabled("recipient_use_button"), false, "a QR-IBAN needs its QR reference");
  const reference = input("recipient_reference_field");
  await typeAt(reference, "210000000003139471430009017");
  await eventually(async () => (await reference.inputValue()).replace(/\s/g, ""), "210000000003139471430009017",
    "the QR reference is taken", 10000);
  await eventually(() => enabled("recipient_use_button"), true, "the QR-IBAN with its reference is complete", 10000);
  await shootLightAndDark(page, "payment-submit-qr-form");
  await useRecipient();
  await typeAmount("1949.75", "1,949.75");
  await sendAndClose("payment-submit-qr", [/1,949.75/, /Robert Schneider AG/, /CH44 ?3199 ?9123 ?0008 ?8901 ?2/]);
});

test("an international payment in euro is sent", async () => {
  await earlierRecipient("DE89370400440532013000");
  await useRecipient();
  await typeAmount("300", "300.00");
  await chooseCurrency(page, "EUR - Euro");
  await sendAndClose("payment-submit-international", [/EUR.300.00/, /DE89 ?3704 ?0044 ?0532 ?0130 ?00/]);
});

test("an international payment in yen is sent and shown without decimals", async () => {
  await earlierRecipient("DE89370400440532013000");
  await useRecipient();
  await chooseCurrency(page, "JPY - Japanese yen");
  await typeAmount("12345", "12,345");
  // The yen has no decimals: the success screen shows the amount as the field did.
  const shown = await sendAndClose("payment-submit-yen", [/JPY.12,345/]);
  assert.doesNotMatch(shown, /JPY.12,345\.\d/, "the yen shown with decimals");
});

test("a double tap on the send button sends one payment", async () => {
  await earlierRecipient("CH5604835012345678009");
  await useRecipient();
  await typeAmount("95", "95.00");
  await eventually(() => enabled("payment_wizard_submit"), true, "the form is complete", 10000);
  const before = sentOrders();
  await el("payment_wizard_submit").dblclick();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
  assert.equal(await count("payment_summary"), 1, "one success screen for the two taps");
  await shootLightAndDark(page, "payment-submit-double-tap-success");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  await settled(page);
  assert.equal(await count("payment_summary"), 0, "no second success screen follows");
  assert.equal(await count("payment_wizard"), 0, "the wizard closed");
  assert.equal(sentOrders() - before, 1, "the back-end got one order for the two taps");
});

/** The demo's pending payment, opened by the app's deep link as a notification or link would. */
async function openPendingPayment(amount = "95.00") {
  await page.fill("#open-url", "//payments/detail?paymentId=PAY-000047&orderId=ORG-000047");
  await page.click("#open-url-send");
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => fieldIn("payment_wizard_amount").inputValue(), amount, "the pending payment fills the form", 10000);
  await eventually(async () => plain(await el("payment_wizard_recipient_row").textContent()), (t) => t.includes("Elsbeth Zwahlen"),
    "the pending payment's recipient", 10000);
  await settled(page);
}

test("a pending payment is changed and sent again, then deleted", async () => {
  await openPendingPayment();
  await shootLightAndDark(page, "payment-submit-pending-opened");
  assert.match(plain(await el("payment_wizard_submit").textContent()), /Save changes/);
  const amount = fieldIn("payment_wizard_amount");
  await amount.click();
  await amount.fill("");
  await amount.pressSequentially("120", { delay: 20 });
  await page.keyboard.press("Tab");
  await eventually(() => amount.inputValue(), "120.00", "the new amount", 10000);
  await sendAndClose("payment-submit-pending-changed", [/120.00/, /Elsbeth Zwahlen/]);

  // The demo keeps the change: opened again, the payment holds the amount it was changed to.
  await openPendingPayment("120.00");
  await el("payment_wizard_delete").click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await dialog.textContent()), /Delete payment/);
  await shootLightAndDark(page, "payment-submit-pending-delete");
  await dialog.getByText("Delete payment", { exact: true }).last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closes once the payment is deleted", 10000);
  assert.equal(await count("payment_summary"), 0, "a deletion shows no success screen");
  await settled(page);
  await shootLightAndDark(page, "payment-submit-pending-deleted");
});
