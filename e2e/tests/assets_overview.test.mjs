// The financial overview of the assets tab in the offline demo, after a fresh activation and
// login: both owners' sections with their account groups and group totals, the main owner's
// pillar 3a block, the credit cards, the credit lines and single credits, the warnings about
// accounts at other banks and the group of those that belong to no owner. From an owner section
// an account opens its details and a time deposit its own details. Shot light and dark, top to
// bottom.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { HANG_GUARD_MS, backToReloadedRoot, byTestId, eventually, shootLightAndDark, untilVisible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";

const REGULA = "10047100";
const BEAT = "10047200";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
// The overview's list, where its sections show their loads.
const overviewList = byTestId("assets_list");
const tid = (id) => `[data-testid="${id}"]`;
const inList = (id) => page.locator(`${byTestId("assets_list")} ${tid(id)}`);
const listText = async () => ((await el("assets_list").textContent()) ?? "").replace(/\s/g, " ");
const accountRow = (id) => el(`assets_account_VST-0835-000${id}`);

async function openAssetsTab() {
  const tabItems = page.locator("#display nav.tab-bar .tab-item");
  await eventually(async () => (await tabItems.allTextContents()).join(","), (t) => t.includes("Assets"),
    "the assets tab", 20000);
  await tabItems.filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  // The combined answer is there once the first owner's first account is listed.
  await accountRow("100471001").waitFor({ timeout: HANG_GUARD_MS });
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await openAssetsTab();
});

// The overview loads again as it comes back: rows are tapped only once that load has ended.
beforeEach(async () => backToReloadedRoot(page, overviewList));

after(async () => demo?.end());

/** The list's test ids and owner names, in the order they are shown. */
const outline = () =>
  el("assets_list").evaluate((list) =>
    [...list.querySelectorAll("[data-testid]")].map((node) => node.getAttribute("data-testid")));
const ownerHeaders = async () =>
  (await shown(`${byTestId("assets_list")} ${tid("owner_header")}`).allTextContents()).map((t) => t.trim());

test("each owner has a section in the order of their accounts, with the owner's name above it", async () => {
  await eventually(ownerHeaders, (names) => names.length === 2, "two owner headers", 15000);
  assert.deepEqual(await ownerHeaders(), ["Regula Brunner-Zwahlen", "Beat Brunner"]);
  const order = await outline();
  const at = (id) => order.indexOf(id);
  assert.ok(at("assets_account_VST-0835-000100471001") < at("assets_account_VST-0835-000100472201"),
    "Regula's accounts come before Beat's");
  assert.doesNotMatch(await listText(), /undefined|NaN/);
  await shootLightAndDark(page, "assets-overview-top");
});

test("accounts stand in their configured groups, each group of two or more closed by its total", async () => {
  const text = await listText();
  const regula = text.slice(0, text.indexOf("Beat Brunner"));
  // Regula has six payment and savings accounts: no combined section, one per group, in the
  // groups' sort order; the bank's "other" group has the app's own title.
  for (const header of ["PAYMENTS", "SAVINGS", "INVESTMENTS", "FOREIGN CURRENCIES", "INSURANCE", "OTHER"])
    assert.ok(regula.includes(header), `the group ${header}`);
  assert.ok(regula.indexOf("PAYMENTS") < regula.indexOf("SAVINGS") && regula.indexOf("SAVINGS") < regula.indexOf("INVESTMENTS"));
  // Payments: 8,412.35 + 2,150.00.
  assert.match(regula, /Total ?CHF 10,562\.35/, "the payment group's total");
  assert.ok((await inList("group_total").count()) >= 4, "totals under the larger groups");
  // The mortgages are credits: none is an account row.
  assert.equal(await accountRow("100471801").count(), 0);

  // Beat's payment, savings and time deposit (three accounts) share one section.
  const beat = text.slice(text.indexOf("Beat Brunner"));
  assert.ok(beat.includes("ACCOUNTS"), "Beat's combined section");
  assert.ok(!beat.includes("PAYMENTS"), "no payment group of its own");
});

test("every account row names its account: by its category, or by its group without one, and a time deposit by its kind", async () => {
  const namePrefix = appText("generic_account_name_voice %@").replace("%@", "");
  const names = await shown(`${overviewList} [data-testid^="assets_account_VST-"]`).evaluateAll((rows, prefix) =>
    rows.map((row) => {
      const name = [...row.querySelectorAll(".text")].find((t) => (t.getAttribute("aria-label") ?? "").startsWith(prefix));
      return [row.dataset.testid, name?.textContent.trim() ?? ""];
    }), namePrefix);
  assert.ok(names.length >= 10, `the demo's account rows: ${names.length}`);
  assert.deepEqual(names.filter(([, name]) => !name), [], "rows without a name");
  // The second payment account has no category of its own.
  assert.deepEqual(names.find(([id]) => id === "assets_account_VST-0835-000100471002"),
    ["assets_account_VST-0835-000100471002", "Payments"]);
});

test("the main owner's pillar 3a stands once, in her section, and not among her accounts", async () => {
  await inList("pillar3a_section").first().scrollIntoViewIfNeeded();
  const order = await outline();
  assert.equal(order.filter((id) => id === "pillar3a_section").length, 1);
  const beat = order.indexOf("assets_account_VST-0835-000100472201");
  assert.ok(order.indexOf("pillar3a_section") < beat, "in Regula's section");
  assert.ok(order.indexOf("assets_account_VST-0835-000100472101") < order.indexOf("pillar3a_section"), "after her accounts");
  assert.equal(await accountRow("100471030").count(), 0, "Regula's 3a account is in the block");
  assert.equal(await accountRow("100472230").count(), 1, "Beat's 3a account stays in his list");
  await shootLightAndDark(page, "assets-overview-pillar3a");
});

test("credit cards, credit lines and single credits follow each owner's accounts", async () => {
  await inList(`credit_lines_section_${REGULA}`).first().scrollIntoViewIfNeeded();
  assert.ok((await inList(`single_credits_section_${REGULA}`).count()) > 0);
  assert.equal(await inList(`credit_lines_section_${BEAT}`).count(), 0, "Beat has no credit line");
  assert.ok((await inList(`single_credits_section_${BEAT}`).count()) > 0, "Beat's current-account limit");
  const order = await outline();
  const beat = order.indexOf("assets_account_VST-0835-000100472201");
  assert.ok(order.indexOf(`credit_lines_section_${REGULA}`) < beat, "Regula's credits close her section");
  assert.ok(order.indexOf(`single_credits_section_${BEAT}`) > beat);
  // The credit cards load after the overview type has arrived: wait for them, not for a guess.
  await eventually(() => listText(), (text) => /CREDIT CARDS/i.test(text), "the credit cards of the advanced overview");
  await shootLightAndDark(page, "assets-overview-credits");
});
test("accounts at other banks stand with their owner or, of no owner, in their own group; their problems show as warnings", async () => {
  await untilVisible(page, byTestId("multi_banking_duplicate_banner"), "the element multi_banking_duplicate_banner");
  await el("multi_banking_broken_banner").waitFor();
  const other = el("other_multi_banking_group");
  await other.scrollIntoViewIfNeeded();
  assert.match((await other.textContent()) ?? "", /Other/);
  // Below its header: the accounts whose holder is none of the owners.
  const text = await listText();
  const below = text.slice(text.lastIndexOf("Other"));
  assert.match(below, /Call money Nordwind/);
  assert.match(below, /Savings account/);
  // An owner's own accounts at other banks stand in the owner's section.
  const regula = text.slice(0, text.indexOf("Beat Brunner"));
  assert.match(regula, /CHF 4,312\.80/, "Regula's account at another bank");
  assert.doesNotMatch(below, /CHF 4,312\.80/);
  await shootLightAndDark(page, "assets-overview-other-banks");
});

test("an account of an owner section opens its details", async () => {
  await accountRow("100471010").scrollIntoViewIfNeeded();
  await accountRow("100471010").click();
  await untilVisible(page, byTestId("account_details_screen"), "the element account_details_screen");
  assert.match(await el("finance_asset_balance").textContent(), /CHF\s48,250\.00/);
  await shootLightAndDark(page, "assets-overview-account-details");
  await backToReloadedRoot(page, overviewList);
  await el("assets_list").waitFor();
});

test("a time deposit of an owner section opens its own details", async () => {
  await accountRow("100471901").scrollIntoViewIfNeeded();
  assert.equal(await accountRow("100471901").count(), 1, "listed once");
  await accountRow("100471901").click();
  await untilVisible(page, byTestId("time_deposit_details_list"), "the element time_deposit_details_list");
  await el("time_deposit_term_progress").waitFor();
  const text = ((await el("time_deposit_details_list").textContent()) ?? "").replace(/\s/g, " ");
  assert.match(text, /FG-2026-004711/);
  await shootLightAndDark(page, "assets-overview-time-deposit");
  await backToReloadedRoot(page, overviewList);
  await el("assets_list").waitFor();
});
