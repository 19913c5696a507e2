// A monthly standing order in the offline demo: set up in the payment wizard with its next
// execution dates, which follow the day chosen and move off weekends, the success screen naming
// the first; reopened from the list as it was saved; the standing-orders list reached from the payments hub, by month with the
// undated and the paused ones last, and the terminated ones; the demo's standing order opened
// from the list, paused for a period and saved, and deleted, the list following each step.
// Every step shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, textSizeShown, visible, untilVisible } from "../lib/page.mjs";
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
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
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
  await untilVisible(page, byTestId("standing_order_repetition"), "the element standing_order_repetition");
  assert.match(await text("standing_order_repetition"), /Monthly/, "a new standing order repeats monthly");
  for (const row of ["standing_order_first_execution", "standing_order_day_of_month", "standing_order_weekend_rule",
    "standing_order_end_rule"])
    assert.equal(await count(row), 1, `the row ${row} is shown`);
  await eventually(() => count("standing_order_future_executions"), 1, "the next execution dates are shown", 10000);
  const dates = await text("standing_order_future_executions");
  assert.match(dates, /Next execution/i);
  const day = Number((await text("standing_order_day_of_month")).match(/(\d+)\s*$/)?.[1]);
  assert.ok(day >= 1 && day <= 30, `a day of the month is chosen: ${await text("standing_order_day_of_month")}`);
  const executions = executionDays(dates);
  assert.ok(executions.length >= 5, `several next executions: ${dates}`);
  for (const [i, date] of executions.entries()) {
    assert.ok(date.getUTCDay() !== 0 && date.getUTCDay() !== 6, `${date.toDateString()} is a working day`);
    if (i > 0) assert.ok(date > executions[i - 1], "the dates ascend");
  }
  assert.ok(executions.filter((date) => date.getUTCDate() === day).length >= executions.length / 2,
    `the dates fall on day ${day} unless a weekend or holiday moves them: ${dates}`);
  newOrderDates = dates;
  await settled(page);
  await shootLightAndDark(page, "standing-order-new");

  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the standing order is complete", 10000);
  assert.match(await text("payment_wizard_submit"), /Set up standing order/);
  await el("payment_wizard_submit").click();
  await eventually(() => count("payment_wizard"), 0, "the standing order went through", 15000);
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  const first = executionDays(newOrderDates)[0];
  assert.ok(plain(await el("payment_summary").textContent()).includes(shortDate(first)),
    `the success screen names the first execution, ${shortDate(first)}`);
  await settled(page);
  await shootLightAndDark(page, "standing-order-new-success");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
});

let newOrderDates = "";
const months = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
/** The dates of the next-executions list ("Mo Jan 04, 2027 ..."), as UTC days. */
function executionDays(listText) {
  return [...listText.matchAll(/([A-Z][a-z]{2}) (\d{1,2}), (\d{4})/g)]
    .map(([, month, day, year]) => new Date(Date.UTC(Number(year), months.indexOf(month), Number(day))));
}
/** A day as the app writes it in English. */
const shortDate = (date) =>
  `${months[date.getUTCMonth()]} ${String(date.getUTCDate()).padStart(2, "0")}, ${date.getUTCFullYear()}`;

const list = () => el("standing_orders_list");
const listText = async () => plain(await list().textContent());
const rent = "payment_row_10:PAY-000040/ORG-000040";
const setUpOrder = "payment_row_10:PAY-900001/ORG-900001";
const tabItems = () => page.locator("#display nav.tab-bar .tab-item");

/** The standing-orders list, reached as a user does: the payments tab, then the hub's entry. */
async function openListFromHub() {
  await backToRoot(page);
  await openTab(page, "Payments");
  await untilVisible(page, byTestId("payments_overview"), "the element payments_overview");
  await settled(page);
  await el("payments_entry_standing_orders").click();
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  await eventually(listText, (t) => t.includes("Immobilien Seeblick AG"), "the standing orders arrived", 10000);
  await settled(page);
}

/** Chooses the segmented control's list. */
async function showList(label) {
  await el("standing_orders_state").getByText(label, { exact: true }).click();
  await settled(page);
}

/** The section header over the row with `rowId`. */
const headerOf = (rowId) => el(rowId).evaluate((row) => {
  const group = row.closest(".list-section-group");
  return (group?.querySelector(".list-section-header")?.textContent ?? "").trim();
});

test("the standing orders are listed from the hub, by month, undated and paused last, and the terminated apart", async () => {
  await openListFromHub();
  const active = await listText();
  const order = ["January 2027", "February 2027", "March 2027", "Never", "Paused"].map((header) => {
    const at = active.indexOf(header);
    assert.ok(at >= 0, `the header ${header} is in ${active}`);
    return at;
  });
  assert.deepEqual([...order].sort((a, b) => a - b), order, "months ascending, then the undated, then the paused");
  for (const name of ["Helvetia Krankenversicherung AG", "Steuerverwaltung des Kantons Bern", "Verein Pro Velo Thun",
    "Fitnesspark Thun AG", "Account transfer"])
    assert.ok(active.includes(name), `${name} is listed as active`);
  assert.ok(active.includes("300.00"), "the standing order just set up is listed");
  for (const name of ["Musikschule Region Thun", "Energie Thun AG"])
    assert.ok(!active.includes(name), `${name} is not among the active ones`);
  await shootLightAndDark(page, "standing-orders-list");
  // At the largest text size a recipient's name takes two lines, each from the leading edge.
  const rentText = el(rent).locator(".text").filter({ hasText: "Immobilien" }).last();
  await textSizeShown(page, "accessibility5", rentText);
  const lines = await el(rent).evaluate((row) => {
    const name = [...row.querySelectorAll(".text")].find((t) => t.textContent.includes("Immobilien"));
    const range = document.createRange();
    range.selectNodeContents(name);
    const starts = new Map();
    for (const box of range.getClientRects()) {
      const top = Math.round(box.top);
      starts.set(top, Math.min(starts.get(top) ?? Infinity, box.left));
    }
    return [...starts.values()].map((left) => Math.round(left - row.querySelector(".vstack").getBoundingClientRect().left));
  });
  assert.ok(lines.length >= 2, `the name wraps at the largest size: ${lines}`);
  assert.deepEqual(lines, lines.map(() => 0), `each line of the name starts at the leading edge: ${lines}`);
  await shootLightAndDark(page, "standing-orders-list-largest-text");
  await textSizeShown(page, "large", rentText);

  await showList("Ended");
  await eventually(listText, (t) => t.includes("Musikschule Region Thun") && t.includes("Thuner Tagblatt Abodienst"),
    "the terminated standing orders", 10000);
  assert.ok(!(await listText()).includes("Immobilien Seeblick AG"));
  await shootLightAndDark(page, "standing-orders-list-terminated");
  await showList("Active");
  await eventually(listText, (t) => t.includes("Immobilien Seeblick AG"), "the active ones again", 10000);
});

/** A standing order opened from the list, the demo's monthly one unless told. */
async function openStandingOrder(row = rent) {
  await el(row).click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("standing_order_repetition"), "the element standing_order_repetition");
  await settled(page);
}

test("the standing order just set up opens from the list as it was saved, with the same next executions", async () => {
  await openListFromHub();
  await el(setUpOrder).waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await el(setUpOrder).textContent()), /300\.00/);
  await openStandingOrder(setUpOrder);
  const amount = wizard().locator('[data-testid="payment_wizard_amount"] input').first();
  await eventually(() => amount.inputValue(), (v) => /^300(\.00)?$/.test(v.replace(/[’' ]/g, "")), "its amount", 10000);
  assert.match(await text("standing_order_repetition"), /Monthly/);
  assert.ok(!plain(await wizard().textContent()).includes("Immobilien Seeblick AG"), "not another order's recipient");
  await eventually(() => count("standing_order_future_executions"), 1, "its next execution dates are shown", 10000);
  await eventually(() => text("standing_order_future_executions"), newOrderDates,
    "the same next executions as when it was set up", 10000);
  await settled(page);
  await shootLightAndDark(page, "standing-order-reopened");
  // Left unchanged: the wizard's Cancel takes the user back to the list.
  await page.locator("#display").getByRole("button", { name: "Cancel", exact: true }).locator("visible=true").last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closed unchanged", 10000);
  await settled(page);
});

test("the demo's standing order is opened from the list, paused for a period and saved, and then deleted", async () => {
  await openListFromHub();
  await openStandingOrder();
  await eventually(async () => plain(await el("payment_wizard_recipient_row").textContent()),
    (t) => t.includes("Immobilien Seeblick AG"), "the wizard shows the standing order", 10000);
  await untilVisible(page, byTestId("standing_order_pause"), "the element standing_order_pause");
  await shootLightAndDark(page, "standing-order-opened");
  assert.equal(await count("standing_order_pause_start"), 0, "no pause dates while the pause is off");
  await el("standing_order_pause").click();
  await untilVisible(page, byTestId("standing_order_pause_start"), "the element standing_order_pause_start");
  assert.match(await text("standing_order_pause_end"), /Until revoked/, "a new pause runs until revoked");
  await el("standing_order_pause_until_revoked").click();
  await untilVisible(page, byTestId("standing_order_pause_clear_end"), "the element standing_order_pause_clear_end");
  await settled(page);
  await shootLightAndDark(page, "standing-order-paused");

  // The pause takes effect with the saved order.
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the paused order can be saved", 10000);
  assert.match(await text("payment_wizard_submit"), /Save changes/);
  await el("payment_wizard_submit").click();
  await eventually(() => count("payment_wizard"), 0, "the paused order is saved", 15000);
  // The success screen follows the wizard on the list's level.
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  await settled(page);
  // Back on the list, which reloaded when the wizard closed: the order stands with the paused ones.
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  await eventually(() => headerOf(rent), "Paused", "the saved pause moves the order to the paused ones", 10000);
  await el(rent).scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "standing-orders-list-paused");

  await openStandingOrder();
  await el("payment_wizard_delete").click();
  const dialog = page.locator("#display .alert-layer").last();
  await dialog.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await dialog.textContent()), /delete this standing order/);
  await shootLightAndDark(page, "standing-order-delete");
  await dialog.getByText("Delete payment", { exact: true }).last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closes once the standing order is deleted", 10000);
  await untilVisible(page, byTestId("standing_orders_deleted"), "the element standing_orders_deleted");
  assert.match(await text("standing_orders_deleted"), /deleted/i, "the list confirms the deletion");
  await eventually(async () => (await listText()).includes("Immobilien Seeblick AG"), false,
    "the deleted order has left the active ones", 10000);
  await el("standing_orders_deleted").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "standing-orders-list-deleted");
  await showList("Ended");
  await eventually(listText, (t) => t.includes("Immobilien Seeblick AG"), "the deleted order is terminated", 10000);
});
