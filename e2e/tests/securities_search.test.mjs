// The securities search in the offline demo, after a fresh activation and login, reached from the
// global search: "nestle" lists the demo's Nestlera share, its ADR and bonds, an ISIN finds exactly
// its security, and a row opens the security's details; a crypto purchase asks for the crypto terms
// first, and once they are accepted a second crypto purchase goes on without them; emptying the
// field leaves no rows; a text that finds nothing offers the request for a new security with that
// text. Every screen is shot in light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, SHOWN_PRESENTATIONS, byTestId, eventually, shootLightAndDark, tapBack, untilVisible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const field = () => shown('#display [data-testid="securities_search"] [data-testid="search_bar"] input').last();
const resultRows = () => shown('#display [data-testid^="securities_search_result_"]');
const resultIds = () => resultRows().evaluateAll((rows) =>
  rows.map((row) => row.getAttribute("data-testid").replace("securities_search_result_", "")));
const presentations = () => page.locator(SHOWN_PRESENTATIONS).count();

/** Replaces the search text as typing would, and waits until the field shows it. */
async function search(text) {
  await field().fill("");
  if (text) await field().pressSequentially(text, { delay: 20 });
  await eventually(() => field().inputValue(), text, `the field shows ${text}`);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  // The search offers trading's entries once the contract has switched trading on, which the
  // trading tab shows.
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).first()
    .waitFor({ timeout: HANG_GUARD_MS });
  // The global search offers the securities search by its keywords.
  await shown(`${byTestId("navigation_bar_items_group")} .button`).first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  // Both search fields take the focus by themselves half a second after they show: typing before
  // that would lose the keys that follow the focus change.
  const focused = (locator) => locator.evaluate((input) => input === document.activeElement);
  const globalField = shown(`${byTestId("search_bar")} input`).last();
  await eventually(() => focused(globalField), true, "the global search field has the focus");
  await globalField.pressSequentially("securities", { delay: 20 });
  await untilSearched(page, "securities");
  const entry = shown(byTestId("search_result_row")).filter({ hasText: "Search securities" }).first();
  await entry.waitFor({ timeout: HANG_GUARD_MS });
  await entry.click();
  await untilVisible(page, byTestId("securities_search"), "the element securities_search");
  await eventually(() => focused(field()), true, "the securities search field has the focus");
});

after(async () => demo?.end());

test("nestle lists the demo's Nestlera securities and an ISIN finds exactly its security", async () => {
  await shoot("securities-search-empty");
  assert.equal(await resultRows().count(), 0, "nothing before a search");
  await search("nestle");
  await eventually(() => resultIds().then((ids) => ids.join(",")), (ids) => ids.includes("SEC-3157"),
    "the registered share is found", 15000);
  const ids = await resultIds();
  assert.ok(ids.length >= 5 && ids.length <= 15, ids.join(","));
  const share = el("securities_search_result_SEC-3157");
  const row = (await share.textContent()).replace(/\s+/g, " ");
  assert.match(row, /Nestlera Nahrungsmittel AG, registered share/);
  assert.match(row, /NSTL/);
  assert.match(row, /Share/, "the kind in the app's language");
  assert.doesNotMatch(row, /Aktie|Namenaktie/);
  assert.match(row, /CH1368376393/);
  await shoot("securities-search-nestle");

  await search("CH1368376393");
  await eventually(() => resultIds().then((found) => found.join(",")), "SEC-3157", "only the share", 15000);
  await shoot("securities-search-isin");
  await el("securities_search_result_SEC-3157").click();
  await untilVisible(page, byTestId("security_details"), "the element security_details");
  await eventually(() => el("security_details_name").textContent(), (name) => /Nestlera/.test(name ?? ""),
    "the details have loaded", 15000);
  await shoot("securities-search-details");
  await tapBack(page);
  await el("securities_search").waitFor();
  assert.deepEqual(await resultIds(), ["SEC-3157"], "back on the search, its rows stay");
});

test("emptying the field leaves no rows", async () => {
  await search("bitcoin");
  await el("securities_search_result_SEC-1209").waitFor({ timeout: HANG_GUARD_MS });
  await search("");
  await eventually(() => resultRows().count(), 0, "no rows under an empty field");
  assert.equal(await shown(byTestId("securities_search_request_new_security")).count(), 0);
});

/** The next steps of a purchase on screen: the custody account picker or the buy order's route. */
const nextSteps = () => shown(['custody_account_picker', 'security_details_account_picker',
  'security_details_buy_order'].map((id) => `[data-testid="${id}"]`).join(", ")).count();

async function buyCrypto(id) {
  await search(id === "SEC-1209" ? "bitcoin" : "ethereum");
  const row = el(`securities_search_result_${id}`);
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await untilVisible(page, byTestId("security_details"), "the element security_details");
  const buy = el("security_details_buy");
  await buy.scrollIntoViewIfNeeded();
  await eventually(() => buy.isEnabled(), true, "the details and the terms check have answered", 15000);
  // The accounts and the terms check answer after the details: buy acts on all of them.
  await eventually(() => shown('#display [data-testid^="loading_view"]').count(), 0, "nothing loads", 15000);
  await buy.click();
}

test("a crypto purchase asks for the crypto terms once; a second one goes on without them", async () => {
  const before = await presentations();
  await buyCrypto("SEC-1209");
  await untilVisible(page, byTestId("crypto_terms"), "the element crypto_terms");
  const proceed = el("crypto_terms_continue");
  assert.equal(await proceed.isEnabled(), false, "continue waits for the switch");
  await eventually(() => el("crypto_terms_banner").textContent(), (text) => (text ?? "").trim().length > 40,
    "the terms text is in", 15000);
  await shoot("securities-search-crypto-terms");
  const toggle = byTestId("crypto_terms_toggle");
  await shown(`${toggle}:is(input, [role=switch]), ${toggle} :is(input, [role=switch])`).last().click();
  await eventually(() => proceed.isEnabled(), true, "the switch enables continue");
  await proceed.click();
  await eventually(() => shown(byTestId("crypto_terms")).count(), 0, "the terms have closed", 15000);
  assert.equal(await presentations(), before, "back on the details");
  // The buy goes on: the picker when several custody accounts may trade, else the order's route.
  await eventually(nextSteps, (n) => n > 0, "the purchase goes on", 15000);
  await shoot("securities-search-crypto-after-terms");
  await tapBack(page);
  await el("security_details").waitFor();
  await tapBack(page);
  await el("securities_search").waitFor();

  await buyCrypto("SEC-3400");
  await eventually(nextSteps, (n) => n > 0, "the second purchase goes on", 15000);
  assert.equal(await shown(byTestId("crypto_terms")).count(), 0, "the accepted terms are not asked again");
  await tapBack(page);
  await el("security_details").waitFor();
  await tapBack(page);
  await el("securities_search").waitFor();
});

test("a text that finds nothing offers the request for a new security with that text", async () => {
  await search("CH9999999999");
  const request = el("securities_search_request_new_security");
  await request.waitFor({ timeout: HANG_GUARD_MS });
  assert.equal(await resultRows().count(), 0);
  assert.equal(await shown(byTestId("securities_search_empty")).count(), 0,
    "the contract trades crypto: the request row instead of the empty text");
  await shoot("securities-search-no-result");
  await request.click();
  await untilVisible(page, byTestId("order_security"), "the element order_security");
  const isin = shown(`${byTestId("order_security_isin")} input`).last();
  assert.equal(await isin.inputValue(), "CH9999999999", "the request starts from the typed text");
  await shoot("securities-search-request-new-security");
  await tapBack(page);
  await el("securities_search").waitFor();
});
