// The finance manager's insights, account transactions and settings row in the offline demo, with
// the demo's own finance-manager web application on loopback: the insight cards on the home
// screen, an insight's action opening its finance-manager page in a sheet, dismissing one insight
// and dismissing a whole kind (the demo bank forgets dismissals at the next login); an account's
// transactions opened in the finance manager from the account's link and from an outside link;
// the finance manager's row in the app settings. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { startFinanceApp } from "../lib/finance_app.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { logInWithPin, logOutFromMenu, startLoggedInDemo } from "../lib/road.mjs";

let app;
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const plain = (text) => (text ?? "").replace(/\s+/g, " ").trim();
// The page on top: not one of a layer that is closing.
const frame = () => page.frameLocator("#display iframe.web-view-frame:not([data-hvk-closing] *) >> visible=true").last();
const frameText = (selector) => frame().locator(selector).textContent({ timeout: 2000 }).catch(() => null);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();
const card = (id) => el(`insight_card_${id}`);
const inCard = (id, control) => visible(page, `${byTestId(`insight_card_${id}`)} [data-testid="${control}"]`).last();
const dialog = () => page.locator("#display .alert:not(.alert-layer):not([data-hvk-closing] *)").last();
const events = (name) => app.events.filter((e) => e.event === name);

const budgetInsight = "INS-2026-12-001";
const budgetTitle = "Restaurant budget almost used up";

before(async () => {
  app = await startFinanceApp();
  demo = await startLoggedInDemo(["--language", "en"], { HVK_FINANCE_MANAGER_URL: app.base });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  await backToRoot(page);
  await openTab(page, "Home");
  await settled(page);
});

after(async () => {
  await demo?.end();
  await app?.stop();
});

/**
 * Closes what is presented above `count` levels, one level at a time: a level that shows a
 * finance-manager page by the page's own close (it asks the app over the bridge), any other by its
 * Cancel or Close button. Each level is awaited until it has gone.
 */
async function closePresentationsDownTo(count) {
  while ((await presentations()) > count) {
    const before = await presentations();
    const top = page.locator(SHOWN_PRESENTATIONS).last();
    const pageClose = top.frameLocator("iframe.web-view-frame >> visible=true").last().locator("#close");
    if ((await top.locator("iframe.web-view-frame >> visible=true").count()) > 0 && (await pageClose.count()) > 0) {
      await pageClose.click();
    } else {
      await visible(page, "#display .presentation:not([data-hvk-closing]) .button")
        .filter({ hasText: /^(Cancel|Close)$/ }).last().click();
    }
    await eventually(presentations, (n) => n < before, "the level on top closes");
    await settled(page);
  }
}

async function pageShown(what) {
  await eventually(() => frameText("#title"), "Finance manager", `the finance manager shows ${what}`, 20000);
}

/** The budget insight's dismiss control, its dialog open. */
async function askToDismissTheBudgetInsight() {
  await card(budgetInsight).waitFor({ timeout: HANG_GUARD_MS });
  await inCard(budgetInsight, "insight_dismiss_button").click();
  await dialog().waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await dialog().textContent()), /Hide insight\?/);
  assert.match(plain(await dialog().textContent()), new RegExp(`"${budgetTitle}"`));
}

test("the home screen shows the insights, and an insight's action opens its page over the bridge", async () => {
  const block = el("insights_block");
  await block.waitFor({ timeout: HANG_GUARD_MS });
  await card(budgetInsight).waitFor({ timeout: HANG_GUARD_MS });
  const shownCard = plain(await card(budgetInsight).textContent());
  for (const expected of [budgetTitle, "You have spent CHF 412.60", "Show budget"])
    assert.ok(shownCard.includes(expected), `the card shows ${expected}: ${shownCard}`);
  await block.scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "finance-insights-home");

  const shown = await presentations();
  const navigations = events("navigate").length;
  await inCard(budgetInsight, "insight_action_button").click();
  await eventually(presentations, shown + 1, "the action's page is presented", 15000);
  await pageShown("for the insight's action");
  await eventually(() => frameText("#shown"), (t) => /analytics/.test(t ?? "") && /segment: budget/.test(t ?? ""),
    "the page script leads to the budget", 15000);
  // The page notes the request only after it has shown it.
  await eventually(() => events("navigate").length > navigations, true, "the page noted the request", 10000);
  const [request] = events("navigate").slice(navigations).map((e) => JSON.parse(e.detail));
  assert.equal(request.page, "analytics");
  assert.equal(request.data.segment, "budget");
  assert.equal(request.opensInModal, true, "the action opens in a modal level");
  await shootLightAndDark(page, "finance-insights-action");
  await frame().locator("#close").click();
  await eventually(presentations, shown, "the page closed", 10000);
  await settled(page);
  await card(budgetInsight).waitFor({ timeout: HANG_GUARD_MS });
});

test("one insight is dismissed from its dialog; cancelling keeps it", async () => {
  await askToDismissTheBudgetInsight();
  const buttons = plain(await dialog().textContent());
  for (const option of ["Hide this insight", "Hide all insights of this kind", "Cancel"])
    assert.ok(buttons.includes(option), `the dialog offers ${option}: ${buttons}`);
  await shootLightAndDark(page, "finance-insights-dismiss-dialog");
  await dialog().getByText("Cancel", { exact: true }).click();
  await dialog().waitFor({ state: "detached" });
  await card(budgetInsight).waitFor({ timeout: HANG_GUARD_MS });

  await askToDismissTheBudgetInsight();
  await dialog().getByText("Hide this insight", { exact: true }).click();
  await eventually(() => visible(page, byTestId(`insight_card_${budgetInsight}`)).count(), 0, "the insight is gone", 15000);
  await card("INS-2026-12-002").waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await card("INS-2026-12-002").textContent()), /Salary received/);
  await el("insights_block").scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "finance-insights-dismissed");
});

test("after a new login the insight is back and its whole kind is dismissed", async () => {
  await logOutFromMenu(page);
  await visible(page, "#display .button").filter({ hasText: "Log in again" }).last().click();
  await logInWithPin(page);
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await askToDismissTheBudgetInsight();
  await dialog().getByText("Hide all insights of this kind", { exact: true }).click();
  await eventually(() => visible(page, byTestId(`insight_card_${budgetInsight}`)).count(), 0, "the kind is gone", 15000);
  await card("INS-2026-12-002").waitFor({ timeout: HANG_GUARD_MS });
});

test("an account's transactions open in the finance manager from the account's link and from an outside link", async () => {
  // The household account has a finance-manager link in the demo; the payment accounts keep their own lists.
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  const account = el("assets_account_VST-0835-000100472201");
  await account.waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  const shown = await presentations();
  await account.click();
  const transactions = el("account_details_transactions_button");
  await transactions.waitFor({ timeout: HANG_GUARD_MS });
  await transactions.click();
  await untilVisible(page, byTestId("finance_manager_page"), "the element finance_manager_page");
  await pageShown("for the account");
  await eventually(() => frameText("#shown"), (t) => /account/.test(t ?? "") && /cvAccountId: CV-88201/.test(t ?? ""),
    "the page script names the account", 15000);
  // Shot light and dark from the outside link below, on a page the app itself presents.
  await closePresentationsDownTo(shown);

  // A link from outside: the account's details route with a transaction redirects to the finance manager.
  const navigations = events("navigate").length;
  const before = await presentations();
  await page.fill("#open-url", "//accounts/detail?accountId=000100472201&transactionId=TX-4711");
  await page.click("#open-url-send");
  await pageShown("for the outside link");
  // The earlier page's notes can still arrive: the one asked for carries the deep-link mark.
  const linked = () => events("navigate").slice(navigations).map((e) => JSON.parse(e.detail))
    .find((r) => r.data && r.data.deepLink === "true");
  await eventually(() => linked() !== undefined, true, "the page script ran for the link", 15000);
  assert.equal(linked().page, "account");
  assert.deepEqual(linked().data, { cvAccountId: "CV-88201", deepLink: "true" }, "the link is marked as a deep link");
  await shootLightAndDark(page, "finance-insights-account-deep-link");
  // The page asks the app to close it over the bridge.
  await frame().locator("#close").click();
  await eventually(presentations, before, "the linked page closed", 10000);
  await closePresentationsDownTo(shown);
});

test("the app settings offer the finance manager's settings row, which leads to its page", async () => {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const entry = el("global_menu_item_//app-settings");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  await entry.click();
  await untilVisible(page, byTestId("app_settings_menu"), "the element app_settings_menu");
  const row = el("app_settings_finance_manager");
  await row.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plain(await row.textContent()), /Finance manager settings/);
  await shootLightAndDark(page, "finance-insights-settings-row");
  await row.click();
  await untilVisible(page, byTestId("finance_manager_page"), "the element finance_manager_page");
  await pageShown("for its settings");
  await eventually(() => frameText("#shown"), (t) => /settings/.test(t ?? ""), "the page script leads to the settings", 15000);
  await shootLightAndDark(page, "finance-insights-settings-page");
});
