// The payments hub in the offline demo: reached from the tab bar and from the global menu, its
// tiles (scan, new payment, scanner pairing, account transfer) and its list entries, the one to
// authorise once the accounts have come; the new-payment tile opens the recipient search, the
// account-transfer tile the payment wizard and the pairing tile the pairing scanner, each full
// screen. The global search finds the payments entries and each opens its screen. Shot light and
// dark. The home screen's to-dos hold the payments to sign and to approve.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, settled, shootLightAndDark, textSizeShown, visible, untilVisible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { plainText } from "../lib/payments.mjs";

let demo;
let page;
const bills = path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images");
const pictures = mkdtempSync(path.join(os.tmpdir(), "hvk-payments-hub-"));

const el = (id) => visible(page, byTestId(id)).last();
const tabItems = () => page.locator("#display nav.tab-bar .tab-item");
const hub = () => el("payments_overview");

/** The hub's text once its loads have come: the demo customer approves payments, so the entry
 * of the payments to authorise follows the accounts. */
async function hubText() {
  await hub().waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("payments_entry_approve"), "the element payments_entry_approve");
  return plainText(await hub().textContent());
}

const hubEntries = ["Scan bill", "New payment", "Scanner+", "Account transfer", "Planned payments", "Standing orders",
  "Cancelled payments", "Payments to approve"];
/** The home tab, tapped only when another tab is shown: tapping the shown tab resets its screens. */
async function showHome() {
  const home = tabItems().first();
  if ((await home.getAttribute("aria-selected")) !== "true") await home.click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await settled(page);
}
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const cancel = () => visible(page, "#display .button:not([data-hvk-closing] *)").filter({ hasText: /^Cancel$/ }).last();

/** Cancels the full-screen layer that shows `id` and waits until it has left the page. */
async function closeLayerOf(id) {
  const layer = await el(id).evaluateHandle((node) => node.closest(".presentation"));
  await visible(page, "#display button, #display .button").filter({ hasText: /^Cancel$/ }).last().click();
  await eventually(() => layer.evaluate((node) => node.isConnected), false, `the layer of ${id} has left`, 10000);
  await layer.dispose();
  await settled(page);
}

/** The payments tab, tapped only when another tab is shown: a tap on the shown tab renews its
 * screen a moment later, and a tile tapped before the page has the new one is no tile of the
 * app's any more. */
async function showPaymentsTab() {
  const tab = tabItems().filter({ hasText: "Payments" });
  if ((await tab.getAttribute("aria-selected")) !== "true") await tab.click();
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  // The home screen settles with its to-dos; a screen opened before that may be closed again.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

beforeEach(async () => backToRoot(page));

after(async () => {
  await demo?.end();
  rmSync(pictures, { recursive: true, force: true });
});

test("the payments tab opens the hub with its four tiles and its list entries", async () => {
  await eventually(async () => (await tabItems().allTextContents()).map((t) => t.trim()), (titles) => titles.includes("Payments"),
    "a payments tab", 20000);
  await showPaymentsTab();
  const text = await hubText();
  for (const expected of hubEntries)
    assert.ok(text.includes(expected), `the hub shows ${expected}: ${text}`);
  // The demo contract has scanner pairing switched on: four tiles, two rows of two.
  const tops = await Promise.all(["payments_tile_scan", "payments_tile_payment", "payments_tile_scanner_plus",
                                  "payments_tile_transfer"].map(async (id) => Math.round((await el(id).boundingBox()).y)));
  assert.equal(new Set(tops).size, 2, `two rows of tiles: ${tops}`);
  assert.equal(tops[0], tops[1], `scan and new payment share the first row: ${tops}`);
  assert.equal(tops[2], tops[3], `pairing and transfer share the second row: ${tops}`);
  await settled(page);
  // At the largest text size the large title keeps clear of the bar's buttons, and the tiles stand
  // off the screen's edges, in line with the list's sections.
  const pendingText = hub().locator('[data-testid="payments_entry_pending"] .text').first();
  await textSizeShown(page, "accessibility5", pendingText);
  const layout = await hub().evaluate((node) => {
    const screen = node.closest(".navigation-screen");
    const box = (el) => el.getBoundingClientRect();
    const display = box(document.querySelector("#display"));
    const title = box(screen.querySelector(".navigation-title"));
    const search = box(screen.querySelector('.navigation-bar [aria-label="Search"]'));
    const tiles = [...node.querySelectorAll('[data-testid^="payments_tile_"]')].map(box);
    const section = box(node.querySelector('[data-testid="payments_entry_pending"]').closest(".list-section"));
    return {
      overlap: title.right > search.left && title.left < search.right && title.bottom > search.top && title.top < search.bottom,
      titleLeft: title.left - display.left,
      left: Math.min(...tiles.map((t) => t.left)) - display.left, right: display.right - Math.max(...tiles.map((t) => t.right)),
      sectionLeft: section.left - display.left, sectionRight: display.right - section.right,
    };
  });
  assert.equal(layout.overlap, false, "the title and the search button do not overlap");
  assert.ok(Math.abs(layout.titleLeft - layout.left) <= 1, `the title lines up with the tiles under it: ${JSON.stringify(layout)}`);
  assert.ok(layout.left > 0 && layout.right > 0, `the tiles stand off the edges: ${JSON.stringify(layout)}`);
  assert.ok(Math.abs(layout.left - layout.sectionLeft) <= 1 && Math.abs(layout.right - layout.sectionRight) <= 1,
    `the tiles line up with the sections: ${JSON.stringify(layout)}`);
  await shootLightAndDark(page, "payments-hub-largest-text");
  await textSizeShown(page, "large", pendingText);
  await shootLightAndDark(page, "payments-hub");
});

test("the new-payment tile opens the recipient search and the account-transfer tile the wizard", async () => {
  await showPaymentsTab();
  await hubText();
  // The tab's screen has come in and its tiles take taps.
  await settled(page);
  await el("payments_tile_payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await settled(page);
  await shootLightAndDark(page, "payments-hub-new-payment");
  await closeLayerOf("recipient_search");
  await el("payments_tile_transfer").click();
  await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
  await settled(page);
  await shootLightAndDark(page, "payments-hub-account-transfer");
  await closeLayerOf("payment_wizard");
  await hub().waitFor({ timeout: HANG_GUARD_MS });
});

test("the pairing tile opens the pairing scanner; offline, a pairing code pairs and a bill is sent", async () => {
  await showPaymentsTab();
  await hub().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  // Camera access given before: no system question over the scanner.
  await page.selectOption("#camera-permission", "authorized");
  await el("payments_tile_scanner_plus").click();
  await untilVisible(page, byTestId("scanner_plus_pairing_overlay"), "the element scanner_plus_pairing_overlay");
  assert.match(plainText(await el("scanner_plus_view").textContent()), /Pair with E-Banking/);
  await settled(page);
  await shootLightAndDark(page, "payments-hub-scanner-pairing");
  // The offline answers approve any pairing and take any bill, each after a second.
  const code = path.join(pictures, "pairing-code.png");
  execFileSync("qrencode", ["-o", code, "-s", "8", "-m", "4", "finIbv4::0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0"]);
  await page.setInputFiles("#camera-picture", code);
  await visible(page, byTestId("scanner_plus_banner_successful_pairing")).getByText("Paired with E-Banking")
    .waitFor({ timeout: HANG_GUARD_MS });
  if (existsSync(bills)) {
    await page.setInputFiles("#camera-picture", path.join(bills, "full.png"));
    await visible(page, byTestId("scanner_plus_banner_successful_submitting_data")).getByText("QR-bill sent")
      .waitFor({ timeout: HANG_GUARD_MS });
  }
  execFileSync("qrencode", ["-o", code, "-s", "8", "-m", "4", "nothing to send"]);
  await page.setInputFiles("#camera-picture", code);
  await closeLayerOf("scanner_plus_view");
  await hub().waitFor({ timeout: HANG_GUARD_MS });
});

test("the global menu's payments entry opens the hub, whose entries lead to the lists", async () => {
  await showHome();
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await untilVisible(page, byTestId("global_menu_item_//payments"), "the element global_menu_item_//payments");
  for (const list of ["global_menu_item_//payments/pending", "global_menu_item_//payments/standingOrders"])
    assert.equal(await visible(page, byTestId(list)).count(), 1, `the menu offers ${list}`);
  await settled(page);
  await shootLightAndDark(page, "payments-menu");
  await el("global_menu_item_//payments").click();
  const text = await hubText();
  for (const expected of hubEntries)
    assert.ok(text.includes(expected), `the hub from the menu shows ${expected}: ${text}`);
  await settled(page);
  await shootLightAndDark(page, "payments-menu-hub");
  await el("payments_entry_standing_orders").click();
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  await eventually(async () => plainText(await el("standing_orders_list").textContent()),
    (t) => t.includes("Immobilien Seeblick AG"), "the standing orders in the menu", 10000);
  await settled(page);
  await shootLightAndDark(page, "payments-menu-standing-orders");
  await cancel().click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
});

test("the global search finds the payments entries and each opens its screen", async () => {
  await showHome();
  const row = (text) => visible(page, byTestId("search_result_row")).filter({ hasText: text }).first();
  const cases = [
    { typed: "standing", entry: "Standing orders", screen: "standing_orders_payments" },
    { typed: "planned", entry: "Planned payments", screen: "pending_payments" },
    { typed: "transfer", entry: "Account transfer", screen: "payment_wizard" },
  ];
  for (const { typed, entry, screen } of cases) {
    await barButtons().first().click();
    await untilVisible(page, byTestId("search_view"), "the element search_view");
    await visible(page, `${byTestId("search_bar")} input`).last().click();
    await page.keyboard.type(typed, { delay: 30 });
    await untilSearched(page, typed);
    await row(entry).waitFor({ timeout: HANG_GUARD_MS });
    if (typed === "standing") await shootLightAndDark(page, "payments-search");
    await row(entry).click();
    await el(screen).waitFor({ timeout: HANG_GUARD_MS });
    await settled(page);
    await cancel().click();
    await eventually(() => visible(page, byTestId(screen)).count(), 0, `${screen} closed`, 10000);
    await cancel().click();
    await eventually(() => visible(page, byTestId("search_view")).count(), 0, "the search closed", 10000);
  }
});

test("the home screen's to-dos hold the payments to sign and to approve, and the sign to-do tells where to sign", async () => {
  await tabItems().first().click();
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  const todo = (text) => visible(page, byTestId("todo_row")).filter({ hasText: text }).last();
  // The demo counts two of each; the customer has an account that approves payments.
  await todo("2 payments to approve").waitFor({ timeout: HANG_GUARD_MS });
  await todo("2 payments to confirm").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shootLightAndDark(page, "payments-home-todos");
  await todo("2 payments to confirm").click();
  await visible(page, "#display .presentation").filter({ hasText: "Please confirm these payments in E-Banking." }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await shootLightAndDark(page, "payments-sign-notice");
});
