// The finance manager in the offline demo, served by a small finance-manager app on loopback: the
// global menu opens its pages in the guarded web view with the theme and the
// locale; a shortcut added on the home screen opens a finance-manager route whose page script
// tells the app which page to show (a round trip over the bridge); the page's close message runs
// the app's close script before the page closes; a deep link into the app opens, one to an outside page is refused;
// a signed address is checked and opens a third party's page with its own scripts but no bridge;
// the global search finds the finance-manager entries and the transaction hits. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { startFinanceApp } from "../lib/finance_app.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, setAppearance, settled, shootLightAndDark, untilVisible, visible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let app;
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
// The page on top: not one of a layer that is closing.
const frame = () => page.frameLocator("#display iframe.web-view-frame:not([data-hvk-closing] *) >> visible=true").last();
const inFrame = (selector) => frame().locator(selector);
// A click inside the frame is aimed by the page's coordinates, but the frame's own layout reads
// still while its sheet slides in: the click waits for the display to rest, or it lands beside.
const tapInPage = async (selector) => {
  await settled(page);
  await inFrame(selector).click();
};
const frameText = (selector) => inFrame(selector).textContent({ timeout: 2000 }).catch(() => null);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();
const events = (name) => app.events.filter((e) => e.event === name);

before(async () => {
  app = await startFinanceApp();
  demo = await startLoggedInDemo(["--language", "en"], { HVK_DEBUG: "1", HVK_FINANCE_MANAGER_URL: app.base });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

beforeEach(async () => {
  await backToRoot(page);
  await settled(page);
});

after(async () => {
  await demo?.end();
  await app?.stop();
});

async function pageShown(what) {
  await eventually(() => frameText("#title"), "Finance manager", `the finance manager shows ${what}`, 20000);
}

/** Opens the global menu's finance-manager item `destination`; resolves with the presentations before. */
async function openFromMenu(destination) {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const item = el(`global_menu_item_${destination}?opensInModal=true`);
  await item.waitFor({ timeout: HANG_GUARD_MS });
  const shown = await presentations();
  await item.click();
  await pageShown(`${destination} from the menu`);
  return shown;
}

/** How often the app has run the close script in a finance-manager page: the page tells the device
 * page that embeds it (a request of its own can go with the closing frame). */
async function closeScriptRuns() {
  return page.evaluate(() => {
    if (!window.__financeManagerClosed) {
      window.__financeManagerClosed = { runs: 0 };
      addEventListener("message", (e) => {
        if (e.data?.financeManager === "modalClosed") window.__financeManagerClosed.runs += 1;
      });
    }
    return window.__financeManagerClosed.runs;
  });
}

/** Closes the shown finance-manager page through its own close message. */
async function closeThroughThePage(shown) {
  const closedBefore = await closeScriptRuns();
  await tapInPage("#close");
  await eventually(closeScriptRuns, closedBefore + 1, "the app ran the close script", 10000);
  await eventually(presentations, shown, "the page closed", 10000);
}

async function closeTheMenu() {
  await backToRoot(page);
  if (await visible(page, byTestId("global_menu")).count()) {
    await el("global_menu_cancel").click();
    await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
  }
}

test("the global menu lists the finance manager and opens its analytics with the theme and the locale", async () => {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el("global_menu_item_//analytics?opensInModal=true").waitFor({ timeout: HANG_GUARD_MS });
  await el("global_menu_item_//transactions?opensInModal=true").waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "finance-manager-menu");
  await el("global_menu_cancel").click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);

  const shown = await openFromMenu("//analytics");
  await eventually(() => frameText("#theme"), "theme light · locale en-CH · modal", "the light theme and the locale");
  assert.equal(await frameText("#bridge"), "bridge offered");
  await shootLightAndDark(page, "finance-manager-analytics");
  assert.equal(await frameText("#theme"), "theme light · locale en-CH · modal", "the theme of the first load stays");
  await closeThroughThePage(shown);
  await closeTheMenu();
});

test("the menu's transactions close through the page's own close message", async () => {
  const shown = await openFromMenu("//transactions");
  await eventually(() => frameText("#theme"), "theme light · locale en-CH · modal", "the modal page");
  await closeThroughThePage(shown);
  await closeTheMenu();
});

test("a budget shortcut opens a page that the page script leads to the budget", async () => {
  await openTab(page, "Home");
  await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
  const editor = el("shortcuts_editor");
  await editor.waitFor({ timeout: HANG_GUARD_MS });
  const add = '[data-testid="list_editor_plus.circle.fill"]';
  const offered = editor.locator(".list-row", { has: page.locator(add) }).filter({ hasText: "Budget" }).first();
  await offered.waitFor({ timeout: HANG_GUARD_MS });
  await offered.locator(add).click();
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  const tile = visible(page, `${byTestId("shortcuts_pages")} .button`).filter({ hasText: "Budget" }).first();
  await tile.waitFor({ timeout: HANG_GUARD_MS });
  const navigations = events("navigate").length;
  await tile.click();
  await pageShown("from the shortcut");
  await eventually(() => frameText("#shown"), "Showing analytics (segment: budget)",
    "the page script named the page and its segment", 15000);
  // The page shows the request before its log call reaches the fake app.
  await eventually(() => events("navigate").length > navigations, true, "the page logged the request", 10000);
  const [request] = events("navigate").slice(navigations).map((e) => JSON.parse(e.detail));
  assert.deepEqual(request, { page: "analytics", data: { segment: "budget" }, opensInModal: false });
  await shootLightAndDark(page, "finance-manager-round-trip");
  const shown = await presentations();
  await tapInPage("#close");
  await eventually(presentations, shown - 1, "the page closed itself", 10000);
});

test("a deep link into the app opens, one to an outside page is refused", async () => {
  const menuShown = await openFromMenu("//analytics");
  const shown = await presentations();
  await tapInPage("#deep-link-refused");
  await eventually(() => demo.stderr().includes("refused the deep link to https://outside.example"), true,
    "the app refused the outside page", 10000);
  await settled(page);
  assert.equal(await presentations(), shown, "nothing was presented for the outside page");

  // A page made while the device is dark asks for the dark theme.
  await setAppearance(page, "dark");
  await tapInPage("#deep-link");
  await eventually(presentations, shown + 1, "the deep link is presented", 15000);
  await eventually(() => frameText("#theme"), "theme dark · locale en-CH · modal", "the dark theme", 20000);
  await setAppearance(page, "light");
  await eventually(() => frameText("#shown"), "Showing analytics (opensInModal: true, segment: statistics) in a modal",
    "the presented page was led to the statistics", 20000);
  await shootLightAndDark(page, "finance-manager-deep-link");
  await closeThroughThePage(shown);
  await pageShown("again under the deep link");
  await closeThroughThePage(menuShown);
  await closeTheMenu();
});

test("a signed address is checked and opened in a page of its own, with its scripts and without a bridge", async () => {
  const menuShown = await openFromMenu("//analytics");
  const shown = await presentations();
  await tapInPage("#open-signed");
  await eventually(presentations, shown + 1, "the signed page is presented", 15000);
  await eventually(() => frameText("#partner-title"), "Connect your account", "the signed page loaded", 20000);
  await visible(page, "#display .navigation-title").filter({ hasText: "Connect account" }).last()
    .waitFor({ timeout: HANG_GUARD_MS });
  const partner = app.requests.filter((r) => r.url.startsWith("/partner/connect"));
  assert.ok(partner.length >= 1);
  assert.match(partner.at(-1).url, /bank=Demo%20Kantonalbank/);
  assert.match(partner.at(-1).url, /theme=light/);
  assert.equal(await inFrame("body").evaluate(() => typeof window.webkit), "undefined",
    "the third party's page gets no bridge");
  await eventually(() => frameText("#partner-script"), "Its scripts run.", "the signed page runs its own scripts", 20000);
  await shootLightAndDark(page, "finance-manager-signed-page");
  await button("Close").click();
  await eventually(presentations, shown, "the signed page closed", 10000);
  await pageShown("again under the signed page");
  await closeThroughThePage(menuShown);
  await closeTheMenu();
});

test("the global search finds the finance manager's entries and its transaction hits", async () => {
  await openTab(page, "Home");
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await page.keyboard.type("Migros", { delay: 30 });
  await untilSearched(page, "Migros");
  const hit = visible(page, byTestId("search_result_row")).filter({ hasText: "Migros Zürich Hauptbahnhof" }).first();
  await hit.waitFor({ timeout: HANG_GUARD_MS });
  await visible(page, byTestId("search_result_row")).filter({ hasText: "Migrolino Bern Bahnhof" }).first()
    .waitFor();
  await shootLightAndDark(page, "finance-manager-search-hits");
  await searchField().fill("");
  await page.keyboard.type("Analytics", { delay: 30 });
  await untilSearched(page, "Analytics");
  await visible(page, byTestId("search_result_row")).filter({ hasText: "Analytics" }).first().waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "finance-manager-search-entry");
  await button("Cancel").click();
  await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed", 10000);
});
