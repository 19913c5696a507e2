// Credits in the offline demo, from the assets tab after login: the credit line's positions split
// into variable and fixed limits with the server's total, its mortgage listed once with the
// tranches of all its positions, a tranche's details; a single credit's overview and details with
// interest tiers and amortisation conditions paid from the customer's accounts; a Lombard credit
// whose details show only its product data. Then, on the gallery page "//gallery/credits" over
// the same demo bank, both sections failing to load. Every screen is shot in light and dark.
import assert from "node:assert/strict";
import { afterEach, beforeEach, describe, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { untilOverviewReloaded, watchOverviewLoads } from "../lib/assets.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shownText = (text) => shown("#display").getByText(text, { exact: true }).last();
const textOf = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
const shoot = (name) => shootLightAndDark(page, name);
// A row at the bottom of the list can sit under the tab bar: it is tapped in the middle of the screen.
async function tap(locator) {
  await locator.evaluate((element) => element.scrollIntoView({ block: "center" }));
  await locator.click();
}
const loadingCovers = () => shown('[data-testid^="loading_view"]').count();

async function openAssets() {
  const tabItems = page.locator("#display nav.tab-bar .tab-item");
  await eventually(async () => (await tabItems.allTextContents()).map((t) => t.trim()).includes("Assets"), true,
    "the assets tab", 20000);
  await watchOverviewLoads(page);
  await tabItems.filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  await untilOverviewReloaded(page);
  // The card's part comes before the credits in the owner's section: credit rows tapped before it
  // is in are made anew when it comes.
  await shown('[data-testid^="multi_banking_account_"]').first().waitFor({ timeout: HANG_GUARD_MS });
  await shownText("4761 **** **** 0098").waitFor({ timeout: HANG_GUARD_MS });
  await eventually(loadingCovers, 0, "the overview has loaded", 20000);
}

describe("in the offline demo", () => {
  // Each flow starts in an app of its own, on an overview that has loaded: the overview loads
  // again whenever it comes back on screen, and a row tapped before those answers are in is
  // replaced by the next answer's.
  beforeEach(async () => {
    demo = await startLoggedInDemo();
    page = demo.page;
    await openAssets();
  });

  afterEach(async () => {
    await demo?.end();
    demo = undefined;
  });

  test("the overview shows the owner's credit line and single credits with their totals", async () => {
    await untilVisible(page, byTestId("credit_line_item"), "the element credit_line_item");
    const line = await textOf("credit_line_item");
    assert.match(line, /Credit line/);
    assert.match(line, /-CHF 662,500\.00/, "the credit line's balance");
    assert.match(line, /CHF 750,000\.00/, "and its limit");
    assert.doesNotMatch(line, /87,500/, "never its available amount");
    await shownText("Lombard loan securities account").waitFor();
    await shownText("Personal loan family car").waitFor();
    const total = shown("#display .hstack").filter({ hasText: /^Total Lombard loan/ }).last();
    assert.match((await total.textContent()).replace(/\s/g, " "), /-CHF 35,000\.00/,
      "the Lombard credit's total from the server, without the private credit");
    await shownText("Lombard loan fixed advance").waitFor();
    const list = await textOf("assets_list");
    assert.doesNotMatch(list, /undefined|NaN/);
    await el("credit_line_item").scrollIntoViewIfNeeded();
    await shoot("credits-overview-sections");
  });

  test("a credit line lists variable and fixed limits, its mortgage once with all tranches, and a tranche's details", async () => {
    await tap(el("credit_line_item"));
    await el("credit_line_positions").waitFor();
    await el("credit_line_float_section").waitFor();
    await el("credit_line_fix_section").waitFor();
    // The SARON position heads the variable limits; its overview lists the tranches of both
    // positions of the mortgage, so the fixed-rate position is not listed a second time.
    for (const tranche of ["Tranche 1, fixed-rate mortgage 10 years", "Tranche 2, fixed-rate mortgage 5 years", "SARON mortgage Flex"])
      await shownText(tranche).waitFor({ timeout: HANG_GUARD_MS });
    assert.equal(await shown("#display").getByText("Tranche 1, fixed-rate mortgage 10 years", { exact: true }).count(), 1,
      "the mortgage is listed once");
    assert.match(await textOf("credit_line_float_total"), /-CHF 230,000\.00/, "the variable group's own total");
    assert.equal(await shown(byTestId("credit_line_fix_total")).count(), 0, "one fixed advance has no total row");
    const fix = (await el("credit_line_fix_section").textContent()).replace(/\s/g, " ");
    assert.match(fix, /CHF 37,500\.00/, "the fixed advance's available amount");
    assert.doesNotMatch(fix, /Tranche/);
    await shoot("credits-credit-line-positions");

    // Collapsing the variable limits takes their total with them.
    // The variable limits come first: theirs is the first show-or-hide control.
    const positions = el("credit_line_positions");
    await positions.getByText("Show less", { exact: true }).first().click();
    await eventually(() => shown(byTestId("credit_line_float_total")).count(), 0, "the total goes with its section");
    await positions.getByText("Show more", { exact: true }).first().click();
    await el("credit_line_float_total").waitFor();

    const trancheRow = shown(byTestId("credit_list_item")).filter({ hasText: "Tranche 2, fixed-rate mortgage 5 years" }).first();
    await trancheRow.locator(`[data-testid="credit_details_cell"]`).click();
    await el("credit_details_list").waitFor();
    await untilVisible(page, byTestId("credit_details_amortisation"), "the element credit_details_amortisation");
    const product = await textOf("credit_details_product");
    assert.match(product, /Tranche 2, fixed\-rate mortgage 5 years/);
    assert.match(product, /-CHF 170,000\.00/, "the tranche's balance");
    assert.match(product, /CH\d\d/, "the IBAN of the mortgage account");
    const interest = await textOf("credit_details_interest");
    assert.match(interest, /\+1\.38 %/);
    assert.match(interest, /Quarterly/);
    const amortisation = await textOf("credit_details_amortisation");
    assert.match(amortisation, /Indirect amortisation via pillar 3a/);
    assert.match(amortisation, /CHF 1,500\.00/);
    await shoot("credits-tranche-details");
    await tapBack(page);
    await el("credit_line_positions").waitFor();
  });

  test("a single credit opens its overview and its details with interest tiers and amortisations", async () => {
    await tap(shownText("Personal loan family car"));
    const overview = el("single_credit_overview");
    await overview.waitFor();
    const row = (await overview.locator('[data-testid="credit_list_item"]').textContent()).replace(/\s/g, " ");
    for (const expected of [/Available/, /CHF 6,600\.00/, /Limit CHF 25,000\.00/, /Balance -CHF 18,400\.00/])
      assert.match(row, expected);
    await shownText("PERSONAL LOANS").waitFor();
    await shoot("credits-single-credit-overview");

    await overview.locator('[data-testid="credit_details_cell"]').click();
    await el("credit_details_list").waitFor();
    await untilVisible(page, byTestId("credit_details_interest"), "the element credit_details_interest");
    await untilVisible(page, byTestId("credit_details_amortisation"), "the element credit_details_amortisation");
    const product = await textOf("credit_details_product");
    assert.match(product, /Personal loan family car/);
    assert.match(product, /100\.471\.850/);
    assert.match(product, /30\.06\.2029/);
    const interest = await textOf("credit_details_interest");
    assert.match(interest, /Debit interest/i);
    assert.match(interest, /4\.9\s?%/);
    assert.match(interest, /6\.25\s?%/);
    assert.match(interest, /Quarterly/);
    const amortisation = await textOf("credit_details_amortisation");
    for (const expected of [/Direct amortisation/, /Semi-Annually/, /CH\d\d/, /CHF 2,500\.00/])
      assert.match(amortisation, expected);
    assert.doesNotMatch(amortisation, /undefined|NaN/);
    await shoot("credits-single-credit-details");
    await tapBack(page);
    await el("single_credit_overview").waitFor();
  });

  test("a Lombard credit's details show its product data and load nothing", async () => {
    await tap(shownText("Lombard loan securities account"));
    await el("single_credit_overview").waitFor();
    await el("single_credit_overview").locator('[data-testid="credit_details_cell"]').click();
    await el("credit_details_product").waitFor();
    assert.match(await textOf("credit_details_product"), /open\-ended/);
    assert.equal(await shown(byTestId("credit_details_interest")).count(), 0);
    assert.equal(await shown(byTestId("credit_details_amortisation")).count(), 0);
    await shoot("credits-lombard-details");
  });
});

describe("on the gallery page", () => {
  test("sections that failed to load show their error rows instead of credits", async () => {
    const hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/credits"]);
    const chromium = await launchChromium();
    const pageErrors = [];
    try {
      page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
      page.on("pageerror", (error) => pageErrors.push(String(error)));
      await page.goto(hvk.url);
      await untilVisible(page, byTestId("credits_gallery"), "the element credits_gallery");
      const choose = async (label) => {
        await el("credits_gallery_state").getByText(label, { exact: true }).click();
        await settled(page);
      };

      await untilVisible(page, byTestId("credit_line_item"), "the element credit_line_item");
      await shownText("Personal loan family car").waitFor();
      await choose("Sections fail");
      await untilVisible(page, byTestId("credit_lines_error"), "the element credit_lines_error");
      await el("single_credits_error").waitFor();
      assert.equal(await shown(byTestId("credit_line_item")).count(), 0);
      assert.equal(await shown(byTestId("single_credit_item")).count(), 0);
      await shoot("credits-gallery-sections-failed");
      assert.deepEqual(pageErrors, []);
    } finally {
      await chromium.close();
      const ended = await hvk.stop();
      assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
    }
  });
});
