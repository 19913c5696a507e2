// The transaction filter in Chromium on the gallery page "//gallery/transaction-filter": an amount
// window and a date window set on the filter screen, their pills in order above the list, a pill
// removed, an inverted amount window with its warning and disabled show button, and leaving by the
// back button with an inverted window (the window is dropped, the rest applies), light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { byTestId, eventually, settled, shootLightAndDark } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const applied = () => page.locator(byTestId("filter_gallery_applied")).first().textContent();
const filterScreen = () => shown(byTestId("transactions_filter_view")).last();
const pillTexts = () => shown(`${byTestId("filter_gallery_pills")} .text`).allTextContents();
const amountField = (id) => shown(`${byTestId(id)} input`).last();
const dateInputs = () => filterScreen().locator("input.date-picker-input");
const showButton = () => shown(`${byTestId("transactions_filter_show")} button, ${byTestId("transactions_filter_show")}`).last();

async function openFilter() {
  await shown(byTestId("filter_gallery_open")).first().click();
  await filterScreen().waitFor();
  await settled(page);
}

async function backButton() {
  await shown(byTestId("transactions_filter_back")).last().click();
  await eventually(async () => await shown(byTestId("transactions_filter_view")).count(), 0, "the filter screen closes");
  await settled(page);
}

async function toggle(id) {
  const control = shown(byTestId(id)).last();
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
  // Editing ends once the app has answered every keystroke.
  await eventually(() => field.inputValue(), digits, `the field shows ${digits}`);
  await field.blur();
  // The app has heard that editing ended once it renders the focus binding off and the keyboard's bar goes.
  await eventually(() => field.getAttribute("data-hvk-focus"), "false", "the field gives up its focus");
  await eventually(() => page.locator("#display .toolbar-keyboard").count(), 0, "the keyboard's bar goes");
}

async function isDisabled(locator) {
  return locator.evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return button.disabled || button.getAttribute("aria-disabled") === "true" || !!node.closest("[data-disabled]");
  });
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/transaction-filter"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("transaction_filter_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the filter screen opens with both windows off and a disabled show button", async () => {
  assert.deepEqual(await pillTexts(), [], "no pills before any criterion");
  assert.equal(await applied(), "Not applied yet");
  await shootLightAndDark(page, "transaction-filter-list-empty");
  await openFilter();
  assert.equal(await dateInputs().count(), 0, "no date pickers");
  assert.equal(await shown(byTestId("transactions_filter_amount_min")).count(), 0, "no minimum field");
  assert.equal(await shown(byTestId("transactions_filter_amount_max")).count(), 0, "no maximum field");
  assert.ok(await isDisabled(showButton()), "the show button starts disabled");
  await shootLightAndDark(page, "transaction-filter-opened");
});

test("an amount window and a date window give their pills in order; the show button applies them", async () => {
  await toggle("transactions_filter_amount_switch");
  await typeAmount("transactions_filter_amount_min", "100");
  await typeAmount("transactions_filter_amount_max", "2500");
  await toggle("transactions_filter_time_range_switch");
  await eventually(async () => dateInputs().count(), 2, "two date pickers");
  // The end picker goes no later than today, the start picker no later than the end.
  const [startMax, endMax, startMin] = await Promise.all([
    dateInputs().nth(0).getAttribute("max"),
    dateInputs().nth(1).getAttribute("max"),
    dateInputs().nth(0).getAttribute("min"),
  ]);
  assert.equal(startMax, endMax, "the start is bounded by the end, which is today");
  assert.equal(startMin, "1900-01-01", "no start before 1900");
  // Typed dates out of range are held at the nearest allowed day; the rows show the held dates
  // and say that another day was taken.
  const rowDate = (id) => shown(`${byTestId(id)} .text`).last().textContent();
  // The note comes beside the row, under the row's name.
  const rowNote = async (id) => {
    const notes = shown(byTestId(id)).filter({ hasText: /was taken/ });
    return (await notes.count()) ? notes.last().textContent() : "";
  };
  const today = await rowDate("transactions_filter_end_date");
  await dateInputs().nth(0).fill("1812-03-04");
  await eventually(() => rowDate("transactions_filter_start_date"), "1/1/00", "a start before 1900 is held at 1900");
  await eventually(() => rowNote("transactions_filter_start_date"), (t) => /^Mar 04, 1812 .* Jan 01, 1900, was taken\.$/.test(t),
    "the row says which day was taken instead");
  await dateInputs().nth(1).fill("2150-12-31");
  // An end held at today changes nothing to show: the start picked next is answered after it.
  await dateInputs().nth(0).fill("2150-01-01");
  await eventually(() => rowDate("transactions_filter_start_date"), today, "a start after the end is held at the end");
  assert.equal(await rowDate("transactions_filter_end_date"), today, "an end after today is held at today");
  await dateInputs().nth(0).fill("2026-09-01");
  await eventually(() => rowDate("transactions_filter_start_date"), "9/1/26", "a start inside the window is taken");
  await eventually(() => rowNote("transactions_filter_start_date"), "", "a start inside the window needs no word");
  assert.equal(await isDisabled(showButton()), false, "the show button is enabled");
  await shootLightAndDark(page, "transaction-filter-windows");

  await showButton().click();
  await eventually(async () => await shown(byTestId("transactions_filter_view")).count(), 0, "the filter screen closes");
  const pills = await pillTexts();
  assert.equal(pills.length, 4, `four pills: ${pills.join(" | ")}`);
  assert.match(pills[0], /^From /);
  assert.match(pills[1], /^Until /);
  assert.equal(pills[2], "Minimum amount 100");
  assert.equal(pills[3], "Maximum amount 2500");
  assert.match(await applied(), /^Applied 1x\. Amount: 100 to 2500\. Dates: .+ to .+\. Type: All\.$/);
  await shootLightAndDark(page, "transaction-filter-pills");
});

test("removing a pill clears its criterion", async () => {
  const crosses = shown(`${byTestId("filter_gallery_pills")} [data-testid="filter_pill_remove"]`);
  assert.equal(await crosses.count(), 4);
  // The row scrolls sideways to the third pill, the minimum.
  await crosses.nth(2).scrollIntoViewIfNeeded();
  await crosses.nth(2).click();
  await eventually(async () => (await pillTexts()).length, 3, "three pills left");
  const pills = await pillTexts();
  assert.ok(!pills.includes("Minimum amount 100"), `the minimum went: ${pills.join(" | ")}`);
  assert.ok(pills.includes("Maximum amount 2500"), "the maximum stays");
  await shootLightAndDark(page, "transaction-filter-pill-removed");
});

test("an inverted amount window shows the warning and disables the show button", async () => {
  await openFilter();
  assert.equal(await amountField("transactions_filter_amount_min").inputValue(), "", "the minimum stays cleared");
  await typeAmount("transactions_filter_amount_min", "5000");
  await shown(`text=Check the amounts`).first().waitFor();
  assert.ok(await shown(`text=The minimum amount must not be higher than the maximum amount.`).count() > 0);
  assert.ok(await isDisabled(showButton()), "the show button is disabled");
  await shootLightAndDark(page, "transaction-filter-inverted");
});

test("leaving by the back button with an inverted window drops the amount window and applies the rest", async () => {
  await backButton();
  const pills = await pillTexts();
  assert.equal(pills.length, 2, `only the date pills are left: ${pills.join(" | ")}`);
  assert.match(pills[0], /^From /);
  assert.match(pills[1], /^Until /);
  assert.match(await applied(), /^Applied 2x\. Amount: none\. Dates: .+ to .+\. Type: All\.$/);
  await shootLightAndDark(page, "transaction-filter-left-inverted");

  await openFilter();
  assert.equal(await shown(`${byTestId("transactions_filter_amount_min")} input`).count(), 0,
    "the amount window is off when the screen opens again");
  assert.equal(await dateInputs().count(), 2, "the date window stays");
  await shown(byTestId("transactions_filter_reset")).last().click();
  await eventually(async () => dateInputs().count(), 0, "reset hides the date pickers");
  await backButton();
  assert.deepEqual(await pillTexts(), [], "no pills after the reset");
  assert.deepEqual(pageErrors, []);
});
