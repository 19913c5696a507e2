// A document type found in the app-wide search of the offline demo: the entry names the type with
// its number of documents, opens the documents list restricted to it (its pill above the list),
// and a document of that list opens in the viewer. Light and dark.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { afterEach, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const bundle = "../../resources/VestrelSDK_VestrelDocuments.bundle/";
const demoJSON = (name) => JSON.parse(readFileSync(new URL(bundle + name, import.meta.url)));
const demoSearch = demoJSON("documents_search_response.json");
// The demo's documents, which its offline search counts the values over.
const demoDocuments = new Map(demoJSON("filtered_documents_response.json").documentGroups
  .flatMap((group) => group.documents ?? []).map((d) => [d.id, d]));
const demoDocumentsOf = (keep) => [...demoDocuments.values()].filter(keep).length;
const statements = { docCount: demoDocumentsOf((d) => d.documentName.startsWith("Kontoauszug ")) };

const el = (id) => visible(page, byTestId(id)).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const searchField = () => visible(page, `${byTestId("search_bar")} input`).last();
const resultRow = (text) => visible(page, byTestId("search_result_row")).filter({ hasText: text });
const rows = () => visible(page, '#display [data-testid^="documents_row_open_"]');
const listPillTexts = () =>
  visible(page, `${byTestId("documents_list")} [data-testid^="documents_filter_pill_"]`).locator(".text").allTextContents();
const shoot = (name) => shootLightAndDark(page, name);

beforeEach(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
});

afterEach(async () => demo?.end());

async function openSearch(text) {
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  // The search answers from the document facets the app holds when the text is typed: they load
  // as the search opens (a search typed before finds no document facets, as on a slow network).
  await eventually(() => /documents search: [1-9]\d* facet values held/.test(demo.stderr()), true,
    "the document facets are loaded");
  await searchField().click();
  await searchField().pressSequentially(text, { delay: 20 });
  await untilSearched(page, text);
}

test("a document type from the global search opens its documents, and one of them opens", async () => {
  assert.ok(statements.docCount > 0, "the demo holds statements");
  await openSearch("kontoausz");
  // The row of the type itself, not of a single document: its title is the type, its value the count.
  const typeRow = () => resultRow(`(${statements.docCount})`).filter({ hasText: /^\s*Kontoauszug\s*\(/ }).first();
  await typeRow().waitFor({ timeout: HANG_GUARD_MS });
  const rowText = (await typeRow().textContent()).replace(/\s+/g, " ").trim();
  assert.match(rowText, new RegExp(`Kontoauszug.*\\(${statements.docCount}\\)`), rowText);
  await shoot("documents-search-type");

  await typeRow().click();
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
  await eventually(listPillTexts, (pills) => pills.join("|") === "Kontoauszug", "the type's pill above the list", 20000);
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  const ids = await rows().evaluateAll((nodes) =>
    nodes.map((node) => node.getAttribute("data-testid").replace("documents_row_open_", "")));
  assert.ok(ids.length >= 1, "documents listed");
  assert.ok(ids.every((id) => demoDocuments.get(id)?.documentName.startsWith("Kontoauszug ")),
    `only statements: ${ids.filter((id) => !demoDocuments.get(id)?.documentName.startsWith("Kontoauszug "))}`);
  const titles = (await rows().allTextContents()).map((t) => t.replace(/\s+/g, " ").trim());
  assert.ok(titles.every((t) => t.startsWith("Kontoauszug")), titles.join("\n"));
  await shoot("documents-search-list");

  await rows().first().click();
  await untilVisible(page, byTestId("document_content"), "the element document_content");
  await untilVisible(page, byTestId("document_content_viewer"), "the element document_content_viewer");
  await page.waitForFunction(() => {
    const images = [...document.querySelectorAll('#display [data-testid^="pdf_page_"] img')];
    return images.length >= 1 && images[0].complete && images[0].naturalWidth > 0;
  }, null);
  await shoot("documents-search-document");
});

test("an account from the global search opens the documents restricted to that account", async () => {
  const named = demoSearch.aggregations.accountDescription.find((entry) => entry?.phrase.startsWith("100.471.001 "));
  assert.ok(named, "the demo names the household account");
  const household = { phrase: named.phrase, docCount: demoDocumentsOf((d) => d.accountInfo.startsWith("100.471.001 ")) };
  await openSearch("100.471.001");
  const accountRow = () => resultRow(`(${household.docCount})`).filter({ hasText: household.phrase }).first();
  await accountRow().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("documents-search-account");
  await accountRow().click();
  await untilVisible(page, byTestId("documents_list"), "the element documents_list");
  // The pill names the account by the end of its IBAN and its category, once the accounts are known.
  await eventually(listPillTexts, (pills) => pills.join("|") === "71001 Household", "the account's pill", 20000);
  await rows().first().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => rows().count(), household.docCount, "the account's documents, all of them", 20000);
  const ids = await rows().evaluateAll((nodes) =>
    nodes.map((node) => node.getAttribute("data-testid").replace("documents_row_open_", "")));
  const others = ids.filter((id) => !demoDocuments.get(id)?.accountInfo.startsWith("100.471.001 "));
  assert.deepEqual(others, [], "only documents of the chosen account");
  await settled(page);
  await shoot("documents-search-account-list");
});
