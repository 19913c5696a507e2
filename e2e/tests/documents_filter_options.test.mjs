// The documents filter's option lists in the offline demo, reached from the documents list as a
// customer does: the document-type, category and account lists start on their "all" row with the
// check mark, a tap moves the mark, and only the list's own back button hands the choice to the
// filter, whose rows then show it; the free-text search finds values by typed text and a tap takes
// one. The pills above the list show the choices. The choices go together in the demo's documents
// (statements of one account), so the road holds whether or not the offline search narrows its
// answer to them. Light and dark.
import assert from "node:assert/strict";
import { afterEach, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { openGlobalMenu, startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
const rows = () => shown('#display [data-testid^="documents_row_open_"]');
const filterScreen = () => el("documents_filter");
const showButton = () => shown(`${byTestId("documents_filter_show")} button, ${byTestId("documents_filter_show")}`).last();
const listPills = () => shown(`${byTestId("documents_list")} [data-testid^="documents_filter_pill_"]`);
const listPillTexts = () => listPills().locator(".text").allTextContents();
const isChosen = (id) => el(id).evaluate((node) => node.closest('[aria-current="true"]') !== null || node.querySelector('[aria-current="true"]') !== null);
const hasCheckmark = (id) => el(id).evaluate((node) => node.innerHTML.includes("checkmark"));
const rowText = (id) => el(id).innerText();
/** The system back controls of the pushed screen that holds the element `id`. */
const systemBacks = (id) =>
  el(id).evaluate((node) => node.closest(".navigation-screen").querySelectorAll(".navigation-back").length);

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
  // The lists are built from the search's answer: wait until it counted the documents.
  await eventually(() => showButton().textContent(), (text) => /\d/.test(text), "the show button counts", 15000);
  await settled(page);
}

async function isDisabled(locator) {
  return locator.evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return button.disabled || button.getAttribute("aria-disabled") === "true" || !!node.closest("[data-disabled]");
  });
}

/** Opens an option list from its row of the filter screen. */
async function openList(rowId, listId) {
  await eventually(() => isDisabled(el(rowId)), false, `the row ${rowId} can be opened`, 15000);
  await el(rowId).click();
  await el(listId).waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
}

/** The list's own back button: the choice goes to the filter and the filter screen shows again. */
async function backFromList(backId, listId) {
  await el(backId).click();
  await eventually(() => shown(byTestId(listId)).count(), 0, "the list closes", 15000);
  await filterScreen().waitFor();
  await settled(page);
}

async function choose(id) {
  await el(id).scrollIntoViewIfNeeded();
  await el(id).click();
  await eventually(() => isChosen(id), true, `${id} takes the check mark`);
}

async function showDocuments() {
  await eventually(() => isDisabled(showButton()), false, "the show button is enabled", 15000);
  await showButton().click();
  await eventually(() => shown(byTestId("documents_filter")).count(), 0, "the filter screen closes", 15000);
  await el("documents_list").waitFor();
  await settled(page);
}

test("the option lists start on their all row, move the check mark and hand the choice over with their back button", async () => {
  await openDocumentsFromMenu();
  await openFilter();

  await openList("documents_filter_document_type", "documents_filter_options");
  assert.ok(await isChosen("documents_filter_options_all"), "no type chosen: the all row is");
  assert.ok(await hasCheckmark("documents_filter_options_all"));
  assert.ok((await shown('#display [data-testid^="documents_filter_option_"]').count()) >= 5, "the demo's types are listed");
  // The filter screen shows the system back control; the list in front of it hides it.
  assert.equal(await systemBacks("documents_filter"), 1, "the filter screen has the system back control");
  assert.equal(await systemBacks("documents_filter_options_back"), 0,
    "the list hides the system back control: only its own back button leads out");
  assert.ok(await el("documents_filter_options_back").isVisible());
  await choose("documents_filter_option_Kontoauszug");
  assert.ok(!(await isChosen("documents_filter_options_all")), "the all row lost the mark");
  assert.ok(await hasCheckmark("documents_filter_option_Kontoauszug"));
  await shoot("documents-filter-type-list");
  await backFromList("documents_filter_options_back", "documents_filter_options");
  assert.match(await rowText("documents_filter_document_type"), /Kontoauszug/, "the type row shows the choice");

  await openList("documents_filter_category", "documents_filter_options");
  assert.ok(await isChosen("documents_filter_options_all"));
  await choose("documents_filter_option_Kontoauszüge");
  await backFromList("documents_filter_options_back", "documents_filter_options");
  assert.match(await rowText("documents_filter_category"), /Kontoauszüge/);

  await openList("documents_filter_account", "documents_filter_accounts");
  assert.ok(await isChosen("documents_filter_options_all"), "no account chosen: the all row is");
  await choose("documents_filter_account_100.471.010");
  await shoot("documents-filter-account-list");
  await backFromList("documents_filter_accounts_back", "documents_filter_accounts");
  assert.match(await rowText("documents_filter_account"), /Rainy day fund/, "the account row shows its category");
  await shoot("documents-filter-options-chosen");

  await showDocuments();
  const pills = await listPillTexts();
  assert.ok(pills.includes("Kontoauszug"), `the type's pill: ${pills.join(" | ")}`);
  assert.ok(pills.includes("Kontoauszüge"), "the category's pill");
  assert.ok(pills.some((pill) => / Rainy day fund$/.test(pill)), "the account's pill");
  assert.ok(pills.indexOf("Kontoauszug") < pills.indexOf("Kontoauszüge"), "pills in the order of their kinds");
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  // A row below the fold has no text yet.
  const listed = (await rows().allInnerTexts()).filter((row) => row.trim() !== "");
  assert.ok(listed.length >= 1, "documents are listed");
  assert.ok(listed.every((row) => row.includes("CH75 0835 2000 1004 7101 0") && row.includes("Kontoauszug")),
    `only the chosen account's statements are listed: ${JSON.stringify(listed)}`);
  await shoot("documents-filter-options-pills");

  // Back in the type list the choice is marked; the all row clears it.
  await openFilter();
  await openList("documents_filter_document_type", "documents_filter_options");
  assert.ok(await isChosen("documents_filter_option_Kontoauszug"), "the list starts from the filter's type");
  await choose("documents_filter_options_all");
  await backFromList("documents_filter_options_back", "documents_filter_options");
  assert.doesNotMatch(await rowText("documents_filter_document_type"), /Kontoauszug/, "no type any more");
  await showDocuments();
  const left = await listPillTexts();
  assert.ok(!left.includes("Kontoauszug"), `the type's pill went: ${left.join(" | ")}`);
  assert.ok(left.includes("Kontoauszüge"), "the category stays");
});

test("the filter search finds values by typed text and a tap takes one", async () => {
  await openDocumentsFromMenu();
  await openFilter();

  await el("documents_filter_search_button").click();
  await untilVisible(page, byTestId("documents_filter_search"), "the element documents_filter_search");
  const field = shown(`${byTestId("documents_filter_search_bar")} input`).last();
  await field.waitFor();
  await field.click();
  await field.pressSequentially("steuer");
  await el("documents_filter_search_category_Steuern").waitFor({ timeout: HANG_GUARD_MS });
  await el("documents_filter_search_type_Steuerauszug").waitFor();
  await shoot("documents-filter-search-results");
  await el("documents_filter_search_category_Steuern").click();
  await eventually(() => shown(byTestId("documents_filter_search")).count(), 0, "the search closes", 15000);
  await filterScreen().waitFor();
  await eventually(() => rowText("documents_filter_category"), (text) => /Steuern/.test(text), "the category is taken");

  await el("documents_filter_search_button").click();
  await untilVisible(page, byTestId("documents_filter_search"), "the element documents_filter_search");
  const again = shown(`${byTestId("documents_filter_search_bar")} input`).last();
  await again.click();
  await again.pressSequentially("zzz");
  await untilVisible(page, byTestId("documents_filter_search_empty"), "the element documents_filter_search_empty");
  await settled(page);
  // The empty-results text stands in the middle of the list it covers, not in its top corner.
  const { text, list } = await el("documents_filter_search_empty").evaluate((node) => {
    const box = (el) => { const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, width: r.width, height: r.height }; };
    return { text: box(node), list: box(node.closest(".decoration").parentElement) };
  });
  assert.ok(Math.abs(text.x + text.width / 2 - (list.x + list.width / 2)) <= 1 &&
    Math.abs(text.y + text.height / 2 - (list.y + list.height / 2)) <= 1,
  `the empty-results text is centred over the list: ${JSON.stringify({ text, list })}`);
  await shoot("documents-filter-search-empty");
  await again.fill("");
  await again.pressSequentially("100.471.001");
  await el("documents_filter_search_account_100.471.001").waitFor({ timeout: HANG_GUARD_MS });
  await el("documents_filter_search_account_100.471.001").click();
  await eventually(() => shown(byTestId("documents_filter_search")).count(), 0, "the search closes", 15000);
  await filterScreen().waitFor();
  await eventually(() => rowText("documents_filter_account"), (text) => /Household/.test(text), "the account is taken");

  await showDocuments();
  const pills = await listPillTexts();
  assert.ok(pills.includes("Steuern"), `the category's pill: ${pills.join(" | ")}`);
  assert.ok(pills.some((pill) => / Household$/.test(pill)), "the account's pill");
  await shoot("documents-filter-search-pills");
});
