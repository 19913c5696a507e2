// The finance manager's signed address: the page asks to open a third party's signed address, the
// app has it checked and opens it in a page of its own, with the third party's scripts but no
// bridge to the app.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { startFinanceApp } from "../lib/finance_app.mjs";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, setAppearance, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let app;
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
// The page on top: not one of a layer that is closing.
const frame = () => page.frameLocator("#display iframe.web-view-frame:not([data-hvk-closing] *) >> visible=true").last();
const inFrame = (selector) => frame().locator(selector);
const frameText = (selector) => inFrame(selector).textContent({ timeout: 2000 }).catch(() => null);
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const presentations = () => page.locator("#display .presentation:not([data-hvk-closing])").count();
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

/** Closes the shown finance-manager page through its own close message. */
async function closeThroughThePage(shown) {
  const closedBefore = events("modalClosed").length;
  await inFrame("#close").click();
  await eventually(() => events("modalClosed").length, closedBefore + 1, "the app ran the close script", 10000);
  await eventually(presentations, shown, "the page closed", 10000);
}

async function closeTheMenu() {
  await backToRoot(page);
  if (await visible(page, byTestId("global_menu")).count()) {
    await el("global_menu_cancel").click();
    await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
  }
}

test("a signed address is checked and opened in a page of its own, with its scripts and without a bridge", async () => {
  const menuShown = await openFromMenu("//analytics");
  const shown = await presentations();
  await inFrame("#open-signed").click();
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

