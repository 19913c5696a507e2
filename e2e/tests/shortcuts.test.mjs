// The shortcut strip in Chromium on the gallery page "//gallery/shortcuts", over the gallery's
// entries: the strip pages its tiles (a finance-manager tile with its configured title, a tile
// without icon, the edit tile last), a tile opens its route; the editor removes, adds and moves
// shortcuts and Done gives the strip the new choice; edits left with Cancel change nothing.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, textSizeRoundTrip, visible, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const editor = () => el("shortcuts_editor");
const tiles = () => page.locator(`${byTestId("shortcuts_pages")} button.tile`);
const plain = (text) => text.replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();
const editLabel = "Customise shortcuts";

/** The labels of the strip's tiles, in page order. */
async function stripTiles() {
  return (await tiles().allTextContents()).map(plain);
}

/** The labels of the tiles inside the strip's visible width. */
async function visibleTiles() {
  const strip = await el("shortcuts_pages").boundingBox();
  const shown = [];
  for (const tile of await tiles().all()) {
    const box = await tile.boundingBox();
    if (box && box.x >= strip.x - 1 && box.x + box.width <= strip.x + strip.width + 1)
      shown.push(plain(await tile.textContent()));
  }
  return shown;
}

/** The texts of the editor's chosen rows, in order. */
async function selectedRows() {
  const sections = await editor().locator(".list-section-group").evaluateAll((groups) =>
    groups.map((g) => [...g.querySelectorAll(".editable-row")].map((row) => row.textContent)));
  return (sections[0] ?? []).map(plain);
}

const row = (title) => editor().locator(".list-row", { hasText: title }).last();

async function openEditor() {
  await tiles().filter({ hasText: /Cus.?tom/ }).last().click();
  await editor().waitFor({ timeout: HANG_GUARD_MS });
  await editor().locator('[data-testid="list_editor_plus.circle.fill"]').first().waitFor({ timeout: HANG_GUARD_MS });
}

async function add(title) {
  await row(title).locator('[data-testid="list_editor_plus.circle.fill"]').click();
  await eventually(async () => (await selectedRows()).includes(title), true, `${title} is chosen`);
}

const initial = ["Scan bill", "New payment", "Account transfer", "Cards", "Budget (configured)", "Without icon",
  "Standing orders", editLabel];

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/shortcuts"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await el("shortcuts_gallery").waitFor();
  await untilVisible(page, byTestId("shortcuts_pages"), "the element shortcuts_pages");
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("the strip pages its tiles and a tile opens its route", async () => {
  await eventually(() => stripTiles().then((t) => t.join(" | ")), initial.join(" | "),
    "the stored choice, the configured finance-manager title and the edit tile last", 15000);
  const dots = page.locator(`${byTestId("shortcuts_pages")} .page-dot`);
  assert.equal(await dots.count(), 3, "eight tiles make three pages");
  await eventually(() => visibleTiles().then((t) => t.join(" | ")), initial.slice(0, 3).join(" | "),
    "the first page shows three tiles");
  await shootLightAndDark(page, "shortcuts-first-page");

  await dots.nth(1).click();
  await eventually(() => visibleTiles().then((t) => t.join(" | ")), initial.slice(3, 6).join(" | "),
    "the second page shows the next three", 5000);
  await shootLightAndDark(page, "shortcuts-second-page");
  await dots.nth(2).click();
  await eventually(() => visibleTiles().then((t) => t.join(" | ")), initial.slice(6).join(" | "),
    "the last page holds the last tile and the edit tile", 5000);

  await dots.nth(1).click();
  await eventually(() => visibleTiles().then((t) => t.includes("Budget (configured)")), true, "back on page two");
  await tiles().filter({ hasText: "Budget" }).click();
  await eventually(() => el("shortcuts_gallery_target").textContent(), "budget",
    "the finance-manager tile opens the configured route", 10000);
  await shootLightAndDark(page, "shortcuts-opened-tile");
  await el("shortcuts_gallery_close").click();
  await eventually(() => page.locator(byTestId("shortcuts_gallery_target")).count(), 0, "Close returns", 10000);
});

test("the editor's choice, edited and confirmed with Done, is the strip's", async () => {
  await openEditor();
  assert.deepEqual(await selectedRows(), initial.slice(0, -1));
  assert.ok(await row("Documents").count(), "available shortcuts are listed");
  assert.ok(await editor().locator(".list-section-group", { hasText: "Gallery" }).count(), "grouped by module");
  await shootLightAndDark(page, "shortcuts-editor");

  await editor().locator(".editable-row", { hasText: "Account transfer" }).locator(".row-delete").click();
  await eventually(() => selectedRows().then((s) => s.includes("Account transfer")), false, "the removed row left");
  await add("Documents");
  await editor().locator(".editable-row", { hasText: "Documents" }).locator(".row-move-up").click();
  const chosen = ["Scan bill", "New payment", "Cards", "Budget (configured)", "Without icon", "Documents",
    "Standing orders"];
  await eventually(() => selectedRows().then((s) => s.join(" | ")), chosen.join(" | "), "the added row moved up");
  await shootLightAndDark(page, "shortcuts-editor-edited");
  await page.locator(byTestId("done_button")).last().click();
  await eventually(() => editor().count(), 0, "Done closes the editor", 10000);
  await eventually(() => stripTiles().then((t) => t.join(" | ")), [...chosen, editLabel].join(" | "),
    "the strip shows the new choice", 15000);
  assert.match(await el("shortcuts_gallery_stored").textContent(), /documents standing-orders$/);
  await shootLightAndDark(page, "shortcuts-after-edit");
});

test("edits left with Cancel change nothing", async () => {
  const before = await stripTiles();
  const stored = await el("shortcuts_gallery_stored").textContent();
  await openEditor();
  await editor().locator(".editable-row", { hasText: "Scan bill" }).locator(".row-delete").click();
  await eventually(() => selectedRows().then((s) => s.includes("Scan bill")), false, "the removed row left");
  await add("eBill");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => editor().count(), 0, "Cancel closes the editor", 10000);
  // A kept edit would reach the strip on the main queue as the editor goes: the round trip comes after.
  await textSizeRoundTrip(page, byTestId("shortcuts_gallery_stored"));
  assert.deepEqual(await stripTiles(), before);
  assert.equal(await el("shortcuts_gallery_stored").textContent(), stored);

  await openEditor();
  assert.deepEqual(await selectedRows(), before.slice(0, -1), "the editor shows the stored choice again");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => editor().count(), 0, "Cancel closes the editor", 10000);
});
