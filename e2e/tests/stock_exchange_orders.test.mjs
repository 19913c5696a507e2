// The customer's stock-exchange orders in the offline demo, reached from the trading tab's orders
// tile: the list by month of creation (this year's months by name, last year's with the year),
// one order's details, and cancelling orders the way the demo back-end answers them
// (VestrelTrading/tests/Offline/README.md): ORD-7001 is cancelled, ORD-7003 is refused because it is
// being executed, ORD-7004 can no longer be cancelled. A cancelled order lists as such when the list
// shows again. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const count = (id) => shown(byTestId(id)).count();
const shoot = (name) => shootLightAndDark(page, name);
const plain = (value) => (value ?? "").replace(/\s+/g, " ").trim();
// The texts of an element run together (no space between its lines).
const text = async (id) => plain(await el(id).textContent());
const backs = () => page.locator("#display .navigation-back:not([data-hvk-closing] *) >> visible=true");

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
  await el("trading_tile_orders").click();
  await untilVisible(page, byTestId("stock_exchange_orders"), "the element stock_exchange_orders");
});

after(async () => demo?.end());

/** The texts inside the shown elements of `selector` that run past the right edge of their list row. */
const textsRunningOut = (selector) =>
  shown(selector).evaluateAll((nodes) => nodes.flatMap((node) =>
    [...node.querySelectorAll(".text")]
      .filter((text) => text.getBoundingClientRect().right > (text.closest(".list-row") ?? node).getBoundingClientRect().right + 0.5)
      .map((text) => text.textContent)));

/** The list once its load has answered. */
async function listLoaded() {
  await el("stock_exchange_order_ORD-7001").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => shown("#display [data-testid^=loading_view]").count(), 0, "the list has loaded", 15000);
  await settled(page);
}

// Every test starts on the list, whatever the one before left open.
beforeEach(async () => {
  while ((await backs().count()) > 0) await tapBack(page);
  await listLoaded();
});

/** The details of `orderId`, once its accounts have arrived. */
async function openOrder(orderId) {
  await el(`stock_exchange_order_${orderId}`).click();
  await untilVisible(page, byTestId("stock_exchange_order_details"), "the element stock_exchange_order_details");
  await eventually(async () => (await text("order_details_cash_account")).length > 0, true,
    "the cash account has arrived", 15000);
  await eventually(() => shown("#display [data-testid^=loading_view]").count(), 0, "the details have loaded", 15000);
  await settled(page);
}

/** Taps the cancel row and confirms in the dialog; the dialog is shot first. */
async function confirmCancellation(shot) {
  await el("order_details_cancel").click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await dialog.textContent()), /Do you really want to cancel this order\?/);
  if (shot) await shoot(shot);
  await dialog.getByText("Yes, cancel order", { exact: true }).last().click();
  await eventually(() => page.locator("#display .alert-layer >> visible=true").count(), 0, "the dialog has closed", 10000);
}

test("the orders are listed by month of creation, newest first", async () => {
  const sections = await shown("#display [data-testid^=stock_exchange_orders_section_]").evaluateAll((nodes) =>
    nodes.map((node) => node.getAttribute("data-testid")));
  assert.deepEqual(sections, ["ORD-7001", "ORD-7004", "ORD-7005", "ORD-7006"].map((id) => `stock_exchange_orders_section_${id}`));
  const headers = [];
  for (const id of sections) headers.push(plain(await shown(`#display [data-testid="${id}"]`).last().textContent()));
  // A month of this year stands alone, one of another carries its year: the demo's newest orders
  // are of December 2026, so what their header shows depends on the day the test runs.
  if (new Date().getFullYear() === 2026) assert.match(headers[0], /^December(?! 2026)/, "this year's month stands alone");
  else assert.match(headers[0], /^December 2026/, "a month of an earlier year carries its year");
  assert.match(headers[3], /^December 2025/);

  // Newest first inside the month: 27, 22, 21 and 18 December.
  const rows = await shown(`${byTestId("stock_exchange_orders_section_ORD-7001")} [data-testid^=stock_exchange_order_ORD]`)
    .evaluateAll((nodes) => nodes.map((node) => node.getAttribute("data-testid").replace("stock_exchange_order_", "")));
  assert.deepEqual(rows, ["ORD-7007", "ORD-7003", "ORD-7001", "ORD-7002"]);

  const byAmount = await text("stock_exchange_order_ORD-7007");
  assert.match(byAmount, /Bitcoin/);
  assert.match(byAmount, /Buy:-USD/, "an order by amount shows no quantity");
  assert.match(byAmount, /USD 2,500\.00/);
  assert.match(await text("stock_exchange_order_ORD-7005"), /Buy:CHF 5,000\.00/, "a nominal value is an amount");
  assert.match(await text("stock_exchange_order_ORD-7001"), /Buy:20 units/);
  // At market without a trading amount: 15 units at the place's rate, never negative.
  assert.match(await text("stock_exchange_order_ORD-7003"), /CHF 2,233\.80/);
  // A long security name ends within its row.
  assert.deepEqual(await textsRunningOut("#display [data-testid^=stock_exchange_order_ORD]"), []);
  await shoot("stock-exchange-orders");
});

test("an order's details show its security, limits, accounts and profile", async () => {
  await openOrder("ORD-7002");
  assert.match(await text("order_details_information"), /Helvetia Green Energy AG/);
  assert.match(await text("order_details_information"), /Sell/);
  assert.match(await text("order_details_limit_type"), /Stop Limit/);
  assert.match(await text("order_details_rate_limit"), /CHF 61\.00/);
  assert.match(await text("order_details_trigger_limit"), /CHF 61\.50/);
  assert.match(await text("order_details_indicative_order"), /CHF 3,050\.00/);
  assert.match(await text("order_details_custody_account"), /Regula Brunner-Zwahlen/);
  assert.ok((await count("order_details_profile")) > 0);
  assert.ok((await count("order_details_cancel")) > 0, "an open order can be cancelled");
  // The security's full name wraps within its row.
  assert.match(await text("order_details_name"), /Helvetia Green Energy AG, registered share/);
  assert.deepEqual(await textsRunningOut("#display [data-testid^=order_details_]"), []);
  await shoot("stock-exchange-order-details");
  await el("order_details_profile").scrollIntoViewIfNeeded();
  await shoot("stock-exchange-order-details-accounts");
});

test("an order being executed cannot be cancelled any more", async () => {
  await openOrder("ORD-7004");
  assert.equal(await count("order_details_cancel"), 0);
  await el("order_details_not_cancelable").scrollIntoViewIfNeeded();
  assert.match(await text("order_details_not_cancelable"), /This order can no longer be cancelled/);
  await shoot("stock-exchange-order-not-cancelable");
});

test("a confirmed cancellation shows the bank's answer and the list then shows the order cancelled", async () => {
  await openOrder("ORD-7001");
  await confirmCancellation("stock-exchange-order-cancel-confirmation");
  await untilVisible(page, byTestId("order_details_cancel_answer"), "the element order_details_cancel_answer");
  assert.match(await text("order_details_cancel_answer"), /Your order was cancelled\./);
  assert.equal(await count("order_details_cancel"), 0, "the cancel row is gone");
  await el("order_details_cancel_answer").scrollIntoViewIfNeeded();
  await shoot("stock-exchange-order-cancelled");

  await tapBack(page);
  await eventually(() => text("stock_exchange_order_ORD-7001"), (row) => row.includes("Cancelled"),
    "the list has loaded again", 15000);
  await openOrder("ORD-7001");
  assert.equal(await count("order_details_cancel"), 0);
  assert.ok((await count("order_details_not_cancelable")) > 0);
});

test("a refused cancellation keeps the order open under the bank's error", async () => {
  await openOrder("ORD-7003");
  await confirmCancellation();
  await untilVisible(page, byTestId("order_details_cancel_error"), "the element order_details_cancel_error");
  assert.match(await text("order_details_cancel_error"), /Cancellation not possible/);
  assert.ok((await count("order_details_cancel")) > 0, "the customer can try again");
  await el("order_details_cancel_error").scrollIntoViewIfNeeded();
  await shoot("stock-exchange-order-cancel-refused");
});
