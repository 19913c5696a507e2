// A custody position in the offline demo, after a fresh activation and login: a bond of the first
// owner's depot with its holding, reference data and bookings by year, one booking's details, and a
// sell started from it (the order wizard is not part of the app yet: the pushed screen is that of
// the sell order's route); a share that may not be traded shows why and offers no tile; the crypto
// position of the second owner's mandate leads a buy through the crypto terms first, and once they
// are accepted to the buy order's route. Every screen is shot.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToReloadedRoot, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
// The overview's list, where its sections show their loads.
const overviewList = byTestId("assets_list");
const shownText = (text) => shown("#display").getByText(text, { exact: true }).last();
const shoot = (name) => shootLightAndDark(page, name);
const text = async (id) => (await el(id).textContent()).replace(/\s/g, " ");

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
});

// The overview loads again as it comes back: a row is tapped only once that load has ended.
beforeEach(async () => backToReloadedRoot(page, overviewList));

after(async () => demo?.end());

const loadingShown = () => shown('[data-testid$="_loading"], [data-testid^="loading_view"]').count();

/** From the overview to one position of one custody account. */
async function openPosition(accountId, positionId, { tradable = true } = {}) {
  // The overview's parts come in one by one: the accounts of other banks and the credit card come
  // last, and rows under them move when they come. A row tapped before then can be another one by
  // the time the tap lands.
  await shown('[data-testid^="multi_banking_account_"]').first().waitFor({ timeout: HANG_GUARD_MS });
  await shownText("4761 **** **** 0098").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(loadingShown, 0, "the overview has loaded", 20000);
  const row = el(`assets_account_${accountId}`);
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await row.scrollIntoViewIfNeeded();
  await row.click();
  await el("account_details_screen").waitFor();
  const position = el(`account_details_position_${positionId}`);
  await position.waitFor({ timeout: HANG_GUARD_MS });
  await position.scrollIntoViewIfNeeded();
  await position.click();
  await el("position_details").waitFor();
  if (!tradable) return;
  // The tiles take taps once the security's details, and for a crypto asset its terms check, are in.
  const tile = el("position_buy_tile");
  await tile.scrollIntoViewIfNeeded();
  await eventually(() => tile.isEnabled(), true, "the position's loads have answered", 15000);
}

test("a bond's details show its holding in percent and its reference data", async () => {
  await openPosition("VST-0835-000100471501", "POS-100471501-04");
  assert.match(await text("finance_asset_name"), /1\.25% Swiss Confederation 2019-2031/);
  assert.match(await text("position_rate"), /101\.85\s?%/, "the rate of a percent-quoted bond is a percentage");
  assert.match(await text("position_stock"), /CHF\s25,000\.00/, "the nominal in the security's currency");
  assert.match(await text("position_accrued_interest"), /CHF\s150\.17/);
  assert.match(await text("position_acquisition_percent"), /99\.40\s?%/);
  assert.match(await text("position_cost_value"), /CHF\s24,850\.00/, "a bond shows its cost value");
  assert.match(await text("position_isin"), /CH0557219034/);
  assert.match(await text("position_sustainability_rating"), /Good/);
  await el("position_performance_section").waitFor();
  assert.equal(await shown(byTestId("position_document_row")).count(), 0, "the bond has no key-information document");
  await el("position_stock_market_information").waitFor();
  await el("position_buy_tile").waitFor();
  assert.equal(await shown(byTestId("position_restrictions_combined")).count(), 0, "nothing restricts this bond");
  await shoot("positions-bond-details");
});

test("the bookings list by year, newest first, and a booking opens its details", async () => {
  await openPosition("VST-0835-000100471501", "POS-100471501-01");
  await el("position_bookings_row").scrollIntoViewIfNeeded();
  await el("position_bookings_row").click();
  await el("position_bookings").waitFor();
  await el("position_booking_POS-100471501-01-BK-01").waitFor({ timeout: HANG_GUARD_MS });
  const years = await shown('#display [data-testid^="position_bookings_year_"]').evaluateAll((sections) =>
    sections.map((s) => s.getAttribute("data-testid").replace("position_bookings_year_", "")));
  assert.deepEqual(years.slice(0, 2), ["2026", "2025"], "the newest year first");
  await shoot("positions-bookings");

  await el("position_booking_POS-100471501-01-BK-05").click(); // the sale with its profit
  await el("position_booking_details").waitFor();
  assert.match(await text("booking_text"), /Sale Alpenglanz Holding N, partial sale/);
  assert.match(await text("booking_change"), /-12/);
  assert.match(await text("booking_price"), /CHF\s103\.22/);
  assert.match(await text("booking_yield"), /CHF\s176\.61/);
  assert.match(await text("booking_account"), /Wealth building/, "the custody account by its category");
  await shoot("positions-booking-details");
  await tapBack(page);
  await el("position_bookings").waitFor();
});

test("a sell started from a position pushes the sell order's screen", async () => {
  await openPosition("VST-0835-000100471501", "POS-100471501-04");
  const sell = el("position_sell_tile");
  await sell.scrollIntoViewIfNeeded();
  await sell.click();
  // The order wizard is not in this app yet: its route answers the general error page.
  await el("position_details_order_sellOrder").waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await shown(byTestId("position_details_order_buyOrder")).count(), 0);
  await shoot("positions-sell-order");
  await tapBack(page);
  await el("position_details").waitFor();
  await el("position_sell_tile").click();
  await el("position_details_order_sellOrder").waitFor({ timeout: HANG_GUARD_MS });
});

test("a share that may not be traded says so and its tiles take no tap", async () => {
  await openPosition("VST-0835-000100471501", "POS-100471501-07", { tradable: false });
  await el("position_restriction_not_allowed").waitFor();
  assert.match(await text("position_restriction_not_allowed"), /trad/i);
  await el("position_buy_tile").scrollIntoViewIfNeeded();
  await el("position_buy_tile").click({ force: true });
  await shoot("positions-not-tradable");
  assert.equal(await shown(byTestId("position_details_order_buyOrder")).count(), 0, "no order for this share");
});

test("a crypto buy passes through the crypto terms, then pushes the buy order's screen", async () => {
  await openPosition("VST-0835-000100472250", "POS-100472250-04");
  assert.match(await text("finance_asset_name"), /Bitcoin/);
  assert.match(await text("position_stock"), /0\.4215/);
  const buy = el("position_buy_tile");
  await buy.scrollIntoViewIfNeeded();
  // A cover presented while the screen under it still changes can drop out of the page until the
  // next full drawing (seen with the terms screen): the buy waits for a still screen.
  await settled(page);
  await buy.click();
  await untilVisible(page, byTestId("crypto_terms"), "the element crypto_terms");
  await shown("#display").getByText("Risks of trading in cryptocurrencies").first().waitFor({ timeout: HANG_GUARD_MS });
  const proceed = el("crypto_terms_continue");
  assert.equal(await proceed.isDisabled(), true, "continue waits for the confirmation");
  await shoot("positions-crypto-terms");
  assert.equal(await shown(byTestId("crypto_terms")).count(), 1, "the terms stay on screen");
  const toggle = byTestId("crypto_terms_toggle");
  await shown(`${toggle}:is(input, [role=switch]), ${toggle} :is(input, [role=switch])`).last().click();
  await eventually(() => proceed.isDisabled(), false, "continue is offered");
  await proceed.click();
  // The accepted terms close and the tapped buy goes on without a second tap.
  await eventually(() => shown(byTestId("crypto_terms")).count(), 0, "the terms have closed", 10000);
  await el("position_details_order_buyOrder").waitFor({ timeout: HANG_GUARD_MS });
  await shoot("positions-crypto-buy-order");
});
