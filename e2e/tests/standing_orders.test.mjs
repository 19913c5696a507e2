// A monthly standing order in the offline demo: set up in the payment wizard with its next
// execution dates, then the demo's standing order opened, paused for a period and saved, and
// deleted.
// Every step shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, openAccountTransfer, plainText, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
const plain = plainText;
const text = async (id) => plain(await el(id).textContent());

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1" });
  page = demo.page;
  await el("shortcuts_strip").waitFor({ timeout: 20000 });
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: 20000 });
});

after(async () => demo?.end());

test("a monthly standing order is set up with its next execution dates", async () => {
  await openAccountTransfer(page);
  await settled(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
  const amount = wizard().locator('[data-testid="payment_wizard_amount"] input').first();
  await typeInto(page, amount, "300", "300");
  await page.keyboard.press("Tab");

  await el("payment_wizard_execution_kind").getByText("Standing order").click();
  await el("standing_order_repetition").waitFor({ timeout: 10000 });
  assert.match(await text("standing_order_repetition"), /Monthly/, "a new standing order repeats monthly");
  for (const row of ["standing_order_first_execution", "standing_order_day_of_month", "standing_order_weekend_rule",
    "standing_order_end_rule"])
    assert.equal(await count(row), 1, `the row ${row} is shown`);
  await eventually(() => count("standing_order_future_executions"), 1, "the next execution dates are shown", 10000);
  const dates = await text("standing_order_future_executions");
  assert.match(dates, /Next execution/i);
  for (const day of ["Jan 01, 2027", "Feb 01, 2027", "May 03, 2027", "Jun 01, 2027"])
    assert.ok(dates.includes(day), `the date ${day} is among ${dates}`);
  await settled(page);
  await shootLightAndDark(page, "standing-order-new");

  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the standing order is complete", 10000);
  assert.match(await text("payment_wizard_submit"), /Set up standing order/);
  await el("payment_wizard_submit").click();
  await eventually(() => count("payment_wizard"), 0, "the standing order went through", 15000);
  await settled(page);
  if (await count("payment_summary")) {
    await shootLightAndDark(page, "standing-order-new-success");
    await el("payment_summary_close").click();
    await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  }
});

/** The demo's monthly standing order, opened by the app's deep link. */
async function openStandingOrder() {
  await page.fill("#open-url", "//payments/detail?paymentId=PAY-000040&orderId=ORG-000040&isStandingOrder=true");
  await page.click("#open-url-send");
  await wizard().waitFor({ timeout: 10000 });
  await el("standing_order_repetition").waitFor({ timeout: 10000 });
  await settled(page);
}

test("the demo's standing order is paused for a period, saved, and then deleted", async () => {
  await openStandingOrder();
  await el("standing_order_pause").waitFor({ timeout: 10000 });
  await shootLightAndDark(page, "standing-order-opened");
  assert.equal(await count("standing_order_pause_start"), 0, "no pause dates while the pause is off");
  await el("standing_order_pause").click();
  await el("standing_order_pause_start").waitFor({ timeout: 10000 });
  assert.match(await text("standing_order_pause_end"), /Until revoked/, "a new pause runs until revoked");
  await el("standing_order_pause_until_revoked").click();
  await el("standing_order_pause_clear_end").waitFor({ timeout: 10000 });
  await settled(page);
  await shootLightAndDark(page, "standing-order-paused");

  // The pause takes effect with the saved order.
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the paused order can be saved", 10000);
  assert.match(await text("payment_wizard_submit"), /Save changes/);
  await el("payment_wizard_submit").click();
  await eventually(() => count("payment_wizard"), 0, "the paused order is saved", 15000);
  await settled(page);
  if (await count("payment_summary")) {
    await el("payment_summary_close").click();
    await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  }

  await openStandingOrder();
  await el("payment_wizard_delete").click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: 10000 });
  assert.match(plain(await dialog.textContent()), /delete this standing order/);
  await shootLightAndDark(page, "standing-order-delete");
  await dialog.getByText("Delete payment", { exact: true }).last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closes once the standing order is deleted", 10000);
  await settled(page);
});
