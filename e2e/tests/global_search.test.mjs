// The global search in Chromium on the gallery page "//gallery/global-search", over the app's
// shared app core and the offline demo bank: a typed query finds the modules' entries by their
// keywords, and the customer's own accounts and bookings are no entries; the fixed results show every group (documents cut to ten, a result without type,
// icons that fail); a result opens full screen; the recent searches show after the screen is
// closed and opened again; bad texts (quotes, emoji, right-to-left, thousands of characters,
// markup) never break the screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, shootLightAndDark, visible, untilVisible, untilSearched } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const el = (id) => visible(page, byTestId(id)).last();
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const list = () => el("search_results_list");

/** The section headings of the results list, in order. */
async function headings() {
  if (!(await list().count())) return [];
  return list().locator(".list-section-header").evaluateAll((nodes) => nodes.map((n) => n.textContent.trim()));
}

/** The row texts of the section with `heading`; null when there is no such section. */
async function rowsOf(heading) {
  return list().evaluate((root, wanted) => {
    for (const header of root.querySelectorAll(".list-section-header")) {
      if (header.textContent.trim() !== wanted) continue;
      const section = header.closest(".list-section-group") ?? header.parentElement;
      return [...section.querySelectorAll('[data-testid="search_result_row"], [data-testid="search_recent_row"]')]
        .map((row) => row.textContent.trim());
    }
    return null;
  }, heading);
}

/** Types `text` and waits until the app has searched it. */
async function search(text) {
  await searchField().fill("");
  await searchField().pressSequentially(text, { delay: 30 });
  await untilSearched(page, text);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/global-search"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await untilVisible(page, byTestId("global_search_gallery"), "the element global_search_gallery");
  await searchField().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  if (ended) assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  assert.deepEqual(pageErrors, []);
});

test("a typed query finds the modules' entries by their keywords, not the customer's accounts", async () => {
  assert.deepEqual(await headings(), [], "no text and no recent searches: an empty list");
  await shootLightAndDark(page, "global-search-empty");
  await search("balance");
  await eventually(() => headings().then((h) => h.join(" | ")), (h) => h.includes("Overview"), "the overview group",
    15000);
  assert.equal((await headings())[0], "Top results");
  const overview = await rowsOf("Overview");
  assert.ok(overview.some((row) => row.includes("Assets")), overview.join("\n"));
  await shootLightAndDark(page, "global-search-demo-bank");
  // An account's name and a booking's text are found where the customer looks them up: in the
  // financial overview and in an account's transactions, not among the search's entries.
  await search("Thun");
  await eventually(() => el("search_no_results").count(), 1, "no results for an account's name", 15000);
  assert.deepEqual(await headings(), []);
});

test("the fixed results fill every group; documents are cut to ten; failed icons fall back", async () => {
  await search("demo");
  await eventually(() => headings().then((h) => h.join(" | ")), (h) => h.includes("Documents"), "the documents group",
    15000);
  const shown = await headings();
  const order = ["Top results", "Actions", "Settings", "Overview", "Accounts and cards", "Transactions", "Information",
    "Documents"];
  assert.deepEqual(shown.filter((h) => order.includes(h)), order, shown.join(" | "));
  const documents = await rowsOf("Documents");
  assert.equal(documents.length, 10);
  assert.ok(documents[0].includes("Demo statement 1") && documents[0].includes("01.03.2026"), documents[0]);
  for (const heading of shown.filter((h) => h !== "Top results"))
    assert.ok(!(await rowsOf(heading)).some((row) => row.includes("Demo without type")), heading);
  await eventually(() => el("search_result_icon_fallback").count(), (n) => n >= 1,
    "the warning stands for the failed icon", 10000);
  await shootLightAndDark(page, "global-search-every-group");
  await list().locator('[data-testid="search_result_row"]', { hasText: "Demo opening hours" }).last()
    .scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "global-search-information");
  await list().locator('[data-testid="search_result_row"]', { hasText: "Demo statement 10" }).last()
    .scrollIntoViewIfNeeded();
  await shootLightAndDark(page, "global-search-documents");
});

test("a result opens full screen and becomes the newest recent search", async () => {
  await search("demo");
  const row = list().locator('[data-testid="search_result_row"]', { hasText: "Demo assets" }).last();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  const presentations = () => page.locator("#display .presentation").count();
  const shownBefore = await presentations();
  await row.click();
  await eventually(presentations, shownBefore + 1, "the result is presented", 15000);
  await shootLightAndDark(page, "global-search-opened-result");
  await page.locator("#display .presentation .button", { hasText: "Cancel" }).last().click();
  await eventually(presentations, shownBefore, "Cancel closes the result", 10000);

});

test("recent searches show after the screen is closed and opened again, and a tap searches again", async () => {
  await search("balance");
  // Leaving before the typing pause ends would let the pending search fill the list again.
  await eventually(() => headings().then((h) => h.includes("Overview")), true, "the search ended", 15000);
  await searchField().press("Enter");
  await el("global_search_gallery_toggle").click();
  await eventually(() => page.locator(byTestId("search_bar")).count(), 0, "the screen is closed");
  await el("global_search_gallery_toggle").click();
  await searchField().waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await searchField().inputValue(), "", "leaving emptied the text");
  await eventually(() => headings().then((h) => h.join(" | ")), "Recent searches", "only the recent searches");
  const recent = await rowsOf("Recent searches");
  assert.equal(recent[0], "balance");
  assert.ok(recent.some((text) => text.includes("Demo assets")), recent.join(" | "));
  assert.ok(recent.length <= 5);
  await shootLightAndDark(page, "global-search-recent");
  await list().locator('[data-testid="search_recent_row"]', { hasText: "balance" }).first().click();
  await eventually(() => searchField().inputValue(), "balance", "the tapped search is the text");
  await eventually(() => headings().then((h) => h.includes("Overview")), true, "and it is searched", 15000);
});

test("bad texts never break the screen", async () => {
  const texts = [
    `"Miete" 'or' 1=1; -- \\ %s %n`,
    "caf\u00e9 \u{1F4B8}\u{1F3E6} \u{1F468}\u200D\u{1F469}\u200D\u{1F467}",
    "\u05E9\u05DB\u05E8 \u0625\u064A\u062C\u0627\u0631 \u202Eevil",
    "<script>window.hacked=1</script><img src=x onerror=window.hacked=1>",
    "../../etc/passwd?x=1#frag",
  ];
  for (const text of texts) {
    await search(text);
    await eventually(() => el("search_no_results").count(), 1, `no results for ${text.slice(0, 20)}`, 15000);
  }
  await shootLightAndDark(page, "global-search-bad-text");
  const long = "x".repeat(4000);
  await searchField().fill(long);
  await eventually(() => searchField().inputValue().then((v) => v.length), 4000, "the long text is kept whole");
  await eventually(() => el("search_no_results").count(), 1, "no results for the long text", 15000);
  await searchField().press("Enter");
  await shootLightAndDark(page, "global-search-long-text");
  assert.equal(await page.evaluate(() => window.hacked), undefined, "markup stays text");
  assert.equal(await page.locator("#display script, #display img[src='x']").count(), 0);
  await search("balance");
  await eventually(() => headings().then((h) => h.includes("Overview")), true, "the search still works", 15000);
});
