// The documents filter in the offline demo, reached from the documents list as a customer does:
// the period comes switched on with the contract's days back, a start date and an amount window
// are set, the show button counts the documents found, the pills stand above the list in the
// order of their kinds, the list after "show" holds only matching documents, and removing a pill
// clears that criterion alone. An inverted amount window keeps the show button off. Light and dark.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { afterEach, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, scrolledIntoView, settled, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { appText, openGlobalMenu, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

// Every document of the demo, which its offline search evaluates the filter over.
const demoDocuments = new Map(
  JSON.parse(readFileSync(new URL("../../resources/VestrelSDK_VestrelDocuments.bundle/filtered_documents_response.json",
    import.meta.url))).documentGroups.flatMap((group) => group.documents ?? []).map((d) => [d.id, d]));
const amountSize = (document) => Math.abs(document.amount?.value ?? NaN);
const showCount = async () => Number((await showButton().textContent()).match(/\d+/)?.[0] ?? NaN);

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const rows = () => shown('#display [data-testid^="documents_row_open_"]');
const filterScreen = () => el("documents_filter");
const dateInputs = () => filterScreen().locator("input.date-picker-input");
const amountField = (id) => shown(`${byTestId(id)} input`).last();
const showButton = () => shown(`${byTestId("documents_filter_show")} button, ${byTestId("documents_filter_show")}`).last();
const listPills = () => shown(`${byTestId("documents_list")} [data-testid^="documents_filter_pill_"]`);
const listPillTexts = () => listPills().locator(".text").allTextContents();

beforeEach(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

afterEach(async () => demo?.end());

async function openDocumentsFromMenu() {
  await openGlobalMenu(page);
  const entry = el("global_menu_item_//e-documents");
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  await entry.click();
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

async function openFilter() {
  await el("documents_filter_cell").click();
  await filterScreen().waitFor({ timeout: HANG_GUARD_MS });
  // The count is in the button once the search has answered.
  await eventually(() => showButton().textContent(), (text) => /\d/.test(text), "the show button counts", 15000);
  await settled(page);
}

async function toggle(id) {
  const control = el(id);
  const checked = () => control.evaluate((node) => (node.matches("input") ? node : node.querySelector("input")).checked);
  const before = await checked();
  await control.click();
  await eventually(checked, !before, `the switch ${id} follows the app`);
}

async function typeAmount(id, digits) {
  const field = amountField(id);
  await field.click();
  await field.fill("");
  await field.pressSequentially(digits);
  await eventually(() => field.inputValue(), digits, `the field shows ${digits}`);
  await field.blur();
  await eventually(() => field.getAttribute("data-hvk-focus"), "false", "the field gives up its focus");
  await eventually(() => page.locator("#display .toolbar-keyboard").count(), 0, "the keyboard's bar goes");
}

async function isDisabled(locator) {
  return locator.evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return button.disabled || button.getAttribute("aria-disabled") === "true" || !!node.closest("[data-disabled]");
  });
}

async function showDocuments() {
  await eventually(() => isDisabled(showButton()), false, "the show button is enabled", 15000);
  await showButton().click();
  await eventually(() => shown(byTestId("documents_filter")).count(), 0, "the filter screen closes", 15000);
  await el("documents_list").waitFor();
  await settled(page);
}

const rowDate = (id) => shown(`${byTestId(id)} .text`).last().textContent();

test("a period and an amount window give their pills above the list, and a pill removes its criterion", async () => {
  await openDocumentsFromMenu();
  assert.equal(await listPills().count(), 0, "no pills before the filter");
  await openFilter();
  // The contract's days back switch the period on with both dates set.
  await eventually(() => dateInputs().count(), 2, "the period comes switched on with two dates");
  const everything = await showCount();
  assert.ok(everything >= 1 && everything <= demoDocuments.size, `the period's documents: ${everything}`);
  await dateInputs().nth(0).fill("2026-09-01");
  await eventually(() => rowDate("documents_filter_start_date"), "9/1/26", "the start date is taken");
  await toggle("documents_filter_amount_switch");
  // A text that is no whole amount stays under its note with the button off; amounts written with
  // a currency code or a grouping are the whole numbers meant.
  const minimumNote = () => shown(`${byTestId("documents_filter_amount_min")} [data-testid="amount_filter_item_message"]`);
  for (const [keys, note] of [["1 234,50", "generic_amount_input_whole_only"], ["+100", "generic_amount_input_sign"]]) {
    await typeAmount("documents_filter_amount_min", keys);
    await eventually(() => minimumNote().textContent(), appText(note), `${keys}: the note says why`);
    await eventually(() => isDisabled(showButton()), true, `${keys}: the show button is off`);
  }
  await typeAmount("documents_filter_amount_min", "CHF 100");
  await eventually(() => minimumNote().count(), 0, "CHF 100: no note");
  await typeAmount("documents_filter_amount_max", "2\u2019500");
  // The demo's documents since September with an amount of 100 to 2500 (either sign).
  const wanted = [...demoDocuments.values()].filter((d) => d.creationDate >= "2026-08-31" &&
    amountSize(d) >= 100 && amountSize(d) <= 2500);
  // The count and the button's words from one read, once no search runs: the button keeps the
  // last count beside its spinner while the search for the next key runs.
  const countOf = (label) => Number(label?.match(/\d+/)?.[0] ?? NaN);
  const label = await eventually(() => showButton().evaluate((button) => (button.querySelector('[data-testid="spinner"]') ? null : button.textContent)),
    (t) => t !== null && countOf(t) >= 1 && countOf(t) <= wanted.length && countOf(t) < everything,
    `fewer documents than without the window (${wanted.length} at most)`, 15000);
  const counted = countOf(label);
  assert.equal(label, `Show ${counted} documents`);
  await shoot("documents-filter-period-amount");

  await showDocuments();
  const pills = await listPillTexts();
  assert.equal(pills.length, 4, `four pills: ${pills.join(" | ")}`);
  assert.equal(pills[0], "From 9/1/26");
  assert.match(pills[1], /^Until \d+\/\d+\/\d+$/);
  assert.equal(pills[2], "Minimum amount 100");
  assert.equal(pills[3], "Maximum amount 2500");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => rows().count(), counted, "the list holds the documents counted", 15000);
  const listedIds = await rows().evaluateAll((nodes) =>
    nodes.map((node) => node.getAttribute("data-testid").replace("documents_row_open_", "")));
  for (const id of listedIds) {
    const document = demoDocuments.get(id);
    assert.ok(document, `a demo document: ${id}`);
    assert.ok(amountSize(document) >= 100 && amountSize(document) <= 2500, `${id} has an amount in the window`);
    assert.ok(document.creationDate >= "2026-08-31", `${id} is from September or later`);
  }
  await shoot("documents-filter-pills");

  const crosses = listPills().locator('[data-testid="filter_pill_remove"]');
  await crosses.nth(2).scrollIntoViewIfNeeded();
  await crosses.nth(2).click();
  await eventually(async () => (await listPillTexts()).length, 3, "three pills left");
  const left = await listPillTexts();
  assert.ok(!left.includes("Minimum amount 100"), `the minimum went: ${left.join(" | ")}`);
  assert.ok(left.includes("Maximum amount 2500"), "the maximum stays");
  assert.equal(left[0], "From 9/1/26", "the period stays");
  await shoot("documents-filter-pill-removed");

  await openFilter();
  assert.equal(await amountField("documents_filter_amount_min").inputValue(), "", "the minimum is cleared on the screen too");
  assert.equal(await amountField("documents_filter_amount_max").inputValue(), "2500");
  assert.equal(await rowDate("documents_filter_start_date"), "9/1/26", "the filter kept its choices");
});

// What lies over the middle of a text that takes no taps: the stack the page paints there, top
// first, read with the text made hit-testable for the moment; and what a tap there reaches.
const overText = (text) => text.evaluate((node) => {
  const box = node.getBoundingClientRect();
  const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
  const tapped = document.elementFromPoint(x, y);
  const kept = node.style.pointerEvents;
  node.style.pointerEvents = "auto";
  const stack = document.elementsFromPoint(x, y);
  node.style.pointerEvents = kept;
  // How strongly an element is drawn: its opacity times all of its ancestors'.
  const strength = (el) => {
    let alpha = 1;
    for (let at = el; at; at = at.parentElement) alpha *= Number(getComputedStyle(at).opacity);
    return alpha;
  };
  const above = stack.slice(0, stack.findIndex((el) => node.contains(el)));
  return {
    text: node.textContent,
    color: getComputedStyle(node).color,
    drawnAbove: above.filter((el) => strength(el) > 0).map((el) => el.outerHTML.slice(0, 80)),
    pickerBox: strength(node.parentElement.querySelector(".date-picker-shown")),
    opensPicker: !!tapped?.matches("input.date-picker-input"),
  };
});

test("the period's dates show as their texts over their pickers, which a tap on them opens", async () => {
  await openDocumentsFromMenu();
  await openFilter();
  await eventually(() => dateInputs().count(), 2, "the period comes switched on with two dates");
  for (const id of ["documents_filter_start_date", "documents_filter_end_date"]) {
    await scrolledIntoView(page, el(id));
    const seen = await overText(shown(`${byTestId(id)} .text.tabular-digits`).last());
    assert.match(seen.text, /^\d+\/\d+\/\d+$/, `${id} shows a date`);
    assert.notEqual(seen.color, "rgba(0, 0, 0, 0)", `${id}: the date is drawn in a colour`);
    assert.deepEqual(seen.drawnAbove, [], `${id}: nothing drawn over the date`);
    // The picker under the date is there for taps alone: its own grey box is not seen around it.
    assert.ok(seen.pickerBox < 0.02, `${id}: the picker's box is drawn at ${seen.pickerBox}`);
    assert.ok(seen.opensPicker, `${id}: a tap on the date opens the picker`);
  }
  await shoot("documents-filter-period-dates");
});

test("an inverted amount window warns and keeps the show button off until it is mended", async () => {
  await openDocumentsFromMenu();
  await openFilter();
  await toggle("documents_filter_amount_switch");
  await typeAmount("documents_filter_amount_max", "2500");
  await typeAmount("documents_filter_amount_min", "5000");
  await shown("text=Check the amounts").first().waitFor();
  await settled(page);
  assert.ok(await isDisabled(showButton()), "the show button is disabled");
  await shoot("documents-filter-inverted-amounts");

  await typeAmount("documents_filter_amount_min", "100");
  await eventually(() => shown("text=Check the amounts").count(), 0, "the window is mended");
  await eventually(() => isDisabled(showButton()), false, "the show button is enabled again", 15000);
  await el("documents_filter_reset").click();
  await eventually(() => shown(byTestId("documents_filter_amount_min")).count(), 0, "reset switches the amounts off");
});
