// The list building blocks driven in Chromium: destination, action and link cells push and act,
// a filter pill goes with its cross, the error cell retries, indexed rows keep their state when
// they move, and the list editor adds, moves, deletes and saves; with a screen reader simulated
// it offers remove buttons instead. Light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, settled, shootDevice, shootLightAndDark as shootBoth, tapBack } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();
const editor = () => page.locator(byTestId("lists_editor")).last();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function goBack() {
  await tapBack(page);
  await page.waitForSelector(byTestId("lists_gallery"));
}

const shootLightAndDark = (name) => shootBoth(page, name);

/** The texts of the editor's rows, section by section. */
async function editorSections() {
  return editor().locator(".list-section-group").evaluateAll((groups) =>
    groups.map((g) => [...g.querySelectorAll('[data-testid^="editor_item_"]')].map((e) => e.textContent)));
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/lists"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("lists_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every cell in light and dark", async () => {
  await shootLightAndDark("lists-gallery-cells");
  await page.locator(byTestId("pills")).scrollIntoViewIfNeeded();
  await shootLightAndDark("lists-gallery-details");
  await page.locator(byTestId("error_full")).scrollIntoViewIfNeeded();
  await shootLightAndDark("lists-gallery-errors");
  await page.locator(byTestId("reverse_rows")).scrollIntoViewIfNeeded();
  await shootLightAndDark("lists-gallery-icons-rows");
  // The long value wraps inside the row instead of running out of it.
  const purpose = page.locator("#display .text", { hasText: "Monthly rent" }).first();
  const row = purpose.locator("xpath=ancestor::div[contains(@class,'list-row')][1]");
  const [p, r] = [await purpose.boundingBox(), await row.boundingBox()];
  assert.ok(p.x + p.width <= r.x + r.width + 1, "the value stays inside its row");
  assert.ok(p.height > 25, "the value wraps onto more than one line");
  // A pasted word longer than the row is cut at the row; the title stays readable beside it.
  const pastedTitle = page.locator("#display .text", { hasText: "Pasted" }).first();
  const pastedValue = page.locator("#display .text", { hasText: "WWWW" }).first().locator("xpath=..");
  const [t, v] = [await pastedTitle.boundingBox(), await pastedValue.boundingBox()];
  assert.ok(t.x + t.width <= v.x + 1, "the value's box starts after the title");
});

test("a destination cell pushes its screen, also from code; an action cell acts", async () => {
  await page.locator("#display .navigation-link", { hasText: "Cards" }).first().click();
  await page.waitForSelector("#display .text:has-text('A pushed')");
  await screenshot("lists-destination-pushed-light");
  await goBack();
  await page.locator(byTestId("push_from_code")).click();
  await page.waitForSelector("#display .text:has-text('No title here.')");
  await goBack();
  await page.locator("#display .button", { hasText: "Order receipt" }).click();
  await page.locator("#display .button", { hasText: "Without chevron" }).click();
  await eventually(() => text("actions_log"), "Actions: 2", "both action cells ran their action");
});

test("a link cell opens its route's screen, or the general error screen for a route nobody answers", async () => {
  await page.locator("#display .navigation-link", { hasText: "Cut-off times" }).click();
  await page.waitForSelector("#display .text:has-text('next bank working day')");
  await shootLightAndDark("lists-info-view");
  await goBack();
  await page.locator("#display .navigation-link", { hasText: "A route nobody answers" }).click();
  await page.waitForSelector("#display .text:has-text('Something went wrong')");
  await screenshot("lists-link-unanswered-light");
  await goBack();
});

test("a pill's cross removes its filter; its name does nothing", async () => {
  const pills = page.locator(byTestId("pills"));
  await pills.scrollIntoViewIfNeeded();
  await pills.locator(".text", { hasText: "Incoming" }).click();
  assert.equal(await pills.locator(".text", { hasText: "Incoming" }).count(), 1, "a tap on the name keeps the pill");
  const incoming = pills.locator(".text", { hasText: "Incoming" }).locator("xpath=..");
  await incoming.locator('[data-testid="filter_pill_remove"]').click();
  await eventually(() => pills.locator(".text", { hasText: "Incoming" }).count(), 0, "the pill is gone");
  assert.equal(await pills.locator('[data-testid="filter_pill_remove"]').count(), 2);
  await page.locator(byTestId("reset_pills")).click();
  await eventually(() => page.locator(`${byTestId("pills")} [data-testid="filter_pill_remove"]`).count(), 3, "reset");
});

test("the error cell's retry calls back; indexed rows keep their state when they move", async () => {
  await page.locator(`${byTestId("error_full")} [data-testid="error_cell_retry"]`).click();
  await eventually(() => text("retries_log"), "Retries: 1", "the retry reached the caller");
  await page.locator(byTestId("indexed_row_Alpha")).click();
  await page.locator(byTestId("indexed_row_Alpha")).click();
  await page.locator(byTestId("reverse_rows")).click();
  await eventually(() => page.locator(byTestId("indexed_row_Alpha")).textContent(), "3. Alphataps 2",
    "Alpha keeps its taps and gets its new index");
  assert.equal(await page.locator(byTestId("indexed_row_Delta")).textContent(), "0. Deltataps 0");
});

test("the list editor adds, moves and deletes through its caller and saves with Done", async () => {
  await page.locator(byTestId("open_editor")).scrollIntoViewIfNeeded();
  await page.locator(byTestId("open_editor")).click();
  await editor().waitFor();
  assert.deepEqual(await editorSections(), [
    ["Private account", "Savings account"],
    ["Pillar 3a"],
    ["Household", "Joint \u202Eaccount\u202C \u{1F3E0}"],
    ["Holiday"],
  ]);
  await shootLightAndDark("lists-editor");
  await editor().locator(".list-row", { hasText: "Household" }).locator('[data-testid="list_editor_plus.circle.fill"]').click();
  await eventually(async () => (await editorSections())[0].join("|"), "Private account|Savings account|Household",
    "the added account joins the selected ones");
  await editor().locator(".editable-row", { hasText: "Household" }).locator(".row-move-up").click();
  await eventually(async () => (await editorSections())[0].join("|"), "Private account|Household|Savings account",
    "the row moved up");
  await editor().locator(".editable-row", { hasText: "Private account" }).locator(".row-delete").click();
  await eventually(async () => (await editorSections())[0].join("|"), "Household|Savings account", "the row is gone");
  await screenshot("lists-editor-edited-light");
  await page.locator(byTestId("done_button")).last().click(); // in the sheet's bar, above the list
  await eventually(() => page.locator(byTestId("lists_editor")).count(), 0, "Done closes the editor");
  await eventually(() => text("editor_log"), "Shown: Household, Savings account (saved 1x)", "Done saved once");
});

test("with a screen reader running the editor offers remove buttons; Cancel saves nothing", async () => {
  const toggle = page.locator("#display input.toggle").first();
  await toggle.scrollIntoViewIfNeeded();
  await toggle.click(); // the app answers the switch; the page shows it after the round trip
  await eventually(() => toggle.isChecked(), true, "the simulated screen reader is on");
  await page.locator(byTestId("open_editor")).click();
  await editor().waitFor();
  assert.equal(await editor().locator(".row-delete").count(), 0, "no delete controls");
  const removes = editor().locator('[data-testid="list_editor_minus.circle.fill"]');
  assert.equal(await removes.count(), 2);
  for (let i = 0; i < 2; ++i) {
    const [button, row] = [await removes.nth(i).boundingBox(),
      await removes.nth(i).locator("xpath=ancestor::div[contains(@class,'list-row')][1]").boundingBox()];
    assert.ok(button.x >= row.x, "the remove button lies inside its row");
  }
  await shootLightAndDark("lists-editor-screen-reader");
  await removes.nth(1).click(); // right after the appearance changed: the tap must still land
  await eventually(async () => (await editorSections())[0].join("|"), "Household", "the second row was removed");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(() => page.locator(byTestId("lists_editor")).count(), 0, "Cancel closes the editor");
  await eventually(() => text("editor_log"), "Shown: Household (saved 1x)", "Cancel saved nothing");
  await toggle.click();
  await eventually(() => toggle.isChecked(), false, "the simulated screen reader is off");
  assert.deepEqual(pageErrors, []);
});
