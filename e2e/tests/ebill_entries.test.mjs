// Every way to e-bill in the offline demo for a registered customer: the global search, a
// shortcut added to the home screen, the global menu, the to-do of the open e-bills and the
// payments hub's row. Each opens the e-bill screen, which signs on at the loopback test portal
// with a fresh artifact. Shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { startEBillPortal } from "../lib/ebill_portal.mjs";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, backToRoot, byTestId, eventually, openTab, settled, shootLightAndDark, untilVisible, visible, untilSearched } from "../lib/page.mjs";
import { plainText } from "../lib/payments.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let portal;
let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const frame = () => page.frameLocator("#display iframe.web-view-frame >> visible=true").last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const button = (text) => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: text }).last();
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();

before(async () => {
  portal = await startEBillPortal();
  demo = await startLoggedInDemo(["--language", "en"], { HVK_EBILL_PORTAL_URL: portal.base });
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

beforeEach(async () => {
  await backToRoot(page);
  await settled(page);
});

after(async () => {
  await demo?.end();
  await portal?.stop();
});

/** Waits until the portal shows signed on after one more sign-on, all of them accepted. */
async function signedOn(before) {
  await eventually(() => frame().locator("#signed-on").textContent({ timeout: 2000 }).catch(() => null),
    "Signed on as Anna Demo", "the portal signed on", 20000);
  assert.ok(portal.signOns.length > before, "a new sign-on");
  assert.deepEqual(portal.refusals, []);
  const artifacts = portal.signOns.map((s) => s.artifact);
  assert.equal(new Set(artifacts).size, artifacts.length, "every sign-on with an artifact of its own");
}

async function closePresentation(shown) {
  await button(/^(Cancel|Close)$/).click();
  await eventually(presentations, shown, "the e-bill screen closed", 10000);
}

test("the global search finds e-bill and opens it", async () => {
  await openTab(page, "Home");
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await searchField().click();
  await page.keyboard.type("ebil", { delay: 30 });
  await untilSearched(page, "ebil");
  const row = visible(page, byTestId("search_result_row")).filter({ hasText: "eBill" }).first();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "ebill-entry-search");
  const shown = await presentations();
  const before = portal.signOns.length;
  await row.click();
  await signedOn(before);
  await closePresentation(shown);
  await button("Cancel").click();
  await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed", 10000);
});

test("the global menu lists e-bill and opens it", async () => {
  await openTab(page, "Home");
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  const item = el("global_menu_item_//ebill");
  await item.waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await item.textContent()), /eBill/);
  await shootLightAndDark(page, "ebill-entry-menu");
  const before = portal.signOns.length;
  await item.click();
  await signedOn(before);
  await backToRoot(page);
  await el("global_menu_cancel").click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
});

test("the to-do of the open e-bills opens e-bill", async () => {
  await openTab(page, "Home");
  const todo = visible(page, byTestId("todo_row")).filter({ hasText: "2 open eBills" }).last();
  await todo.waitFor({ timeout: HANG_GUARD_MS });
  await todo.scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "ebill-entry-todo");
  const shown = await presentations();
  const before = portal.signOns.length;
  await todo.click();
  await signedOn(before);
  if ((await presentations()) > shown) await closePresentation(shown);
});

test("a shortcut added on the home screen opens e-bill", async () => {
  await openTab(page, "Home");
  const tiles = () => visible(page, `${byTestId("shortcuts_pages")} .button`);
  await visible(page, byTestId("shortcuts_strip")).getByText("Customise shortcuts").last().click();
  const editor = el("shortcuts_editor");
  await editor.waitFor({ timeout: HANG_GUARD_MS });
  const add = '[data-testid="list_editor_plus.circle.fill"]';
  const offered = editor.locator(".list-row", { has: page.locator(add) }).filter({ hasText: "eBill" }).first();
  await offered.waitFor({ timeout: HANG_GUARD_MS });
  await offered.locator(add).click();
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => visible(page, byTestId("shortcuts_editor")).count(), 0, "the editor closed", 10000);
  const tile = tiles().filter({ hasText: "eBill" }).first();
  await tile.waitFor({ timeout: HANG_GUARD_MS });
  await shootLightAndDark(page, "ebill-entry-shortcut");
  const shown = await presentations();
  const before = portal.signOns.length;
  await tile.click();
  await signedOn(before);
  if ((await presentations()) > shown) await closePresentation(shown);
});

test("the payments hub's row shows the open e-bills and opens e-bill", async () => {
  await openTab(page, "Payments");
  await eventually(() => el("ebill_menu_item_badge").textContent().catch(() => null), "2", "the badge", 15000);
  await shootLightAndDark(page, "ebill-entry-hub");
  const before = portal.signOns.length;
  await el("ebill_menu_item").click();
  await signedOn(before);
});
