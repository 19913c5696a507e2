// The payment lists in the offline demo, opened by the app's deep links as the hub and the to-dos
// do: the pending payments listed by month with their total, searched, and one opened in the
// wizard; the cancelled payments; a payment to authorise approved from its list; all payments of
// an order cancelled. Every screen shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { closeTop as closeTopOf, openRoute, plainText, takesTaps } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());

const open = (route, screen) => openRoute(page, route, screen);
const closeTop = (screen) => closeTopOf(page, screen);

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  // The home screen settles with its to-dos; a screen opened before that may be closed again.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("the pending payments are listed by month, searched, and one opens in the wizard", async () => {
  await open("//payments/pending", "pending_payments");
  await eventually(() => text("single_payments_list"), (t) => t.includes("Immobilien Seeblick AG"), "the pending payments", 10000);
  const shown = await text("single_payments_list");
  // The demo's planned payments start on the device's day at the earliest (shipped from 18 December 2026).
  const firstMonth = new Date(Math.max(Date.now(), Date.UTC(2026, 11, 18)))
    .toLocaleString("en-GB", { month: "long", year: "numeric", timeZone: "UTC" });
  for (const part of [new RegExp(firstMonth, "i"), /Total/]) assert.match(shown, part);
  // What the rows add up to, a total for each currency: not one order's own sum (2,762.40).
  assert.match(shown, /Total ?CHF ?2,857\.40/);
  assert.match(shown, /Total ?EUR ?480\.00/);
  assert.doesNotMatch(shown, /2,762\.40/);
  assert.match(shown, /Ready for execution/, "the bank's state names, in the app's language");
  assert.doesNotMatch(shown, /READY_FOR_EXECUTION|SIGNATURE_MISSING/);
  await shootLightAndDark(page, "payment-lists-pending");

  const field = el("single_payments_search").locator("input").first();
  await field.click();
  await field.pressSequentially("Zwahlen", { delay: 20 });
  await eventually(() => text("single_payments_list"), (t) => t.includes("Elsbeth Zwahlen") && !t.includes("Total"),
    "the hits replace the months and the total", 10000);
  await shootLightAndDark(page, "payment-lists-pending-search");

  await el("payment_row_10:PAY-000047/ORG-000047").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Elsbeth Zwahlen"), "the wizard shows the payment", 10000);
  await shootLightAndDark(page, "payment-lists-pending-opened");
  await closeTop("payment_wizard");
  await eventually(() => count("pending_payments"), 1, "back on the list", 10000);
  await closeTop("pending_payments");
});

test("each planned payment opens with its own recipient and amount", async () => {
  await open("//payments/pending", "pending_payments");
  await eventually(() => text("single_payments_list"), (t) => t.includes("Maison Le Goff"), "the pending payments", 10000);
  for (const [row, recipient, amount] of [
    ["PAY-000045/ORG-000045", "Immobilien Seeblick AG", /2,150\.00/],
    ["PAY-000046/ORG-000045", "Krankenkasse Alpina", /612\.40/],
    ["PAY-000048/ORG-000048", "Maison Le Goff", /480\.00/],
  ]) {
    await el(`payment_row_10:${row}`).click();
    await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
    await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
      (t) => t.includes(recipient), `the wizard shows ${row}`, 10000);
    const shown = await text("payment_wizard");
    assert.match(shown, amount, row);
    assert.doesNotMatch(shown, /Energie Thun|187\.35/, `${row}: not another payment's slip`);
    if (row.startsWith("PAY-000048")) await shootLightAndDark(page, "payment-lists-pending-abroad-opened");
    await closeTop("payment_wizard");
    await eventually(() => count("pending_payments"), 1, "back on the list", 10000);
  }
  await closeTop("pending_payments");
});

test("the cancelled payments have neither search nor total", async () => {
  await open("//payments/cancelled", "cancelled_payments");
  await eventually(() => text("single_payments_list"), (t) => t.includes("Hotel Schweizerhof"), "the cancelled payments", 10000);
  assert.equal(await count("single_payments_search"), 0);
  assert.doesNotMatch(await text("single_payments_list"), /Total/);
  await shootLightAndDark(page, "payment-lists-cancelled");
  await closeTop("cancelled_payments");
});

test("a payment to authorise is approved from its list", async () => {
  await open("//payments/approve", "payments_to_authorise");
  // The standing orders to approve come with a call of their own, after or before the payments.
  await eventually(() => text("payments_to_authorise_list"), (t) => t.includes("Garage Brunner") && t.includes("Noah Brunner"),
    "the payments and the standing orders to authorise", 10000);
  const shown = await text("payments_to_authorise_list");
  for (const part of [/Created by Beat Brunner/, /Noah Brunner/]) assert.match(shown, part);
  await shootLightAndDark(page, "payment-lists-to-authorise");
  await el("payment_row_10:PAY-000049/ORG-000049").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Garage Brunner"), "the wizard shows the payment to authorise", 10000);
  await shootLightAndDark(page, "payment-lists-to-authorise-opened");
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await shootLightAndDark(page, "payment-lists-to-authorise-approved");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closed with the summary", 10000);
  await eventually(() => count("payments_to_authorise"), 1, "back on the list", 10000);
  await closeTop("payments_to_authorise");
});

test("all payments of an order are cancelled from a payment of that order", async () => {
  await open("//payments/detail?paymentId=PAY-000046&orderId=ORG-000045", "payment_wizard");
  await eventually(async () => plainText(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Krankenkasse Alpina"), "the wizard shows the order's payment", 10000);
  await visible(page, byTestId("payment_wizard")).last().getByText("Cancel payment", { exact: true }).last().click();
  await untilVisible(page, byTestId("cancel_payments"), "the element cancel_payments");
  await eventually(() => text("cancel_payments"), (t) => t.includes("Immobilien Seeblick AG") && t.includes("Krankenkasse Alpina"),
    "the order's payments", 10000);
  assert.match(await text("cancel_payments"), /CHF 2,762.40/);
  assert.equal(await takesTaps(el("cancel_payments_submit")), false, "disabled until accepted");
  await shootLightAndDark(page, "payment-lists-cancel-order");
  await el("cancel_payments_accept").click();
  await eventually(() => takesTaps(el("cancel_payments_submit")), true, "enabled once accepted");
  await el("cancel_payments_submit").click();
  await untilVisible(page, byTestId("cancel_payments_confirmation"), "the element cancel_payments_confirmation");
  const confirmed = await text("cancel_payments_confirmation");
  for (const part of [/Payments cancelled/, /Immobilien Seeblick AG/, /Krankenkasse Alpina/, /2,762.40/]) assert.match(confirmed, part);
  await shootLightAndDark(page, "payment-lists-cancel-order-confirmed");
  await el("cancel_payments_ok").click();
  await eventually(() => count("cancel_payments_confirmation"), 0, "the confirmation closed", 10000);
  await eventually(() => count("payment_wizard"), 0, "with the screens under it", 10000);
});
