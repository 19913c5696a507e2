// A security's details in the offline demo, reached the way a customer does: the trading tab, its
// search-and-buy tile, a search, a result. A share shows its price, reference data and rating and
// has no key-information document; a fund's document is prepared by the back-end first and opens
// once the screen's polling finds it ready. Buying a share goes through the custody account picker
// (the demo's customer has several custody accounts) to the buy order's route; a pension fund that
// only the pillar 3a depot may hold goes there at once. That route shows the order wizard. Every
// screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, settled, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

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

// Every test starts on the trading tab, whatever the one before left open.
beforeEach(async () => {
  await backToRoot(page);
  while ((await cancelButtons().count()) > 0) {
    const before = await cancelButtons().count();
    await cancelButtons().last().click();
    await eventually(() => cancelButtons().count(), (n) => n < before, "the cover has closed", 10000);
  }
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});

after(async () => demo?.end());

/** The search from the trading tab, `query` typed, and the result `securityId` opened. */
async function openSecurity(query, securityId) {
  await el("trading_tile_search_and_buy").click();
  await untilVisible(page, byTestId("securities_search"), "the element securities_search");
  const field = shown(`${byTestId("securities_search_field")} input`).last();
  // The field takes the focus by itself a moment after the screen shows; typing before that
  // would be moved by it.
  await eventually(() => field.evaluate((input) => input === document.activeElement), true, "the field has the focus");
  await field.pressSequentially(query, { delay: 30 });
  await eventually(() => field.inputValue(), query, `the field shows ${query}`);
  const result = el(`securities_search_result_${securityId}`);
  await result.waitFor({ timeout: HANG_GUARD_MS });
  await result.click();
  await untilVisible(page, byTestId("security_details"), "the element security_details");
  // The name arrives with the details; buy waits for them and for the accounts.
  await eventually(async () => (await text("security_details_name")).trim().length > 0, true, "the details", 15000);
}

test("a share's details show its price, reference data and rating, without a document", async () => {
  await openSecurity("nestle", "SEC-3157");
  assert.match(await text("security_details_name"), /Nestlera Nahrungsmittel AG, registered share/);
  assert.match(await text("security_details_price"), /CHF\s?98\.42/);
  assert.match(await text("security_details_kind"), /Share/);
  assert.match(await text("security_details_symbol"), /NSTL/);
  assert.match(await text("security_details_isin"), /CH1368376393/);
  assert.match(await text("security_details_number"), /136837639/, "the number without grouping");
  assert.match(await text("security_details_sustainability_rating"), /Good/);
  assert.equal(await shown(byTestId("security_details_document_row")).count(), 0, "a share has no document");
  await el("security_details_stock_market_information").waitFor();
  assert.equal(await shown('[data-testid^="security_details_notice_"]').count(), 0, "nothing stands in the way");
  await eventually(() => el("security_details_buy").isEnabled(), true, "buy is offered", 15000);
  await shoot("security-details-share");
});

test("a share that may not be traded says why and takes no buy", async () => {
  await openSecurity("Sakura", "SEC-1207");
  const notice = el("security_details_notice_not_allowed");
  await notice.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await notice.textContent(), /Trading is not possible with your contract/);
  assert.equal(await shown(byTestId("security_details_notice_combined")).count(), 0, "one reason, one notice");
  assert.equal(await el("security_details_buy").isDisabled(), true);
  await shoot("security-details-not-tradable");
});

test("a fund's key-information document opens once the back-end has prepared it", async () => {
  await openSecurity("CH1107880135", "SEC-1203");
  assert.match(await text("security_details_isin"), /CH1107880135/);
  const row = el("security_details_document_row");
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await shoot("security-details-fund");
  await row.click();
  await untilVisible(page, byTestId("security_document"), "the element security_document");
  // The first answer says the document is being prepared; the screen asks again after its interval.
  const viewer = el("security_document_viewer");
  await viewer.waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await shown(byTestId("security_document_error")).count(), 0, "no failure banner");
  await eventually(() => shown(`${byTestId("security_document_viewer")} img, ${byTestId("security_document_viewer")} canvas`).count(),
    (n) => n > 0, "the document's pages are drawn", 15000);
  await el("security_document_share").waitFor();
  await shoot("security-document");
});

test("buying a share goes through the custody account picker to the order wizard", async () => {
  await openSecurity("nestle", "SEC-3157");
  const buy = el("security_details_buy");
  await buy.scrollIntoViewIfNeeded();
  await eventually(() => buy.isEnabled(), true, "buy is offered", 15000);
  await settled(page);
  await buy.click();
  await untilVisible(page, byTestId("security_details_account_picker"), "the element security_details_account_picker");
  const rows = shown(`${byTestId("security_details_account_picker")} [data-testid^="custody_account_row_"]`);
  await eventually(() => rows.count(), (n) => n >= 2, "the custody accounts that may trade", 15000);
  await shoot("security-details-buy-picker");
  await rows.first().click();
  await untilVisible(page, byTestId("trading_wizard"), "the element trading_wizard");
  await shoot("security-details-buy-order");
});

test("buying a pension fund only the pillar 3a depot may hold goes straight to the order wizard", async () => {
  await openSecurity("Vorsorge 45", "SEC-3357");
  const buy = el("security_details_buy");
  await buy.scrollIntoViewIfNeeded();
  await eventually(() => buy.isEnabled(), true, "buy is offered", 15000);
  await settled(page);
  await buy.click();
  // The details name the wizard they open after their own step; its security row is the wizard's.
  await untilVisible(page, byTestId("security_details_buy_order"), "the element security_details_buy_order");
  await shown(`${byTestId("security_details_buy_order")} [data-testid="trading_wizard_security"]`).last()
    .waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await shown(byTestId("security_details_account_picker")).count(), 0, "no picker for one account");
  await shoot("security-details-buy-one-account");
});
