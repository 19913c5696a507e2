// The cards in the offline demo: the cards list from the tab bar, the global menu, a shortcut and
// the global search, with its active and blocked cards and the deactivated cards behind its link;
// the cards section of an account's details, which reads the cards through "//cards/data"; a
// card row opens "//cards/detail" for that card. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, tapBack, visible, untilVisible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const tabItems = () => page.locator("#display nav.tab-bar .tab-item");
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const cancel = () => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: /^Cancel$/ }).last();

// The demo customer's cards by their masked numbers.
const usable = ["5413 **** **** 4021", "4761 **** **** 0098", "5413 **** **** 5512", "5413 **** **** 5521",
  "5232 **** **** 7730", "5413 **** **** 2210", "6006 **** **** 9001"];
const blockedActive = ["4761 **** **** 8830"];
const blockedInactive = ["5413 **** **** 7735"];
const inactive = ["5168 **** **** 3307", "5413 **** **** 4188"];

/** The home tab, tapped only when another tab is shown: tapping the shown tab resets its screens. */
async function showHome() {
  const home = tabItems().first();
  if ((await home.getAttribute("aria-selected")) !== "true") await home.click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
}

/** The text of the list shown last, once its cards have come. */
async function listText(id = "cards_list") {
  await el(id).waitFor({ timeout: HANG_GUARD_MS });
  await el(`${id === "cards_list" ? "cards_list_active" : "cards_list_inactive"}`).waitFor({ timeout: HANG_GUARD_MS });
  return plainText(await el(id).textContent());
}

/** The main list shows the usable cards first, the blocked active card after them, and no deactivated card. */
async function checkMainList() {
  const text = await listText();
  const active = plainText(await el("cards_list_active").textContent());
  const blocked = plainText(await el("cards_list_blocked").textContent());
  assert.match(active, /^Active/, active);
  assert.match(blocked, /^Blocked/, blocked);
  for (const number of usable) assert.ok(active.includes(number), `${number} among the active cards: ${active}`);
  for (const number of blockedActive) assert.ok(blocked.includes(number), `${number} among the blocked: ${blocked}`);
  for (const number of [...blockedInactive, ...inactive])
    assert.ok(!text.includes(number), `${number} is not in the main list`);
  assert.ok(text.indexOf(usable[0]) < text.indexOf(blockedActive[0]), "the usable cards first");
  assert.ok(text.includes("Deactivated cards"), "the link to the deactivated cards");
  assert.doesNotMatch(text, /undefined|NaN/);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  // The home screen settles with its to-dos; a screen opened before that may be closed again.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

beforeEach(async () => backToRoot(page));

after(async () => demo?.end());

test("the cards tab lists the active cards, blocked ones last, and its link the deactivated cards", async () => {
  await eventually(async () => (await tabItems().allTextContents()).map((t) => t.trim()), (titles) => titles.includes("Cards"),
    "a cards tab", 20000);
  await tabItems().filter({ hasText: "Cards" }).click();
  await checkMainList();
  await settled(page);
  await shootLightAndDark(page, "cards-list");
  await el("cards_list_deactivated_link").scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "cards-list-blocked-and-link");

  await el("cards_list_deactivated_link").click();
  const text = await listText("cards_list_deactivated");
  const blocked = plainText(await el("cards_list_blocked").textContent());
  const rest = plainText(await el("cards_list_inactive").textContent());
  for (const number of blockedInactive) assert.ok(blocked.includes(number), `${number} blocked: ${blocked}`);
  for (const number of inactive) assert.ok(rest.includes(number), `${number} inactive: ${rest}`);
  assert.ok(text.indexOf("Blocked") < text.indexOf("Inactive"), "blocked cards first");
  for (const number of [...usable, ...blockedActive]) assert.ok(!text.includes(number), `${number} is active`);
  assert.ok(!text.includes("Deactivated cards") || (await visible(page, byTestId("cards_list_deactivated_link")).count()) === 0,
    "no link in the deactivated cards");
  await settled(page);
  await shootLightAndDark(page, "cards-list-deactivated");
  await tapBack(page);
  await untilVisible(page, byTestId("cards_list"), "the element cards_list");
  await showHome();
});

test("the global menu's cards entry opens the list", async () => {
  await showHome();
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await untilVisible(page, byTestId("global_menu_item_//cards"), "the element global_menu_item_//cards");
  await settled(page);
  await shootLightAndDark(page, "cards-menu");
  await el("global_menu_item_//cards").click();
  await checkMainList();
  await settled(page);
  await shootLightAndDark(page, "cards-menu-list");
  await cancel().click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
});

test("the global search finds the cards by a keyword and opens the list", async () => {
  await showHome();
  const row = visible(page, byTestId("search_result_row")).filter({ hasText: "Cards" }).first();
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await visible(page, `${byTestId("search_bar")} input`).last().click();
  await page.keyboard.type("credit", { delay: 30 });
  await untilSearched(page, "credit");
  await row.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await row.textContent()), /Card overview/);
  await shootLightAndDark(page, "cards-search");
  await row.click();
  await checkMainList();
  await settled(page);
  await cancel().click();
  await eventually(() => visible(page, byTestId("cards_list")).count(), 0, "the list closed", 10000);
  await cancel().click();
  await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed", 10000);
});

test("a shortcut added in the editor opens the list", async () => {
  await showHome();
  const tile = visible(page, `${byTestId("shortcuts_pages")} .button`).filter({ hasText: /^\s*Cards\s*$/ });
  if ((await tile.count()) === 0) {
    await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
    const editor = el("shortcuts_editor");
    await editor.waitFor({ timeout: HANG_GUARD_MS });
    const add = '[data-testid="list_editor_plus.circle.fill"]';
    const offered = editor.locator(".list-row", { has: page.locator(add), hasText: "Cards" }).last();
    await offered.waitFor({ timeout: HANG_GUARD_MS });
    await offered.locator(add).click();
    await settled(page);
    await shootLightAndDark(page, "cards-shortcuts-editor");
    await page.locator(byTestId("done_button")).last().click();
    await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  }
  await eventually(() => tile.count(), 1, "a cards tile in the strip", 15000);
  await tile.scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "cards-shortcut");
  await tile.click();
  await checkMainList();
  await settled(page);
  await shootLightAndDark(page, "cards-shortcut-list");
  // The shortcut shows the list full screen, closed with Cancel.
  await cancel().click();
  await eventually(() => visible(page, byTestId("cards_list")).count(), 0, "the list closed", 10000);
});

test("an account's details show the cards of that account, read through the cards data route", async () => {
  await showHome();
  await tabItems().filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  const row = el("assets_account_VST-0835-000100471001");
  // The overview hands its cards to the details: they have come once the row marks its card.
  await row.locator(byTestId("assets_account_item_debit_card").replace("#display ", "")).waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  // Only the details' own cards count: the overview under them lists the owner's credit cards.
  const details = el("account_details_screen");
  const shown = (number) => details.getByText(number).filter({ visible: true });
  await shown("5413 **** **** 4021").first().waitFor({ timeout: HANG_GUARD_MS });
  // The debit cards of the household account, its blocked one apart; no credit card and no
  // card of another account.
  await shown("Blocked cards").first().waitFor({ timeout: HANG_GUARD_MS });
  assert.ok((await shown("5413 **** **** 7735").count()) >= 1, "the account's blocked card");
  for (const number of ["4761 **** **** 0098", "5413 **** **** 5521", "4761 **** **** 8830", "5413 **** **** 5512"])
    assert.equal(await shown(number).count(), 0, `${number} is not shown with this account`);
  await shown("5413 **** **** 7735").last().scrollIntoViewIfNeeded();
  await settled(page);
  await shootLightAndDark(page, "cards-account-details");
  await backToRoot(page);
  await showHome();
});

test("a card row opens the card details route of that card", async () => {
  await showHome();
  await openTab(page, "Cards");
  await checkMainList();
  await visible(page, byTestId("cards_list_active")).getByText("5413 **** **** 5521").last().click();
  await untilVisible(page, byTestId("card_details_screen"), "the element card_details_screen");
  await eventually(() => el("card_details_number").textContent(), "5413 **** **** 5521", "the tapped card's details");
  await settled(page);
  await shootLightAndDark(page, "cards-detail-route");
  await backToRoot(page);
  await showHome();
});
