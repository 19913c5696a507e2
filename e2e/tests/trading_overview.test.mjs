// The trading tab in the offline demo: reached from the tab bar, the global menu and a shortcut;
// its tiles (search and buy, sell, orders, market information and, with the contract's crypto
// trading, about crypto) and the demo's custody accounts that may trade, one section per owner; an
// account there opens its details; selling goes through the custody account picker to the chosen
// account's details; a security the search does not find is requested by its ISIN and confirmed.
// Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const tabItems = () => page.locator("#display nav.tab-bar .tab-item");
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const cancel = () => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: /^Cancel$/ }).last();

// The demo bank's custody accounts that may trade: Regula's custody and retirement custody
// accounts, Beat's custody account.
const REGULA_CUSTODY = "VST-0835-000100471501";
const REGULA_RETIREMENT = "VST-0835-000100471601";
const BEAT_CUSTODY = "VST-0835-000100472250";
const TILES = ["trading_tile_search_and_buy", "trading_tile_sell", "trading_tile_orders",
  "trading_tile_market_information", "trading_tile_about_crypto"];

async function showHome() {
  const home = tabItems().first();
  if ((await home.getAttribute("aria-selected")) !== "true") await home.click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
}

/** The trading tab, tapped only when another tab is shown: tapping the shown tab resets its screens. */
async function showTrading() {
  await eventually(async () => (await tabItems().allTextContents()).map((t) => t.trim()),
    (titles) => titles.includes("Trading"), "a trading tab", 20000);
  const tab = tabItems().filter({ hasText: "Trading" });
  if ((await tab.getAttribute("aria-selected")) !== "true") await tab.click();
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
}

/** Within `screen`: one header per owner, Regula first, and each owner's accounts under it in
 * the answer's order. */
async function checkOwners(screen) {
  const headers = screen.locator('[data-testid="custody_account_owner_header"]');
  assert.deepEqual((await headers.allTextContents()).map(plainText), ["Regula Brunner-Zwahlen", "Beat Brunner"]);
  const rows = await screen.locator('[data-testid^="custody_account_row_"]').evaluateAll(
    (nodes) => nodes.map((n) => n.dataset.testid.replace("custody_account_row_", "")));
  assert.deepEqual(rows, [REGULA_CUSTODY, REGULA_RETIREMENT, BEAT_CUSTODY]);
  // Each header stands above its own accounts.
  const order = await screen.locator('[data-testid="custody_account_owner_header"], [data-testid^="custody_account_row_"]')
    .evaluateAll((nodes) => nodes.map((n) => n.dataset.testid));
  assert.deepEqual(order, ["custody_account_owner_header", `custody_account_row_${REGULA_CUSTODY}`,
    `custody_account_row_${REGULA_RETIREMENT}`, "custody_account_owner_header", `custody_account_row_${BEAT_CUSTODY}`]);
}

/** The overview shown last, once its accounts have come: its tiles and the owners' sections. */
async function checkOverview() {
  const overview = el("trading_overview");
  await overview.waitFor({ timeout: HANG_GUARD_MS });
  await el(`custody_account_row_${BEAT_CUSTODY}`).waitFor({ timeout: HANG_GUARD_MS });
  for (const tile of TILES) await el(tile).waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await el("trading_tile_sell").isDisabled(), false, "the demo has accounts to sell from");
  await checkOwners(overview);
  // Only custody accounts that may trade: no payment account of the demo shows.
  assert.equal(await visible(page, byTestId("custody_account_row_VST-0835-000100471001")).count(), 0);
  // A tap during the tab's or the presentation's transition is not taken: let it end first.
  await settled(page);
  // With the demo's market address the five tiles stand in two columns.
  const columns = await overview.locator(".lazy-v-grid .grid-tracks").first().evaluate(
    (tracks) => getComputedStyle(tracks).gridTemplateColumns.split(" ").filter(Boolean).length);
  assert.equal(columns, 2, "two columns of tiles");
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

beforeEach(async () => backToRoot(page));

after(async () => demo?.end());

test("the trading tab shows the tiles and the custody accounts by owner; an account opens its details", async () => {
  await showTrading();
  await checkOverview();
  await settled(page);
  await shootLightAndDark(page, "trading-overview");

  await el(`custody_account_row_${REGULA_CUSTODY}`).click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  await settled(page);
  await shootLightAndDark(page, "trading-overview-account-details");
  await backToRoot(page);
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});

test("selling goes through the custody account picker to the chosen account's details", async () => {
  await showTrading();
  await checkOverview();
  await el("trading_tile_sell").click();
  const picker = el("custody_account_picker");
  await picker.waitFor({ timeout: HANG_GUARD_MS });
  const pickerRow = (id) => picker.locator(`[data-testid="custody_account_row_${id}"]`);
  await pickerRow(BEAT_CUSTODY).waitFor({ timeout: HANG_GUARD_MS });
  await visible(page, "#display .navigation-bar").getByText("Sell").last().waitFor();
  await checkOwners(picker);
  await settled(page);
  await shootLightAndDark(page, "trading-sell-picker");

  await pickerRow(BEAT_CUSTODY).click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  await eventually(async () => plainText(await el("account_details_screen").textContent()),
    (text) => text.includes("Beat Brunner") || text.includes("2250"), "the chosen account's details", 15000);
  await settled(page);
  await shootLightAndDark(page, "trading-sell-account-details");
  await backToRoot(page);
  await cancel().click();
  await eventually(() => visible(page, byTestId("custody_account_picker")).count(), 0, "the picker closed", 10000);
  await showHome();
});

test("the global menu's trading entry opens the overview", async () => {
  await showHome();
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await untilVisible(page, byTestId("global_menu_item_//trading"), "the element global_menu_item_//trading");
  await el("global_menu_item_//trading").click();
  await checkOverview();
  await settled(page);
  await shootLightAndDark(page, "trading-menu-overview");
  await backToRoot(page);
  await cancel().click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
});

test("a trading shortcut opens the overview", async () => {
  await showHome();
  // Tile labels carry soft hyphens at the hyphenation points.
  const tile = visible(page, `${byTestId("shortcuts_pages")} .button`).filter({ hasText: /^\s*T\u00ad?r\u00ad?a\u00ad?d\u00ad?i\u00ad?n\u00ad?g\s*$/ });
  if ((await tile.count()) === 0) {
    await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
    const editor = el("shortcuts_editor");
    await editor.waitFor({ timeout: HANG_GUARD_MS });
    const add = '[data-testid="list_editor_plus.circle.fill"]';
    const offered = editor.locator(".list-row", { has: page.locator(add), hasText: "Trading" }).last();
    await offered.waitFor({ timeout: HANG_GUARD_MS });
    await offered.locator(add).click();
    await settled(page);
    await page.locator(byTestId("done_button")).last().click();
    await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  }
  await eventually(() => tile.count(), 1, "a trading tile in the strip", 15000);
  await tile.scrollIntoViewIfNeeded();
  await tile.click();
  await checkOverview();
  await settled(page);
  await shootLightAndDark(page, "trading-shortcut-overview");
  await cancel().click();
  await eventually(() => visible(page, byTestId("trading_overview")).count(), 0, "the overview closed", 10000);
});

test("a security the search does not find is requested by its ISIN from the search and buy tile", async () => {
  await showTrading();
  await checkOverview();
  await el("trading_tile_search_and_buy").click();
  await untilVisible(page, byTestId("securities_search"), "the element securities_search");
  const searchField = visible(page, '#display [data-testid="securities_search"] [data-testid="search_bar"] input').last();
  // The field takes the focus by itself a moment after it shows; keys typed before that are lost.
  await eventually(() => searchField.evaluate((input) => input === document.activeElement), true,
    "the search field has the focus", 10000);
  // Lower case, as a customer may type it: the request shows and sends it upper-cased.
  await searchField.pressSequentially("xs9876543210", { delay: 20 });
  await eventually(() => searchField.inputValue(), "xs9876543210", "the search shows the text");
  const request = el("securities_search_request_new_security");
  await request.waitFor({ timeout: HANG_GUARD_MS });
  await request.click();
  await untilVisible(page, byTestId("order_security"), "the element order_security");
  const isin = visible(page, `${byTestId("order_security")} input`).last();
  await eventually(() => isin.inputValue(), "XS9876543210", "the request starts from the search's text");
  const send = el("order_security_send");
  assert.equal(await send.isDisabled(), false, "an ISIN can be sent");
  assert.equal(await visible(page, byTestId("order_security")).getByText("Please enter a valid ISIN or valor number.").count(), 0);
  await settled(page);
  await shootLightAndDark(page, "trading-request-security");

  // A text that is no ISIN shows the warning around the field and keeps the button off.
  await isin.fill("");
  await isin.pressSequentially("ch12", { delay: 20 });
  await eventually(() => isin.inputValue(), "CH12", "the field upper-cases what is typed");
  await visible(page, byTestId("order_security")).getByText("Please enter a valid ISIN or valor number.").last()
    .waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => send.isDisabled(), true, "no request for a text that is no ISIN");
  await settled(page);
  await shootLightAndDark(page, "trading-request-security-invalid");

  await isin.fill("");
  await isin.pressSequentially("xs9876543210", { delay: 20 });
  await eventually(() => send.isDisabled(), false, "the ISIN again");
  await send.click();
  await untilVisible(page, byTestId("order_security_summary"), "the element order_security_summary");
  await visible(page, byTestId("order_security_summary")).getByText("Security requested").last().waitFor();
  await settled(page);
  await shootLightAndDark(page, "trading-request-security-sent");
  // OK closes the whole flow, the search with it, back to the trading tab.
  await el("order_security_summary_ok").click();
  await eventually(() => visible(page, byTestId("securities_search")).count(), 0, "the search closed", 10000);
  await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
});
