// A monthly standing order to a new domestic recipient typed by IBAN, on a Swiss German device:
// set up with its first execution, day of the month and end date, then reopened from the list and
// changed. The order comes back without its bank's lines, as it was sent: the wizard looks the bank
// up again, and the changed amount is saved. Every step shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, shownViews, untilVisible, visible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const { el, count, input, text } = shownViews(() => page);
const wizard = () => el("payment_wizard");
const amountField = () => wizard().locator('[data-testid="payment_wizard_amount"] input').first();
const iban = "CH89 0023 5000 0123 4567 8";

before(async () => {
  demo = await startLoggedInDemo(["--language", "de", "--region", "CH"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
});

after(async () => demo?.end());

/** A date picker's field filled with an ISO day and left, as a pasted date is. */
async function pickDate(id, isoDay) {
  const field = visible(page, `#display input.date-picker-input[data-testid="${id}"]`).last();
  await field.fill(isoDay);
  await field.evaluate((node) => node.blur());
  await eventually(() => field.getAttribute("value"), isoDay, `${id} holds ${isoDay}`);
  await settled(page);
}

/** Types into the field of `id` after what it holds. */
async function typeAt(id, typed) {
  await input(id).click();
  await page.keyboard.press("End");
  await page.keyboard.type(typed);
}

/** From home: the new payment to Hans Tester, typed by IBAN, taken into the wizard. */
async function newPaymentToHansTester() {
  await shortcutTile(page, "Neue Zahlung").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await settled(page);
  await input("recipient_search_field").click();
  await input("recipient_search_field").pressSequentially(iban.replace(/ /g, ""), { delay: 0 });
  await eventually(() => count("recipient_search_new_domestic"), 1, "the new domestic recipient's row");
  await el("recipient_search_new_domestic").click();
  await el("recipient_form").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => (await text("recipient_bank_lines")).length > 0, true, "the IBAN's bank is found", 10000);
  await typeAt("recipient_name_field", "Hans Tester");
  await typeAt("recipient_zip_field", "3000");
  await typeAt("recipient_city_field", "Bern");
  await page.keyboard.press("Tab");
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the recipient is complete", 10000);
  await settled(page);
  await el("recipient_use_button").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()), (t) => t.length > 0,
    "the default debit account is chosen", 10000);
}

/** Replaces the wizard's amount with `typed` and waits until it reads `shown`. */
async function changeAmount(typed, shown) {
  await amountField().click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(typed);
  await page.keyboard.press("Tab");
  await eventually(() => amountField().inputValue(), (v) => v.replace(/[’' ]/g, "") === shown, `the amount ${shown}`, 10000);
}

/** Saves the changed order in the wizard and closes its success screen. */
async function saveChanges() {
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the changed order can be saved", 10000);
  assert.match(await text("payment_wizard_submit"), /Änderungen speichern/);
  await el("payment_wizard_submit").click();
  await eventually(() => count("payment_wizard"), 0, "the changed order is saved", 15000);
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
}

test("a standing order to a new domestic recipient typed by IBAN is set up", async () => {
  await newPaymentToHansTester();
  await typeInto(page, amountField(), "75.25", "75.25");
  await page.keyboard.press("Tab");

  await el("payment_wizard_execution_kind").getByText("Dauerauftrag", { exact: true }).click();
  await untilVisible(page, byTestId("standing_order_first_execution"), "the element standing_order_first_execution");
  await settled(page);
  await pickDate("standing_order_first_execution", "2027-02-15");
  await el("standing_order_day_of_month").locator(".text").last().click();
  await el("standing_order_day_of_month").locator("select").selectOption({ label: "28" });
  await eventually(() => text("standing_order_day_of_month"), (t) => /28\s*$/.test(t.replace(/\s+$/, "")) || t.includes("28"),
    "the 28th is chosen", 10000);
  await el("standing_order_end_rule").locator(".menu-label").click();
  await el("standing_order_end_rule").locator(".menu-choice", { hasText: "Bis zu einem Datum" }).click();
  await untilVisible(page, byTestId("standing_order_end_date"), "the element standing_order_end_date");
  await pickDate("standing_order_end_date", "2027-06-30");
  await eventually(() => count("standing_order_future_executions"), 1, "the next executions are shown", 10000);
  // The 28th of February 2027 is a Sunday: the order runs the working day before.
  assert.match(await text("standing_order_future_executions"), /^Nächste Ausführung ?Fr ?26\. Feb\. 2027/);
  await shootLightAndDark(page, "standing-order-domestic-new");

  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the standing order is complete", 10000);
  assert.match(await text("payment_wizard_submit"), /Dauerauftrag erfassen/);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  const summary = plainText(await el("payment_summary").textContent());
  assert.match(summary, /Hans Tester/);
  await shootLightAndDark(page, "standing-order-domestic-new-success");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
});

test("the standing order is reopened from the list, its amount changed and saved", async () => {
  await backToRoot(page);
  await openTab(page, appText("generic_payment", "de"));
  await untilVisible(page, byTestId("payments_overview"), "the element payments_overview");
  await settled(page);
  await el("payments_entry_standing_orders").click();
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  const row = visible(page, `${byTestId("standing_orders_list")} [data-testid^="payment_row_"]`).filter({ hasText: "Hans Tester" }).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await row.textContent()), /75\.25/);
  await row.click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Hans Tester") && t.includes(iban), "the wizard shows the order's recipient", 10000);
  await eventually(() => amountField().inputValue(), (v) => v.replace(/[’' ]/g, "") === "75.25", "its amount", 10000);
  assert.match(await text("payment_wizard_submit"), /Änderungen speichern/);
  await settled(page);
  await shootLightAndDark(page, "standing-order-domestic-reopened");

  await changeAmount("80,4", "80.40");
  await settled(page);
  await shootLightAndDark(page, "standing-order-domestic-changed");
  await saveChanges();
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  await eventually(async () => plainText(await row.textContent()), (t) => t.includes("80.40"),
    "the list shows the changed amount", 10000);
});

test("a one-off payment to the same recipient, reopened from the pending ones, is changed and saved", async () => {
  await openTab(page, appText("generic_home", "de"));
  await backToRoot(page);
  await newPaymentToHansTester();
  await typeInto(page, amountField(), "120", "120");
  await page.keyboard.press("Tab");
  await pickDate("payment_wizard_execution_date", "2027-02-15");
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the payment is complete", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);

  await page.fill("#open-url", "//payments/pending");
  await page.click("#open-url-send");
  await el("pending_payments").waitFor({ timeout: HANG_GUARD_MS });
  const row = visible(page, `${byTestId("single_payments_list")} [data-testid^="payment_row_"]`).filter({ hasText: "Hans Tester" }).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await row.click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Hans Tester") && t.includes(iban), "the wizard shows the payment's recipient", 10000);
  await eventually(() => amountField().inputValue(), (v) => v.replace(/[’' ]/g, "") === "120.00", "its amount", 10000);
  await changeAmount("130,5", "130.50");
  await settled(page);
  await shootLightAndDark(page, "payment-domestic-pending-changed");
  await saveChanges();
});
