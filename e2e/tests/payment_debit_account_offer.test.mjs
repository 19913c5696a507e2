// A payment in euro to an earlier recipient abroad, started from the franc account Household in the
// offline demo: the wizard offers the customer's euro account without changing the debit account.
// Paid without taking the offer, the francs account is debited; with the offer taken, the euro
// account is. Every step shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCurrency, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
const debitRow = async () => plainText(await el("payment_wizard_debit_row").textContent());
const offer = () => visible(page, byTestId("status_banner")).filter({ hasText: "Account in the payment's currency" }).last();
const offerCount = () => visible(page, byTestId("status_banner")).filter({ hasText: "Account in the payment's currency" }).count();
const changed = () => visible(page, byTestId("status_banner")).filter({ hasText: "Debit account changed" }).count();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
});

after(async () => demo?.end());

/** From home: 300 in euro to the earlier German recipient, the offer of another account shown. */
async function euroPaymentFromHousehold() {
  await shortcutTile(page, "New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await settled(page);
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: "DE89370400440532013000" }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
  await settled(page);
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(debitRow, (t) => t.includes("Household"), "the francs account Household is the debit account", 10000);
  const amount = wizard().locator('[data-testid="payment_wizard_amount"] input').first();
  await typeInto(page, amount, "300", "300");
  await page.keyboard.press("Tab");
  await chooseCurrency(page, "EUR - Euro");
  await offer().waitFor({ timeout: HANG_GUARD_MS });
  const offered = plainText(await offer().textContent());
  assert.match(offered, /can be debited to the account of .+ in EUR with the number/, "an offer, not a change");
  assert.match(offered, /Change debit account/);
  assert.equal(await changed(), 0, "nothing said to be changed while the offer stands");
  assert.match(await debitRow(), /Household/, "the debit account stays until the offer is taken");
  return offered.match(/with the number (.+?)\.\s*Change/)?.[1]?.replace(/[\s.]/g, "");
}

/** Sends the payment and returns the success screen's text. */
async function pay(name) {
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the payment is complete", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
  const shown = plainText(await el("payment_summary").textContent());
  await shootLightAndDark(page, name);
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  await eventually(() => count("payment_wizard"), 0, "the wizard closed with it", 10000);
  await settled(page);
  return shown;
}

test("without taking the offer the payment in euro is debited to the francs account", async () => {
  await euroPaymentFromHousehold();
  await offer().scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "payment-debit-offer");
  const shown = await pay("payment-debit-offer-not-taken-success");
  assert.match(shown, /EUR.300\.00/);
  assert.match(shown, /From ?Regula Brunner-Zwahlen ?Household/, `the francs account is debited: ${shown}`);
});

test("with the offer taken the payment in euro is debited to the euro account", async () => {
  const number = await euroPaymentFromHousehold();
  assert.ok(number, "the offer names the euro account's number");
  await offer().getByText("Change debit account", { exact: true }).click();
  await eventually(changed, 1, "the change is confirmed", 10000);
  await eventually(offerCount, 0, "the offer gives way to the confirmation", 10000);
  const from = await debitRow();
  assert.ok(!from.includes("Household") && from.replace(/\s/g, "").includes(number) && /EUR/.test(from),
    `the euro account ${number} is the debit account: ${from}`);
  const euroAccount = from.match(/Regula Brunner-Zwahlen ?(.+?) ?CH/)?.[1];
  await visible(page, byTestId("status_banner")).filter({ hasText: "Debit account changed" }).last().scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "payment-debit-offer-taken");
  const shown = await pay("payment-debit-offer-taken-success");
  assert.match(shown, /EUR.300\.00/);
  assert.ok(euroAccount && shown.includes(euroAccount) && !shown.includes("Household"),
    `the euro account ${euroAccount} is debited: ${shown}`);
});
