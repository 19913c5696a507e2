// The accounts in the offline demo, after a fresh activation and login (the home tab first, then
// the assets tab): the financial overview with the demo bank's accounts, a payment account's
// details with its cards, its additional details and conditions and the category picker, its
// transactions and one transaction's details, a custody account's positions and one position, and
// a time deposit. Every screen is shot.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToReloadedRoot, byTestId, eventually, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
// The overview's list, where its sections show their loads.
const overviewList = byTestId("assets_list");
const shownText = (text) => shown("#display").getByText(text, { exact: true }).last();
const accountRow = (id) => el(`assets_account_${id}`);
const shoot = (name) => shootLightAndDark(page, name);

const goBack = () => tapBack(page);

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

// Each test starts on the screen of its tab: one that failed leaves nothing over the next.
// The overview loads again as it comes back: rows are tapped only once that load has ended.
beforeEach(async () => backToReloadedRoot(page, overviewList));

after(async () => demo?.end());

test("the first tab after login is the home screen; the assets tab opens the overview", async () => {
  const tabItems = page.locator("#display nav.tab-bar .tab-item");
  await eventually(async () => (await tabItems.allTextContents()).map((t) => t.trim())[0], "Home", "the home tab first", 20000);
  const titles = (await tabItems.allTextContents()).map((t) => t.trim());
  assert.ok(titles.includes("Assets"), `the assets tab among ${titles.join(", ")}`);
  assert.equal(await tabItems.first().getAttribute("aria-selected"), "true", "the home tab is open");
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await shoot("accounts-demo-home-after-login");
  await tabItems.filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
});

test("the overview lists the demo bank's accounts of both owners", async () => {
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  await accountRow("VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  // Amounts are written with no-break spaces; section headers are upper case by style only.
  const text = (await el("assets_list").textContent()).replace(/\s/g, " ");
  for (const expected of ["Regula Brunner-Zwahlen", "Beat Brunner", "CHF 8,412.35", "EUR 3,420.17", "CHF 50,000.00"])
    assert.ok(text.includes(expected), `the overview shows ${expected}`);
  assert.doesNotMatch(text, /undefined|NaN/);
  await shoot("accounts-demo-overview");
});

test("a payment account shows its figures and cards; its details list the conditions and the category picker answers", async () => {
  await accountRow("VST-0835-000100471001").click();
  await el("account_details_screen").waitFor();
  // The tab bar has a "Cards" tab too: the section is there once the account's card is.
  await shown("#display").getByText("5413 **** **** 4021").first().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(await el("finance_asset_balance").textContent(), /CHF\s8,412\.35/);
  assert.equal(await shown(byTestId("finance_asset_performance")).count(), 0, "no performance for a payment account");
  assert.ok((await shown("#display").getByText("5413 **** **** 4021").count()) >= 1, "the account's card");
  await shoot("accounts-demo-payment-details");

  await shownText("Account details").click();
  await el("additional_details_list").waitFor();
  await untilVisible(page, byTestId("additional_details_interest_rates"), "the element additional_details_interest_rates");
  // The IBAN reads as the account answer delivers it.
  await shownText("CH2708352000100471001").waitFor();
  await shoot("accounts-demo-additional-details");

  await el("additional_details_category_row").click();
  await untilVisible(page, byTestId("account_categories_list"), "the element account_categories_list");
  await shownText("Holidays").waitFor();
  const marked = () =>
    page.locator(`#display .button:has([data-testid="account_category_checkmark"]) >> visible=true`).last().textContent();
  assert.match(await marked(), /Household/, "the account's category is marked");
  await shoot("accounts-demo-category-picker");
  // The mark moves to the chosen entry at once and stays there while the picker is open; the
  // offline back-end answers the account unchanged, so the details show the answered category and
  // the picker, loaded anew as it opens again, marks that one.
  await page.locator("#display .button", { has: page.getByText("Holidays", { exact: true }) }).last().click();
  await eventually(marked, (t) => t.trim() === "Holidays", "the mark on the chosen category");
  assert.equal(await page.locator(byTestId("account_category_checkmark")).count(), 1, "one check mark");
  await goBack();
  await eventually(
    () => el("additional_details_category_value").textContent(),
    (t) => /Household/.test(t),
    "the answered category in the details",
  );
  await el("additional_details_category_row").click();
  await shownText("Holidays").waitFor();
  await eventually(marked, (t) => /Household/.test(t), "the mark on the answered category");
  await goBack();
  await goBack();
  await el("account_details_screen").waitFor();
});

test("the account's transactions list by month and open a transaction's details", async () => {
  await accountRow("VST-0835-000100471001").click();
  await el("account_details_screen").waitFor();
  await shownText("Transactions").click();
  await untilVisible(page, byTestId("transactions_list"), "the element transactions_list");
  await shownText("December 2026").waitFor({ timeout: HANG_GUARD_MS });
  await shoot("accounts-demo-transactions");
  // The demo bank searches its year of bookings once its index, rebuilt as the account opened, is
  // ready (a list that hears it is not asks again after 10 seconds).
  const searchField = shown(`${byTestId("search_bar")} input`).last();
  await searchField.click();
  // One edit, as a paste would be. Typed key by key, a slow machine may pause past the app's typing
  // pause and search a prefix first; from "salary d" on every prefix has the same two hits, so its
  // answer would pass for the text's while the text's own search has yet to start. That search
  // empties the hits at once and shows "No results found" over the last ones until it is answered.
  await page.keyboard.insertText("salary december");
  // The shots show the search's answer: its two hits listed and counted, no empty state, the index
  // ready, before and after.
  const hit = (year) => shown(`${byTestId("transactions_search_list")} >> text="Salary December ${year} incl. 13th month's salary"`);
  const searchState = async () => {
    const filter = (await el("transactions_filter_entry").textContent()).replace(/\s+/g, " ").trim();
    const hits = `${await hit(2026).count()}+${await hit(2025).count()}`;
    const empty = await shown(byTestId("transactions_empty")).count();
    const banners = await shown(byTestId("transactions_index_banner")).count();
    return `${filter}; hits shown: ${hits}; empty states shown: ${empty}; index banners shown: ${banners}`;
  };
  const answered = (state) => /\(2\); hits shown: 1\+1; empty states shown: 0; index banners shown: 0$/.test(state);
  await eventually(searchState, answered, "the search's two hits listed and counted, no empty state, the index ready");
  await shoot("accounts-demo-transactions-search");
  assert.ok(answered(await searchState()), `the search's answer still shown after the shots: ${await searchState()}`);
  await searchField.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await shownText("December 2026").waitFor({ timeout: HANG_GUARD_MS });
  await shownText("Repayment on account closure").click(); // the newest booking

  await el("transaction_details_list").waitFor();
  await shoot("accounts-demo-transaction-details");
  // Each level is back before the next is left: the device takes its time over the long list.
  await goBack();
  await eventually(() => shown(byTestId("transaction_details_list")).count(), 0, "the details are closed");
  await el("transactions_list").waitFor();
  await goBack();
  await el("account_details_screen").waitFor();
  await backToReloadedRoot(page, overviewList);
  await el("assets_list").waitFor();
});

test("a custody account shows its positions, and a position opens its details", async () => {
  await accountRow("VST-0835-000100471501").scrollIntoViewIfNeeded();
  await accountRow("VST-0835-000100471501").click();
  await el("account_details_screen").waitFor();
  const positions = shown('#display [data-testid^="account_details_position_"]:not([data-testid^="account_details_position_performance"]):not([data-testid^="account_details_position_stock"]):not([data-testid^="account_details_positions"])');
  await positions.first().waitFor({ timeout: HANG_GUARD_MS });
  assert.ok((await positions.count()) >= 2, "the depot's positions");
  await el("account_details_stock_switch").waitFor();
  await shoot("accounts-demo-custody-details");
  await positions.first().click();
  await el("position_details").waitFor();
  await shoot("accounts-demo-position-details");
  await goBack();
  await backToReloadedRoot(page, overviewList);
  await el("assets_list").waitFor();
});

test("a time deposit opens its terms and accounts", async () => {
  await accountRow("VST-0835-000100471901").scrollIntoViewIfNeeded();
  await accountRow("VST-0835-000100471901").click();
  await untilVisible(page, byTestId("time_deposit_details_list"), "the element time_deposit_details_list");
  await el("time_deposit_term_progress").waitFor();
  await shoot("accounts-demo-time-deposit");
  await backToReloadedRoot(page, overviewList);
  await el("assets_list").waitFor();
});
