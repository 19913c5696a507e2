// The trading tab in the offline demo: reached from the tab bar, the global menu and a shortcut;
// its tiles (search and buy, sell, orders, market information and, with the contract's crypto
// trading, about crypto) and the demo's custody accounts that may trade, one section per owner; an
// account there opens its details; selling goes through the custody account picker to the chosen
// account's details. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { backToRoot, byTestId, eventually, settled, shootLightAndDark, visible } from "../lib/page.mjs";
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
  await el("home_screen").waitFor({ timeout: 10000 });
  await settled(page);
}

/** The trading tab, tapped only when another tab is shown: tapping the shown tab resets its screens. */
async function showTrading() {
  await eventually(async () => (await tabItems().allTextContents()).map((t) => t.trim()),
    (titles) => titles.includes("Trading"), "a trading tab", 20000);
  const tab = tabItems().filter({ hasText: "Trading" });
  if ((await tab.getAttribute("aria-selected")) !== "true") await tab.click();
  await el("trading_overview").waitFor({ timeout: 15000 });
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
  await overview.waitFor({ timeout: 15000 });
  await el(`custody_account_row_${BEAT_CUSTODY}`).waitFor({ timeout: 20000 });
  for (const tile of TILES) await el(tile).waitFor({ timeout: 10000 });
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
  await el("home_screen").waitFor({ timeout: 20000 });
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: 20000 });
});

beforeEach(async () => backToRoot(page));

after(async () => demo?.end());

test("the trading tab shows the tiles and the custody accounts by owner; an account opens its details", async () => {
  await showTrading();
  await checkOverview();
  await settled(page);
  await shootLightAndDark(page, "trading-overview");

  await el(`custody_account_row_${REGULA_CUSTODY}`).click();
  await el("account_details_screen").waitFor({ timeout: 15000 });
  await settled(page);
  await shootLightAndDark(page, "trading-overview-account-details");
  await backToRoot(page);
  await el("trading_overview").waitFor({ timeout: 10000 });
});

test("selling goes through the custody account picker to the chosen account's details", async () => {
  await showTrading();
  await checkOverview();
  await el("trading_tile_sell").click();
  const picker = el("custody_account_picker");
  await picker.waitFor({ timeout: 15000 });
  const pickerRow = (id) => picker.locator(`[data-testid="custody_account_row_${id}"]`);
  await pickerRow(BEAT_CUSTODY).waitFor({ timeout: 20000 });
  await visible(page, "#display .navigation-bar").getByText("Sell").last().waitFor();
  await checkOwners(picker);
  await settled(page);
  await shootLightAndDark(page, "trading-sell-picker");

  await pickerRow(BEAT_CUSTODY).click();
  await el("account_details_screen").waitFor({ timeout: 15000 });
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
  await el("global_menu").waitFor({ timeout: 10000 });
  await el("global_menu_item_//trading").waitFor({ timeout: 15000 });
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
    await editor.waitFor({ timeout: 10000 });
    const add = '[data-testid="list_editor_plus.circle.fill"]';
    const offered = editor.locator(".list-row", { has: page.locator(add), hasText: "Trading" }).last();
    await offered.waitFor({ timeout: 15000 });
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
