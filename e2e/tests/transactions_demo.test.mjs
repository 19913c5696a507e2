// The transactions of the demo bank's household account in the offline demo, after a fresh
// activation and login: the list pages through the year as it scrolls, the search waits for the
// account's search index and then finds the salaries, the filter narrows by an amount window and
// a date window, a pill is removed, and a card payment, a debit payment and a transfer open their
// details. Every step is shot.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const shownText = (text) => visible(page, "#display").getByText(text, { exact: true }).last();
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const shoot = (name) => shootLightAndDark(page, name);
const MONTH = /^(January|February|March|April|May|June|July|August|September|October|November|December) \d{4}$/;

const monthHeaders = () =>
  visible(page, "#display .text").evaluateAll((nodes, source) => {
    const re = new RegExp(source);
    return [...new Set(nodes.map((n) => n.textContent).filter((t) => re.test(t)))];
  }, MONTH.source);
const rowTexts = (pattern) =>
  visible(page, "#display .text").evaluateAll((nodes, source) => {
    const re = new RegExp(source);
    return nodes.map((n) => n.textContent).filter((t) => re.test(t));
  }, pattern.source);

const goBack = () => tapBack(page);

async function scrollToEnd() {
  await visible(page, "#display .list").last().evaluate((node) => {
    let scroller = node;
    while (scroller && scroller.scrollHeight <= scroller.clientHeight) scroller = scroller.parentElement;
    (scroller ?? node).scrollTop = (scroller ?? node).scrollHeight;
  });
}

async function typeAmount(id, digits) {
  const field = visible(page, `${byTestId(id)} input`).last();
  await field.click();
  await field.fill("");
  await field.pressSequentially(digits);
  await eventually(() => field.inputValue(), digits, `the field shows ${digits}`);
  await field.blur();
  // The app heard of the blur: its binding lets the field go.
  await eventually(() => field.getAttribute("data-hvk-focus"), (f) => f !== "true", "the field lets the focus go");
}

/** Removes a pill with its cross; the pills row scrolls sideways, so the cross is brought into view first. */
async function removePill(type) {
  const cross = visible(page, `${byTestId(`transactions_filter_pill_${type}`)} [data-testid="filter_pill_remove"]`).last();
  // The list loads its first page again after every change of the filter, under a loading layer:
  // a tap sent meanwhile waits behind that load.
  await eventually(() => visible(page, `${byTestId("loading_view_solid")}, ${byTestId("loading_view_blur")}`).count(), 0,
    "the first page has loaded", 15000);
  await settled(page);
  await cross.evaluate((node) => node.scrollIntoView({ block: "nearest", inline: "center" }));
  await eventually(() => cross.evaluate((node) => {
    const box = node.getBoundingClientRect();
    const at = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
    return at !== null && node.contains(at);
  }), true, "the pill's cross is in view");
  await cross.click();
}

const pillTexts = () => visible(page, `#display [data-testid^="transactions_filter_pill_"] .text`).allTextContents();

/** Opens the first row whose text starts with `text`, in the list shown. */
async function openRow(text) {
  const row = visible(page, "#display .text").filter({ hasText: new RegExp(`^${text}`) }).first();
  await row.scrollIntoViewIfNeeded();
  await row.click();
  await untilVisible(page, byTestId("transaction_details_list"), "the element transaction_details_list");
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  // The home tab comes first; the accounts are on the assets tab.
  await page.locator("#display nav.tab-bar .tab-item", { hasText: "Assets" }).click();
  await el("assets_account_VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  await el("assets_account_VST-0835-000100471001").click();
  await el("account_details_screen").waitFor();
  await shownText("Transactions").click();
  await untilVisible(page, byTestId("transactions_list"), "the element transactions_list");
});

after(async () => demo?.end());

test("the list pages through the year as it scrolls, newest month first, each booking once", async () => {
  await shownText("December 2026").waitFor({ timeout: HANG_GUARD_MS });
  const first = await monthHeaders();
  assert.ok(first.length < 13, `the first page holds a part of the year: ${first.join(" | ")}`);
  await shoot("transactions-demo-first-page");
  let months = first;
  const texts = () => visible(page, "#display .text").count();
  for (let round = 0; round < 60 && months.length < 13; ++round) {
    const shown = await texts();
    await scrollToEnd();
    // The end of the list brings the next page: wait for its rows, or for the last month.
    await eventually(async () => (await texts()) > shown || (await monthHeaders()).length === 13, true,
      "the next page of the list", 15000);
    months = await monthHeaders();
  }
  assert.equal(months.length, 13, `December 2025 to December 2026: ${months.join(" | ")}`);
  assert.deepEqual(months, [...months].sort((a, b) => new Date(b) - new Date(a)), "newest month first");
  const rents = await rowTexts(/^Rent flat Seestrasse 118$/);
  assert.ok(rents.length >= 12 && rents.length <= 13, `one rent a month, none twice: ${rents.length}`);
  await shoot("transactions-demo-last-page");
});

test("the search waits for the index, then finds the salaries; clearing it brings the months back", async () => {
  await eventually(() => visible(page, byTestId("transactions_index_banner")).count(), 0,
    "the index of the demo account gets ready", 30000);
  await searchField().click();
  await page.keyboard.type("salary", { delay: 40 });
  await untilVisible(page, byTestId("transactions_search_list"), "the element transactions_search_list");
  await eventually(async () => (await rowTexts(/^Salary /)).length > 0, true, "salary hits", 15000);
  const other = await rowTexts(/^Debit card /);
  assert.equal(other.length, 0, "only hits of the text");
  await shoot("transactions-demo-search");
  // The clear button shows while the field is being edited: the shots took the focus away, so
  // the button goes, and the one the click brings back is the one to tap.
  await eventually(() => visible(page, byTestId("search_bar_clear")).count(), 0, "no clear button out of the field", 15000);
  await searchField().click();
  await el("search_bar_clear").click();
  await eventually(() => searchField().inputValue(), "", "the field is empty");
  await untilVisible(page, byTestId("transactions_list"), "the element transactions_list");
  await shownText("December 2026").waitFor({ timeout: HANG_GUARD_MS });
});

test("the filter narrows by an amount window and a date window; removing a pill widens it again", async () => {
  await el("transactions_filter_entry").click();
  await el("transactions_filter_view").waitFor();
  await el("transactions_filter_amount_switch").click();
  await typeAmount("transactions_filter_amount_min", "1000");
  await typeAmount("transactions_filter_amount_max", "3000");
  await el("transactions_filter_time_range_switch").click();
  await eventually(() => visible(page, `${byTestId("transactions_filter_view")} input.date-picker-input`).count(), 2,
    "two date pickers");
  await visible(page, `${byTestId("transactions_filter_view")} input.date-picker-input`).nth(0).fill("2026-10-01");
  await eventually(() => visible(page, `${byTestId("transactions_filter_view")} input.date-picker-input`).nth(0).inputValue(),
    "2026-10-01", "the start date shows");
  await shoot("transactions-demo-filter");
  await el("transactions_filter_show").click();
  await eventually(() => visible(page, byTestId("transactions_filter_view")).count(), 0, "the filter closes");
  await eventually(async () => (await pillTexts()).length, 4, "four pills");
  const pills = await pillTexts();
  assert.match(pills[0], /^From /);
  assert.match(pills[1], /^Until /);
  assert.equal(pills[2], "Minimum amount 1000");
  assert.equal(pills[3], "Maximum amount 3000");
  await untilVisible(page, byTestId("transactions_search_list"), "the element transactions_search_list");
  await eventually(async () => (await monthHeaders()).length > 0, true, "hits of the window", 15000);
  const narrowed = await monthHeaders();
  assert.ok(narrowed.every((m) => ["October 2026", "November 2026", "December 2026"].includes(m)),
    `hits from October on: ${narrowed.join(" | ")}`);
  assert.equal((await rowTexts(/^Debit card purchase Boulangerie/)).length, 0, "no small card payment");
  await shoot("transactions-demo-filtered");

  // The start date's pill goes: the window runs to today from the first booking on.
  await removePill("rangeFrom");
  await eventually(async () => (await pillTexts()).length, 3, "three pills");
  await eventually(async () => (await monthHeaders()).some((m) => !["October 2026", "November 2026", "December 2026"].includes(m)),
    true, "hits before October again", 15000);
  await shoot("transactions-demo-pill-removed");

  // The other pills go one by one, and the months come back.
  for (const pill of ["rangeTo", "amountMin", "amountMax"]) {
    const before = (await pillTexts()).length;
    await removePill(pill);
    await eventually(async () => (await pillTexts()).length, before - 1, `the ${pill} pill goes`);
  }
  await untilVisible(page, byTestId("transactions_list"), "the element transactions_list");
  await shownText("December 2026").waitFor({ timeout: HANG_GUARD_MS });
});

test("a card purchase in another currency shows the amount booked in the account's currency", async () => {
  const description = /^Debit card purchase GBP 55\.65, The Crown & Anchor, London$/;
  const row = visible(page, "#display .text").filter({ hasText: description }).first();
  await row.scrollIntoViewIfNeeded();
  // The row is the nearest box around the description that holds an amount.
  const rowText = await row.evaluate((node) => {
    let box = node;
    while (box && !/CHF|GBP/.test(box.textContent.replace(node.textContent, ""))) box = box.parentElement;
    return box?.textContent.replace(node.textContent, "") ?? "";
  });
  assert.match(rowText.replace(/\s/g, " "), /-CHF 59\.35/, `the booked amount: ${rowText}`);
  assert.doesNotMatch(rowText, /GBP/, "the card's own amount is in the description only");
  await row.click();
  await untilVisible(page, byTestId("transaction_details_list"), "the element transaction_details_list");
  const details = (await el("transaction_details_list").textContent()).replace(/\s/g, " ");
  assert.match(details, /Amount\s*-CHF 59\.35/, details);
  assert.match(details, /Rate 1\.0665/, "the rate stays in the notification");
  await shoot("transactions-demo-foreign-card-payment");
  await goBack();
  await el("transactions_list").waitFor();
});

test("a card payment, a debit payment and a transfer open their details", async () => {
  await openRow("Debit card purchase");
  await shoot("transactions-demo-card-payment");
  await goBack();
  await el("transactions_list").waitFor();

  await openRow("Rent flat Seestrasse 118");
  await shoot("transactions-demo-debit-payment");
  await goBack();
  await el("transactions_list").waitFor();

  await openRow("Transfer to savings account");
  await shoot("transactions-demo-transfer");
  await goBack();
  await el("transactions_list").waitFor();
});
