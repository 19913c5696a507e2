// The success screen after a payment in the offline demo: a domestic payment to the demo's
// landlord, a biller of the e-bill service, shows its rows and the offer to receive its bills as
// e-bills; accepting adds the biller (information banner) and the offer goes, and a biller that
// refuses ends it with the warning banner. The tiles "New
// payment" and "Scan bill" open the recipient search or the scanner in place of the summary and the
// sent wizard. A monthly standing order's summary lists its recurrence under the amount. Every step
// shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, openAccountTransfer, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
const text = async (id) => plainText(await el(id).textContent());
const layers = () => page.locator("#display .presentation").count();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

/** Closes every presented layer (a summary with its OK, the others with their cancel or close
 * button) until none is left. */
async function closeLayers() {
  if (await count("payment_summary")) {
    await el("payment_summary_close").click();
    await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  }
  for (let i = 0; i < 4 && (await layers()) > 0; ++i) {
    const before = await layers();
    const cancel = visible(page, "#display .presentation button, #display .presentation .button")
      .filter({ hasText: /^(Cancel|Close)$/ }).last();
    if ((await cancel.count()) === 0) break;
    await cancel.click();
    await eventually(layers, (n) => n < before, "a layer closed", 10000);
  }
  await settled(page);
}

/** A domestic payment of `amount` to the earlier recipient with the IBAN `account`, sent; the summary shown. */
async function payEarlierRecipient(account, amount, formatted) {
  await shortcutTile(page, "New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("recipient_search_row"), (n) => n >= 8, "the earlier recipients", 10000);
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: account }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => text("payment_wizard_debit_row"), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
  const field = wizard().locator('[data-testid="payment_wizard_amount"] input').first();
  await typeInto(page, field, amount, amount);
  await page.keyboard.press("Tab");
  await eventually(() => field.inputValue(), formatted, "the amount is formatted once it is left");
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the form is complete", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
}

test("a payment to a biller offers its bills as e-bills, and accepting adds the biller", async () => {
  await payEarlierRecipient("CH9300762011623852957", "1850", "1,850.00");
  const shown = await text("payment_summary");
  for (const part of [/Payment on \w{3} \d\d, \d{4}/, /Amount/, /CHF.1,850.00/, /To/,
    /Immobilien Seeblick AG/, /CH93 ?0076 ?2011 ?6238 ?5295 ?7/i, /From/, /Household/])
    assert.match(shown, part);
  await eventually(() => count("payment_summary_ebill_offer"), 1, "the e-bill offer for the biller", 10000);
  assert.match(await text("payment_summary_ebill_offer"), /Receive bills as eBill/);
  for (const tile of ["payment_summary_new_payment", "payment_summary_scan_invoice"])
    assert.equal(await count(tile), 1, `the tile ${tile}`);
  await shootLightAndDark(page, "payment-summary-ebill-offer");

  await el("payment_summary_ebill_offer").click();
  const sheet = page.locator("#display .alert-layer").last();
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  const asked = plainText(await sheet.textContent());
  assert.match(asked, /Switch to eBill\?/);
  assert.match(asked, /receive bills from Immobilien Seeblick AG as eBill/);
  await shootLightAndDark(page, "payment-summary-ebill-question");
  await sheet.getByText("Add", { exact: true }).last().click();
  await eventually(() => count("payment_summary_ebill_info_banner"), 1, "the biller is added", 10000);
  assert.match(await text("payment_summary_ebill_info_banner"), /Request sent.*future bills directly in eBill/);
  await eventually(() => count("payment_summary_ebill_offer"), 0, "the offer is gone", 10000);
  assert.equal(await count("payment_summary_ebill_error_banner"), 0);
  await shootLightAndDark(page, "payment-summary-ebill-added");

  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  await eventually(() => count("payment_wizard"), 0, "with the wizard under it", 10000);
  await settled(page);
});

test("a biller that refuses the subscription ends the offer with the warning banner", async () => {
  await closeLayers();
  await payEarlierRecipient("CH4708390012345678901", "640", "640.00");
  await eventually(() => count("payment_summary_ebill_offer"), 1, "the e-bill offer for the biller", 10000);
  await el("payment_summary_ebill_offer").click();
  const sheet = page.locator("#display .alert-layer").last();
  await sheet.waitFor({ timeout: HANG_GUARD_MS });
  await sheet.getByText("Add", { exact: true }).last().click();
  await eventually(() => count("payment_summary_ebill_error_banner"), 1, "the subscription failed", 10000);
  assert.match(await text("payment_summary_ebill_error_banner"), /Request failed.*could not be sent/);
  assert.equal(await count("payment_summary_ebill_offer"), 0, "the offer is gone all the same");
  assert.equal(await count("payment_summary_ebill_info_banner"), 0);
  await shootLightAndDark(page, "payment-summary-ebill-refused");
  await closeLayers();
});

test("a recipient who sends no e-bills gets no offer; the tiles open the next payment in the summary's place", async () => {
  await closeLayers();
  await payEarlierRecipient("CH7200235123456789012", "12.5", "12.50");
  assert.match(await text("payment_summary"), /Bäckerei Müller/);
  await settled(page);
  assert.equal(await count("payment_summary_ebill_offer"), 0, "no biller, no offer");

  await el("payment_summary_new_payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await eventually(() => count("payment_summary"), 0, "the summary made way", 10000);
  await eventually(() => count("payment_wizard"), 0, "so did the sent wizard", 10000);
  await settled(page);
  await shootLightAndDark(page, "payment-summary-new-payment");
  await closeLayers();
  assert.equal(await layers(), 0, "nothing left under the new payment");

  await payEarlierRecipient("CH7200235123456789012", "7", "7.00");
  await el("payment_summary_scan_invoice").click();
  await untilVisible(page, byTestId("payment_scanner_view"), "the element payment_scanner_view");
  await eventually(() => count("payment_summary"), 0, "the summary made way for the scanner", 10000);
  await eventually(() => count("payment_wizard"), 0, "and so did the wizard", 10000);
  // The scanner asks for the camera first.
  const prompt = page.locator(".system-alert");
  await prompt.waitFor({ timeout: HANG_GUARD_MS });
  await prompt.getByText("Allow", { exact: true }).click();
  await settled(page);
  await shootLightAndDark(page, "payment-summary-scanner");
  await closeLayers();
  assert.equal(await layers(), 0, "nothing left under the scanner");
});

test("a monthly standing order's summary lists its recurrence under the amount", async () => {
  await closeLayers();
  await openAccountTransfer(page);
  await settled(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
  const amount = wizard().locator('[data-testid="payment_wizard_amount"] input').first();
  await typeInto(page, amount, "300", "300");
  await page.keyboard.press("Tab");
  await el("payment_wizard_execution_kind").getByText("Standing order").click();
  await untilVisible(page, byTestId("standing_order_repetition"), "the element standing_order_repetition");
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the standing order is complete", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
  assert.match(await text("payment_summary"), /Standing order (created|set up)|standing order/i);
  const row = await text("payment_summary_amount");
  assert.match(row, /CHF.300.00/);
  assert.match(row, /Monthly/, "the recurrence under the amount");
  assert.equal(await count("payment_summary_ebill_offer"), 0, "a transfer offers no e-bills");
  await shootLightAndDark(page, "payment-summary-standing-order");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  await settled(page);
});
