// The pillar 3a and the accounts at other banks in the offline demo, after a fresh activation and
// login, on the assets tab: the main owner's pillar 3a section with this year's deposits, the
// section of other banks' accounts with its warnings and total, the pillar 3a details with the
// limit and the pillar 3a account with its custody account, the information on the limit, and
// one other bank's account's details. Every screen is shot light and dark.
//
// Then, on the gallery page "//gallery/pillar3a" over the same demo bank, the limits reached (the
// details' banner), overpaid (the overpaid amount shown and read as such) and failed (the retry).
//
// The overview loads again whenever it shows again, and the pillar 3a section shows its loading
// state meanwhile: the tests on the overview itself run before any screen is pushed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { hvkBinary, launchChromium, startHvk } from "../lib/hvk.mjs";
import { backToRoot, byTestId, eventually, settled, shootLightAndDark, tapBack, untilInPage, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const shown = (selector) => page.locator(`${selector} >> visible=true`);
const el = (id) => shown(byTestId(id)).last();
const shoot = (name) => shootLightAndDark(page, name);
// Amounts are written with no-break spaces.
const textOf = async (id) => (await el(id).textContent()).replace(/\s/g, " ");
const year = String(new Date().getFullYear());
// The shown deposit box's text, empty while none is shown.
const depositBoxText = (page) =>
  page.evaluate(() => {
    const boxes = [...document.querySelectorAll('#display [data-testid="pillar3a_section_deposit_box"]')];
    return (boxes.findLast((box) => box.checkVisibility())?.textContent ?? "").replace(/\s/g, " ");
  });

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await watchOverviewLoads();
  await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Assets" }).click();
  await untilVisible(page, byTestId("assets_list"), "the element assets_list");
  await untilInPage(page, () => window.__pillar3aLoads?.step === "done");
  await settled(page);
});

/**
 * The overview loads twice: its first answer brings the configuration, which turns on the other
 * banks' accounts ("Manage accounts" shows), their load covers the list, and its answer loads the
 * limits again, with the section in its loading state meanwhile (its row goes and comes back). The
 * section stands where it stays once that load has ended; until then its row may go from under a
 * test's step. Watched from before the first answer, after each patch (each message its own task).
 */
function watchOverviewLoads() {
  return page.evaluate(() => {
    const state = (window.__pillar3aLoads = { step: "configuration" });
    // A leaving copy of a removed element (its fade) is not the app's.
    const shown = (id) =>
      [...document.querySelectorAll(`#display [data-testid="${id}"]`)].some((el) => !el.closest(".hvk-leaving"));
    const observer = new MutationObserver(() => advance());
    const advance = () => {
      if (state.step === "configuration" && shown("multi_banking_manage_accounts")) state.step = "cover";
      if (state.step === "cover" && shown("loading_view_blur")) state.step = "uncovered";
      if (state.step === "uncovered" && !shown("loading_view_blur")) state.step = "limits";
      if (state.step === "limits" && shown("pillar3a_section_loading")) state.step = "limits loading";
      if (state.step === "limits loading" && !shown("pillar3a_section_loading") && shown("pillar3a_section_deposit_box")) {
        state.step = "done";
        observer.disconnect();
      }
    };
    observer.observe(document.body, { childList: true, subtree: true, attributes: true });
    advance();
  });
}

after(async () => demo?.end());

test("the main owner's pillar 3a section shows the total and this year's deposits against the limit", async () => {
  await el("pillar3a_section_row").scrollIntoViewIfNeeded();
  const row = await textOf("pillar3a_section_row");
  for (const expected of ["Pillar 3a", "CHF 114,552.65", `Contributions ${year}`, "CHF 5,000.00", "CHF 2,258.00",
    "Paid in", "Remaining"])
    assert.ok(row.includes(expected), `the section shows ${expected}: ${row}`);
  assert.doesNotMatch(row, /undefined|NaN/);
  const value = Number(await el("pillar3a_section_progress").getAttribute("aria-valuenow"));
  assert.ok(value > 0.6 && value < 0.75, `the bar is about two thirds full: ${value}`);
  await shoot("pillar3a-section");
});

test("the accounts at other banks show their warnings, their IBANs in groups of four and the total", async () => {
  await el("multi_banking_section_header").scrollIntoViewIfNeeded();
  await el("multi_banking_duplicate_banner").waitFor();
  await el("multi_banking_broken_connection_banner").waitFor();
  const row = await textOf("multi_banking_account_MB-2");
  assert.ok(row.includes("Shareholder account"), row);
  assert.ok(row.includes("CH05 0639 1016 6012 3450 0"), `the IBAN in groups of four: ${row}`);
  const section = (await el("multi_banking_section").textContent()).replace(/\s/g, " ");
  assert.ok(section.includes("Total"), section);
  await el("multi_banking_row_MB-4").scrollIntoViewIfNeeded();
  await shoot("pillar3a-multi-banking");
});

test("the details list the limit and the pillar 3a account with its custody account; the information explains it", async () => {
  await el("pillar3a_section_row").click();
  await el("pillar3a_details_screen").waitFor();
  const limit = await textOf("pillar3a_details_deposit_limit");
  for (const expected of ["CHF 7,258.00", "CHF 5,000.00", "CHF 2,258.00"])
    assert.ok(limit.includes(expected), `the limit shows ${expected}: ${limit}`);
  const group = await textOf("pillar3a_details_group_0");
  assert.ok(group.includes("CHF 34,560.25"), `the pillar 3a account: ${group}`);
  assert.equal(await shown(byTestId("pillar3a_details_banner")).count(), 0, "no banner while a deposit remains");
  await shoot("pillar3a-details");

  await el("pillar3a_details_deposit_limit").click();
  await el("pillar3a_info_screen").waitFor();
  assert.ok((await textOf("pillar3a_info_employed")).includes("CHF 7,258.00"));
  await shoot("pillar3a-information");
  await tapBack(page);
  await el("pillar3a_details_screen").waitFor();
});

test("an account at another bank opens its details, named by its product", async () => {
  await backToRoot(page);
  // The overview's loading cover takes taps until it is gone: the tap waits for it.
  await el("multi_banking_account_MB-1").click();
  await el("account_details_screen").waitFor();
  await shown("#display").getByText("Private account").first().waitFor();
  await shoot("pillar3a-multi-banking-details");
});

test("the limits reached, overpaid and failed to load, on the gallery page", async () => {
  const hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", "//gallery/pillar3a"]);
  const chromium = await launchChromium();
  const pageErrors = [];
  const demoPage = page;
  try {
    page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
    page.on("pageerror", (error) => pageErrors.push(String(error)));
    await page.goto(hvk.url);
    await untilVisible(page, byTestId("pillar3a_gallery"), "the element pillar3a_gallery");
    // A state is chosen when its section has loaded: until then the former state's section
    // stands, and then the new one's first look, whose row is gone while it loads (a tap then
    // reaches no row).
    const choose = async (label, amounts = null) => {
      await el("pillar3a_gallery_state").getByText(label, { exact: true }).click();
      if (amounts)
        await eventually(() => depositBoxText(page), (text) => amounts.every((amount) => text.includes(amount)),
          `the deposit box of "${label}"`);
      await settled(page);
    };

    await choose("Overpaid", ["CHF 8,000.00", "CHF 742.00"]);
    const box = await textOf("pillar3a_section_deposit_box");
    assert.ok(box.includes("CHF 8,000.00") && box.includes("CHF 742.00") && box.includes("Overpaid"), box);
    assert.doesNotMatch(box, /-CHF/, "the overpaid amount shows without its sign");
    const spoken = await el("pillar3a_section_remaining").getAttribute("aria-label");
    assert.match(spoken ?? "", /Overpaid,CHF\s742\.00/, "VoiceOver reads what the screen shows");
    assert.equal(Number(await el("pillar3a_section_progress").getAttribute("aria-valuenow")), 1, "a full bar, not beyond");
    await shoot("pillar3a-overpaid");
    await el("pillar3a_section_row").click();
    await el("pillar3a_details_screen").waitFor();
    assert.ok((await textOf("pillar3a_details_remaining")).includes("CHF 742.00"));
    await shoot("pillar3a-details-overpaid");
    await tapBack(page);

    await choose("Reached", ["CHF 7,258.00", "CHF 0.00"]);
    await el("pillar3a_section_row").click();
    await el("pillar3a_details_banner").waitFor();
    await shoot("pillar3a-details-reached");
    await tapBack(page);

    await choose("Failed");
    await untilVisible(page, byTestId("pillar3a_section_not_available"), "the element pillar3a_section_not_available");
    await shoot("pillar3a-failed");
    assert.deepEqual(pageErrors, []);
  } finally {
    page = demoPage;
    await chromium.close();
    const ended = await hvk.stop();
    assert.deepEqual(ended, { code: 0, signal: null }, `hvk did not end cleanly: ${hvk.stderr()}`);
  }
});
