// The transactions list in Chromium on the gallery page "//gallery/transactions-list", over a
// fixed client that answers after a short wait: months that come page by page while scrolling,
// a search whose newest text alone shows, the search-index banner going once the index is
// ready, no connection on the first load with a working retry, no transactions, pending ones,
// and a booked row's details.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, shootDevice, tapBack, visible, recordSent, untilInPage, untilVisible } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];
// Every message the page sent to the device, and those of one type since an index.
let sent;
let sentSince;

async function shoot(name) {
  await settled(page);
  await shootDevice(page, name);
}

const el = (id) => visible(page, byTestId(id)).last();
const shownText = (text) => page.locator(`#display .text:has-text("${text}") >> visible=true`).first();
const monthHeaders = () =>
  visible(page, '#display .text').evaluateAll((nodes) =>
    nodes.map((n) => n.textContent).filter((t) => /^(January|February|March|April|May|June|July|August|September|October|November|December) \d{4}$/.test(t)));
const rowTexts = (pattern) =>
  visible(page, "#display .text").evaluateAll((nodes, source) => {
    const re = new RegExp(source);
    return nodes.map((n) => n.textContent).filter((t) => re.test(t));
  }, pattern.source);

async function open(id) {
  await page.locator(byTestId(id)).first().click();
}

const backs = () => page.locator("#display .navigation-back:not([data-hvk-closing] *)");

async function goBack() {
  await tapBack(page);
}

// The text comes as one input, as a suggestion or a paste would: typed key by key, a slow
// machine may pause past the app's typing pause and send a search for a prefix first.
async function typeSearch(text) {
  const field = visible(page, `${byTestId("search_bar")} input`).last();
  await field.click();
  await page.keyboard.insertText(text);
}

/** The field's clear button; the user types again once the app has emptied the field. */
async function clearSearch() {
  const input = `${byTestId("search_bar")} input`;
  await visible(page, input).last().click();
  await el("search_bar_clear").click();
  // The app empties the field in its answer to the tap, which the page sends only after the typed
  // text before it has been answered: the wait ends on the render that shows the field empty, with
  // nothing typed still waiting, and only the hang guard ends it otherwise.
  await untilInPage(page, (input) => {
    const field = [...document.querySelectorAll(input)].filter((e) => e.checkVisibility()).at(-1);
    return field?.value === "" && !document.querySelector("#display[data-hvk-typing]");
  }, input);
}

/** Waits for the hit list and its `count` rows whose text matches: the months list, shown until
 * the search's answer comes, holds the same texts. */
async function searchHits(pattern, count) {
  await untilVisible(page, byTestId("transactions_search_list"), "the element transactions_search_list");
  await eventually(async () => (await rowTexts(pattern)).length, count, `the hits of ${pattern}`);
}

/** Scrolls the shown list to its end, as a user swiping up would; gives the height it scrolled. */
async function scrollToEnd() {
  const last = visible(page, "#display .list").last();
  return last.evaluate((node) => {
    let scroller = node;
    while (scroller && scroller.scrollHeight <= scroller.clientHeight) scroller = scroller.parentElement;
    (scroller ?? node).scrollTop = (scroller ?? node).scrollHeight;
    return (scroller ?? node).scrollHeight;
  });
}

/** The scroll height of the shown list's scroller: it grows as rows come. */
async function listHeight() {
  return visible(page, "#display .list").last().evaluate((node) => {
    let scroller = node;
    while (scroller && scroller.scrollHeight <= scroller.clientHeight) scroller = scroller.parentElement;
    return (scroller ?? node).scrollHeight;
  });
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/transactions-list"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  ({ sent, since: sentSince } = recordSent(page));
  await page.goto(hvk.url);
  await el("transactions_list_gallery").waitFor();
});

// Each test starts on the gallery page, which has no back button, also after a failed one.
beforeEach(async () => {
  for (let i = 0; i < 4 && (await backs().count()) > 0; ++i) await goBack();
  assert.equal(await backs().count(), 0, "the gallery is on top");
  await page.waitForSelector("#display [data-hvk-closing]", { state: "detached" });
  await el("transactions_list_gallery").waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("booked transactions come in months, newest first, and more months come while scrolling", async () => {
  await open("transactions_gallery_many");
  await shownText("Rent Seefeldstrasse 12").waitFor({ timeout: HANG_GUARD_MS });
  // Only the first page covers the screen while it loads; it goes with the first rows.
  await eventually(() => visible(page, '[data-testid^="loading_view_"]').count(), 0, "no loading layer");
  const first = await monthHeaders();
  assert.equal(first[0], "December 2026", `months: ${first.join(" | ")}`);
  await el("search_bar").waitFor();
  await shownText("Filter").waitFor();
  assert.equal(await visible(page, byTestId("transactions_index_banner")).count(), 0, "the index is ready");
  await shootLightAndDark(page, "transactions-list-first-page");

  // Scrolling to the end brings the loading row, which asks for the next months.
  let months = first;
  for (let round = 0; round < 30 && months.length < 12; ++round) {
    const height = await scrollToEnd();
    await eventually(async () => (await monthHeaders()).length >= 12 || (await listHeight()) > height, true,
      "the next page of months comes");
    months = await monthHeaders();
  }
  assert.equal(months.length, 12, `all twelve months: ${months.join(" | ")}`);
  assert.deepEqual(months, [...months].sort((a, b) => new Date(b) - new Date(a)), "newest month first");
  await eventually(() => visible(page, byTestId("transactions_loading_row")).count(), 0, "no loading row at the end");
  // Each booking shows once, also after all the pages.
  const rents = await rowTexts(/^Rent Seefeldstrasse 12$/);
  assert.equal(rents.length, 12, "one rent a month");
  await shoot("transactions-list-last-page-light");
  await goBack();
});

test("a search shows only the newest text's hits, and clearing it brings the months back", async () => {
  await open("transactions_gallery_many");
  await shownText("Rent Seefeldstrasse 12").waitFor({ timeout: HANG_GUARD_MS });
  // "coop" is searched first; "migros" replaces it before the older answer came.
  const loadingLayer = () => visible(page, '#display [data-testid^="loading_view_"]:not([data-hvk-closing], [data-hvk-closing] *)');
  await eventually(() => loadingLayer().count(), 0, "the first page's loading layer gone");
  await typeSearch("coop");
  // The user pauses past the app's typing pause: the coop search goes out, its loading layer shows.
  await loadingLayer().first().waitFor({ timeout: HANG_GUARD_MS });
  await clearSearch();
  await typeSearch("migros");
  await untilVisible(page, byTestId("transactions_search_list"), "the element transactions_search_list");
  await shownText("Migros Zürich HB").waitFor({ timeout: HANG_GUARD_MS });
  // Both searches are answered after the same wait on the main queue: the older answer came before these hits.
  assert.equal((await rowTexts(/^Coop Pronto Bern$/)).length, 0, "no hit of the older text");
  await shownText("(12)").waitFor();
  assert.equal((await rowTexts(/^Migros Zürich HB$/)).length, 12);
  assert.equal(await visible(page, byTestId("transaction_row_balance")).count(), 0, "hits show no balance");
  await shootLightAndDark(page, "transactions-list-search");

  // Quotes and percent signs are searched as typed.
  await clearSearch();
  await typeSearch('"Paradeplatz"');
  await searchHits(/^Café Sprüngli "Paradeplatz"$/, 12);
  await clearSearch();
  await typeSearch("50%");
  await searchHits(/^Transfer to savings 50% plan$/, 12);
  await clearSearch();
  await typeSearch("nothing like this");
  await untilVisible(page, byTestId("transactions_empty"), "the empty result");
  assert.equal(await visible(page, byTestId("transactions_empty")).last().textContent(), "No results found");
  await shoot("transactions-list-search-empty-light");

  await clearSearch();
  await untilVisible(page, byTestId("transactions_list"), "the element transactions_list");
  await shownText("Rent Seefeldstrasse 12").waitFor({ timeout: HANG_GUARD_MS });
  assert.ok((await monthHeaders()).length >= 1);
  await goBack();
});

test("the index banner shows until the index is ready; the filter waits for it", async () => {
  await open("transactions_gallery_indexing");
  await untilVisible(page, byTestId("transactions_index_banner"), "the element transactions_index_banner");
  await shownText("still being prepared").waitFor();
  const entry = el("transactions_filter_entry");
  const disabled = async () => (await entry.getAttribute("aria-disabled")) === "true" || (await entry.isDisabled());
  assert.equal(await disabled(), true, "the filter entry waits for the index");
  await eventually(() => visible(page, '[data-testid^="loading_view_"]').count(), 0, "no loading layer");
  await shoot("transactions-list-indexing-light"); // after the layer's fade-out
  // The state is asked again 10 seconds after the answer.
  await eventually(() => visible(page, byTestId("transactions_index_banner")).count(), 0, "the banner goes");
  await eventually(disabled, false, "the filter entry works once the index is ready");
  await shoot("transactions-list-index-ready-light");
  await goBack();
});

test("no connection on the first load shows the error screen; its retry loads the list", async () => {
  await open("transactions_gallery_offline");
  await untilVisible(page, byTestId("transactions_connection_error"), "the element transactions_connection_error");
  await shownText("Try again").waitFor();
  await shootLightAndDark(page, "transactions-list-offline");
  await visible(page, `${byTestId("transactions_connection_error")} .button`).last().click();
  await shownText("Rent Seefeldstrasse 12").waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await visible(page, byTestId("transactions_connection_error")).count(), 0);
  await goBack();
});

test("without transactions the booked list says so below the filter, the pending one in its place", async () => {
  await open("transactions_gallery_empty");
  await untilVisible(page, byTestId("transactions_empty"), "the element transactions_empty");
  await el("search_bar").waitFor();
  await shownText("(0)").waitFor();
  assert.equal(await visible(page, byTestId("transactions_loading_row")).count(), 0);
  await shootLightAndDark(page, "transactions-list-empty");
  await goBack();

  await open("transactions_gallery_pending_empty");
  await untilVisible(page, byTestId("transactions_empty"), "the element transactions_empty");
  assert.equal(await visible(page, byTestId("search_bar")).count(), 0, "no search for pending bookings");
  await shoot("transactions-list-pending-empty-light");
  await goBack();
});

test("pending bookings are not tappable; a booked row pushes its details", async () => {
  await open("transactions_gallery_pending");
  await shownText("Rent Seefeldstrasse 12").waitFor({ timeout: HANG_GUARD_MS });
  assert.equal((await rowTexts(/^Rent Seefeldstrasse 12$/)).length, 1);
  await shoot("transactions-list-pending-light");
  const tapsBefore = sent.length;
  await shownText("Rent Seefeldstrasse 12").click();
  // Only a tap message makes the app push a screen: none went out, so no details can come.
  assert.deepEqual(await sentSince(tapsBefore, "tap"), [], "a pending row sends no tap");
  assert.equal(await visible(page, byTestId("transaction_details_list")).count(), 0);
  await goBack();

  await open("transactions_gallery_many");
  await shownText("Salary Alpen Analytics AG").waitFor({ timeout: HANG_GUARD_MS });
  await shownText("Salary Alpen Analytics AG").click();
  await untilVisible(page, byTestId("transaction_details_list"), "the element transaction_details_list");
  await shoot("transactions-list-details-light");
  await goBack();
  await goBack();
});
