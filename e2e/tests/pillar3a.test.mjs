// The pillar 3a and the accounts at other banks in the offline demo, after a fresh activation and
// login, on the assets tab: the main owner's pillar 3a section with this year's deposits, its
// details with the limit and the pillar 3a account with its custody account, the information
// on the limit; the section of other banks' accounts with its warnings and total, and one of
// those accounts' details. Every screen is shot light and dark.
import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { backToRoot, byTestId, settled, shootLightAndDark, tapBack } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
// Amounts are written with no-break spaces.
const textOf = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
const year = String(new Date().getFullYear());

async function openAssets() {
  const tabItems = page.locator("#display nav.tab-bar .tab-item");
  await tabItems.filter({ hasText: "Assets" }).click();
  await el("assets_list").waitFor({ timeout: 20000 });
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await el("home_screen").waitFor({ timeout: 20000 });
  await openAssets();
});

beforeEach(async () => backToRoot(page));

after(async () => demo?.end());

test("the main owner's pillar 3a section shows the total and this year's deposits against the limit", async () => {
  // The limits load after the accounts: the row is made again once they are in.
  await el("pillar3a_section_deposit_box").waitFor({ timeout: 20000 });
  await settled(page);
  await el("pillar3a_section_row").scrollIntoViewIfNeeded();
  const row = await textOf("pillar3a_section_row");
  for (const expected of ["Pillar 3a", "CHF 114,552.65", `Contributions ${year}`, "Paid in", "Remaining", "CHF 5,000.00", "CHF 2,258.00"])
    assert.ok(row.includes(expected), `the section shows ${expected}: ${row}`);
  assert.doesNotMatch(row, /undefined|NaN/);
  const bar = el("pillar3a_section_progress");
  const value = Number(await bar.getAttribute("aria-valuenow"));
  assert.ok(value > 0.6 && value < 0.75, `the bar is about two thirds full: ${value}`);
  await shoot("pillar3a-section");
});

test("the details list the limit and the pillar 3a account with its custody account; the information explains it", async () => {
  await el("pillar3a_section_deposit_box").waitFor({ timeout: 20000 });
  await settled(page);
  await el("pillar3a_section_row").scrollIntoViewIfNeeded();
  await el("pillar3a_section_row").click();
  await el("pillar3a_details_screen").waitFor();
  const limit = await textOf("pillar3a_details_deposit_limit");
  for (const expected of ["CHF 7,258.00", "CHF 5,000.00", "CHF 2,258.00"])
    assert.ok(limit.includes(expected), `the limit shows ${expected}: ${limit}`);
  await el("pillar3a_details_group_0").waitFor();
  const group = await textOf("pillar3a_details_group_0");
  assert.ok(group.includes("CHF 34,560.25"), `the pillar 3a account: ${group}`);
  assert.equal(await shown(byTestId("pillar3a_details_banner")).count(), 0, "no banner while a deposit remains");
  await shoot("pillar3a-details");

  await el("pillar3a_details_deposit_limit").click();
  await el("pillar3a_info_screen").waitFor();
  await el("pillar3a_info_employed").waitFor();
  assert.ok((await textOf("pillar3a_info_employed")).includes("CHF 7,258.00"));
  await shoot("pillar3a-information");
  await tapBack(page);
  await el("pillar3a_details_screen").waitFor();
});

test("the accounts at other banks show their warnings and total, and one opens its details", async () => {
  const section = el("multi_banking_section_header");
  await section.scrollIntoViewIfNeeded({ timeout: 20000 });
  await el("multi_banking_duplicate_banner").waitFor();
  await el("multi_banking_broken_connection_banner").waitFor();
  const row = await textOf("multi_banking_account_MB-2");
  assert.ok(row.includes("Aktionärskonto"), row);
  assert.ok(row.includes("CH05 0639 1016 6012 3450 0"), `the IBAN in groups of four: ${row}`);
  await shoot("pillar3a-multi-banking");

  await el("multi_banking_account_MB-1").click();
  await el("account_details_screen").waitFor();
  await shown("#display").getByText("Privatkonto").first().waitFor();
  await shoot("pillar3a-multi-banking-details");
});
