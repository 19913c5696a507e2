// Placing stock-exchange orders in the offline demo, the way a customer does: the share found by the
// search (it trades on SIX and BX Swiss in francs and on Xetra in euros) bought at market and with a
// limit, a position of the depot sold whole. The offline back-end answers by what the order carries
// (VestrelTrading/tests/Offline/README.md): 10 units go straight to the check, 100 units or more ask
// to confirm a stock-exchange warning, more than 5000 units get a warning that cannot be accepted, an
// order on BX Swiss has its validity corrected to the place's last day, and the second sending from
// the check creates the order. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { openBuyWizardOfTheDemoShare } from "../lib/trading.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const text = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
const cancelButtons = () => shown("#display button, #display [role=button]").filter({ hasText: /^Cancel$/ });

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});

/** The summary has no back button: its close button leaves it. */
async function closeSummary() {
  await el("trading_summary_close").click();
  await eventually(() => shown(byTestId("trading_summary")).count(), 0, "the summary has closed", 10000);
  await settled(page);
}

// Every test starts on the trading tab, whatever the one before left open.
beforeEach(async () => {
  if ((await shown(byTestId("trading_summary")).count()) > 0) await closeSummary();
  await backToRoot(page);
  while ((await cancelButtons().count()) > 0) {
    const before = await cancelButtons().count();
    await cancelButtons().last().click();
    await eventually(() => cancelButtons().count(), (n) => n < before, "the cover has closed", 10000);
  }
  await backToRoot(page);
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});

after(async () => demo?.end());

/**
 * The wizard (`screenId`: the opener names the pushed screen in the sell flow) once its loads have
 * answered: the cash account the back-end proposed is chosen.
 */
async function wizardReady(screenId = "trading_wizard") {
  await el(screenId).waitFor({ timeout: HANG_GUARD_MS });
  await eventually(async () => (await text("trading_wizard_cash_account")).includes("CH27"), true,
    "the best-matching cash account is chosen", 15000);
  await settled(page);
  // No field has the focus until the customer taps one: no keyboard bar either.
  assert.equal(await shown("#display .toolbar-keyboard").count(), 0, "no keyboard bar when the wizard opens");
}

/** Whether the element `id` shown last lies within the display, wholly. */
async function inDisplay(id) {
  const [box, display] = [await el(id).boundingBox(), await page.locator("#display").boundingBox()];
  return box !== null && box.y >= display.y && box.y + box.height <= display.y + display.height;
}

/** Search, the share's details, buy, the first owner's custody account: the buy wizard. */
async function openBuyOfTheDemoShare() {
  await openBuyWizardOfTheDemoShare(page);
  await wizardReady();
  assert.match(await text("trading_wizard_security_name"), /Nestlera Nahrungsmittel AG, registered share/);
  assert.match(await text("trading_wizard_price"), /CHF\s?98\.42/);
}

/** Types `digits` into the decimal field `fieldId` (its content replaced). */
async function typeInto(fieldId, digits) {
  const input = shown(`${byTestId(fieldId)} input`).last();
  await input.scrollIntoViewIfNeeded();
  await input.click();
  await input.fill("");
  await input.pressSequentially(digits, { delay: 30 });
  await eventually(() => input.inputValue(), digits, `${fieldId} shows ${digits}`);
}

/** Chooses a trading place in the picker and comes back: the wizard shows its code and currency. */
async function chooseTradingPlace(code, currency) {
  const row = el("trading_wizard_trading_place");
  await row.scrollIntoViewIfNeeded();
  await row.click();
  await untilVisible(page, byTestId("trading_place_picker"), "the element trading_place_picker");
  await el(`trading_place_${code}_${currency}`).click();
  // The picker stays open; its check mark moves to the chosen row.
  await eventually(() => el(`trading_place_${code}_${currency}`).evaluate((row) =>
    row.matches('[aria-current="true"]') || row.querySelector('[aria-current="true"]') !== null), true,
    `${code} is marked as chosen`);
  await tapBack(page);
  await eventually(async () => (await text("trading_wizard_trading_place")).replace(/\s+/g, " "),
    (t) => t.includes(code) && t.includes(currency), `the wizard trades on ${code} in ${currency}`);
  await settled(page);
}

async function chooseLimitType(name) {
  const menu = el("trading_wizard_limit_type_menu");
  await menu.scrollIntoViewIfNeeded();
  await menu.locator(".menu-label").click();
  await shown(`${byTestId("trading_wizard_limit_type_menu")} [role=menu] button`).filter({ hasText: new RegExp(`^\\s*${name}\\s*$`) }).last().click();
  await eventually(async () => (await menu.locator(".menu-label").textContent()).trim(), name, `the order type is ${name}`);
}

/**
 * Closes the keyboard with its "Done" as a customer does before tapping below the form: the
 * keyboard's bar leaves and the form moves, and a tap aimed while it moves lands elsewhere.
 */
async function closeKeyboard() {
  const bar = shown("#display .toolbar-keyboard");
  if ((await bar.count()) === 0) return;
  await bar.last().locator("button").filter({ hasText: "Done" }).last().click();
  await eventually(() => bar.count(), 0, "the keyboard has closed");
}

async function validate() {
  await closeKeyboard();
  // Each input rebuilds the form: the button is found again once it has settled.
  await settled(page);
  const button = el("trading_wizard_validate");
  await eventually(() => button.isEnabled(), true, "the order can be checked", 10000);
  await button.click();
}

/** The texts of the check-order screen that run out of their row or are cut within their own box. */
const clippedValues = () => el("trading_order_info").evaluate((root) =>
  [...root.querySelectorAll('[data-testid^="trading_order_info_"]')].filter((row) => row.checkVisibility())
    .flatMap((row) => {
      const edge = row.getBoundingClientRect().right;
      return [...row.querySelectorAll("*")].filter((e) => e.children.length === 0 && e.textContent.trim() &&
        (e.getBoundingClientRect().right > edge + 1 || e.scrollWidth > e.clientWidth + 1))
        .map((e) => `${row.dataset.testid}: ${e.textContent.trim()}`);
    }));

/** The check-order screen with the order's amount, its costs and the legal warning to accept. */
async function checkOrderShows({ quantity, amount, costs, total }) {
  await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
  await settled(page);
  // The share's long name wraps in its row instead of being cut.
  assert.deepEqual(await clippedValues(), [], "no value of the check is cut");
  assert.match(await text("trading_order_info_quantity"), quantity);
  assert.match(await text("trading_order_info_indicative_amount"), amount);
  const section = el("indicative_costs");
  await section.scrollIntoViewIfNeeded();
  assert.match(await text("indicative_costs_order_total"), amount, "the order without its fees");
  assert.match(await text("indicative_costs_fees"), costs, "fees and stamp duty");
  assert.match(await text("indicative_costs_debit_amount"), total, "what the order costs with its fees");
}

/** Accepts the legal warning, places the order and waits for the summary. */
async function placeOrder(shot) {
  const submit = el("trading_order_info_submit");
  await submit.scrollIntoViewIfNeeded();
  assert.equal(await submit.isDisabled(), true, "the demo contract requires the legal warning first");
  await el("trading_order_info_fidleg_banner").waitFor();
  const accept = el("trading_order_info_accept_warning");
  await accept.scrollIntoViewIfNeeded();
  if (shot) await shoot(shot);
  await accept.click();
  await eventually(() => submit.isEnabled(), true, "accepting the warning allows the order");
  await submit.click();
  await untilVisible(page, byTestId("trading_summary"), "the element trading_summary");
  await settled(page);
}

test("buying 10 units at market on SIX goes straight to the check, shows the costs and places the order", async () => {
  await openBuyOfTheDemoShare();
  assert.match(await text("trading_wizard_trading_place"), /SWX[\s\S]*CHF/, "the default place");
  assert.match(await text("trading_wizard_limit_type_menu"), /At best/, "at market by default");
  await typeInto("trading_wizard_quantity_field", "10");
  await shoot("trading-order-buy-market");
  await validate();
  // 10 x 98.42 = 984.20; courtage 25.00 (its minimum), stamp duty 0.74, exchange fee 0.95.
  await checkOrderShows({ quantity: /10\s+units/i, amount: /984\.20/, costs: /26\.69/, total: /1,010\.89/ });
  // Every cost item, once the customer asks for them.
  await el("indicative_costs_toggle").click();
  const items = shown(byTestId("indicative_costs_item"));
  await eventually(() => items.count(), 3, "the three cost items");
  const itemTexts = (await items.allTextContents()).map((t) => t.replace(/\s+/g, " "));
  assert.match(itemTexts[0], /Brokerage.*CHF\s?25\.00/);
  assert.match(itemTexts[1], /Federal stamp duty.*CHF\s?0\.74/);
  assert.match(itemTexts[2], /Exchange fees.*CHF\s?0\.95/);
  await shoot("trading-order-check-market");
  await placeOrder("trading-order-check-legal-warning");
  assert.match(await text("trading_summary"), /Nestlera Nahrungsmittel AG, registered share/);
  await shoot("trading-order-summary-market");
  await closeSummary();
  // The order just placed lists first among the open orders, as the bank keeps it.
  await backToRoot(page);
  await el("trading_tile_orders").click();
  await untilVisible(page, byTestId("stock_exchange_orders"), "the element stock_exchange_orders");
  const placed = shown('#display [data-testid^="stock_exchange_order_ORD-72"]').first();
  await placed.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await placed.textContent(), /Nestlera Nahrungsmittel AG/);
  await shoot("trading-order-placed-in-list");
});

test("a limit order of 100 units on Xetra asks to confirm a stock-exchange warning, then goes to the check in euros", async () => {
  await openBuyOfTheDemoShare();
  await chooseTradingPlace("ETR", "EUR");
  await chooseLimitType("Limit");
  await typeInto("trading_wizard_quantity_field", "100");
  await typeInto("trading_wizard_rate_limit_field", "99.5");
  await validate();
  const warning = el("trading_wizard_error");
  await warning.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await warning.textContent(), /10 % of this security's average daily volume/);
  const accept = el("trading_wizard_accept_warnings");
  await accept.waitFor();
  assert.equal(await el("trading_wizard_validate").isDisabled(), true, "not before the warning is accepted");
  // The list brings the button and the warning under it into view by itself.
  await eventually(async () => (await inDisplay("trading_wizard_validate")) && (await inDisplay("trading_wizard_error")),
    true, "the warning shows under the button without scrolling");
  await accept.scrollIntoViewIfNeeded();
  await shoot("trading-order-confirm-warning");
  await accept.click();
  await validate();
  // 100 x 99.50 = 9950.00 EUR; courtage 49.75, stamp duty 7.46, exchange fee 0.95.
  await checkOrderShows({ quantity: /100\s+units/i, amount: /9,950\.00/, costs: /58\.16/, total: /10,008\.16/ });
  assert.match(await text("trading_order_info"), /EUR/);
  await shoot("trading-order-check-limit");
  await placeOrder();
  assert.match(await text("trading_summary_order"), /100\s+units/i);
  await shoot("trading-order-summary-limit");
  await closeSummary();
});

test("an order too large for the app shows the warning without a switch until it is made smaller", async () => {
  await openBuyOfTheDemoShare();
  await typeInto("trading_wizard_quantity_field", "6000");
  await validate();
  const warning = el("trading_wizard_error");
  await warning.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await warning.textContent(), /over 5000 units/);
  assert.doesNotMatch(await warning.textContent(), /Tagesvolumens/, "only the warning is shown");
  assert.equal(await shown(byTestId("trading_wizard_accept_warnings")).count(), 0, "a warning cannot be accepted");
  assert.equal(await el("trading_wizard_validate").isDisabled(), true);
  await warning.scrollIntoViewIfNeeded();
  await shoot("trading-order-too-large");
  await typeInto("trading_wizard_quantity_field", "10");
  await eventually(() => shown(byTestId("trading_wizard_error")).count(), 0, "editing the order clears the warning");
  await validate();
  await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
});

test("on BX Swiss the back-end corrects the validity date to the place's last day", async () => {
  await openBuyOfTheDemoShare();
  await chooseTradingPlace("BXS", "CHF");
  const date = el("trading_wizard_valid_to_date");
  assert.equal(await date.inputValue(), "2027-01-29", "the place proposes the end of January");
  await typeInto("trading_wizard_quantity_field", "10");
  await validate();
  await eventually(() => date.inputValue(), "2027-01-22", "the corrected validity date");
  const why = el("trading_wizard_valid_to_date_error");
  await why.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await why.textContent(), /validity date was adjusted/);
  assert.equal(await shown(byTestId("trading_wizard_error")).count(), 0, "the correction is no error");
  await why.scrollIntoViewIfNeeded();
  await shoot("trading-order-valid-to-date-corrected");
  await validate();
  await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
  await shoot("trading-order-check-corrected");
});

test("selling all units of a depot position confirms the stock-exchange warning and places the order", async () => {
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  // The overview's parts come in one by one and move the rows under them: tap once all are in.
  await shown('[data-testid^="multi_banking_account_"]').first().waitFor({ timeout: HANG_GUARD_MS });
  await shown("#display").getByText("4761 **** **** 0098", { exact: true }).last().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => shown('[data-testid$="_loading"], [data-testid^="loading_view"]').count(), 0,
    "the overview has loaded", 20000);
  await settled(page);
  const account = el("assets_account_VST-0835-000100471501");
  await account.waitFor({ timeout: HANG_GUARD_MS });
  await account.scrollIntoViewIfNeeded();
  await account.click();
  const position = el("account_details_position_POS-100471501-01");
  await position.waitFor({ timeout: HANG_GUARD_MS });
  await position.scrollIntoViewIfNeeded();
  await position.click();
  await el("position_details").waitFor();
  assert.match(await text("finance_asset_name"), /Alpenglanz Holding/);
  const sell = el("position_sell_tile");
  await sell.scrollIntoViewIfNeeded();
  await eventually(() => sell.isEnabled(), true, "the position's loads have answered", 15000);
  await sell.click();
  await wizardReady("position_details_order_sellOrder");
  const sellAll = el("trading_wizard_sell_all");
  await sellAll.scrollIntoViewIfNeeded();
  await sellAll.click();
  await eventually(() => shown(`${byTestId("trading_wizard_quantity_field")} input`).last().inputValue(), "120",
    "all units of the position");
  await shoot("trading-order-sell-all");
  await validate();
  await untilVisible(page, byTestId("trading_wizard_accept_warnings"), "the element trading_wizard_accept_warnings");
  await el("trading_wizard_accept_warnings").click();
  await validate();
  await untilVisible(page, byTestId("trading_order_info"), "the element trading_order_info");
  assert.match(await text("trading_order_info_quantity"), /120\s+units/i);
  await shoot("trading-order-check-sell");
  await placeOrder();
  assert.match(await text("trading_summary"), /Alpenglanz Holding/);
  await shoot("trading-order-summary-sell");
  await closeSummary();
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
});
