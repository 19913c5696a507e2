// The portfolio performance in the offline demo after login: reached from the global menu and
// from the global search, it lists the bank's three portfolios under their two owners (the main
// owner first); a portfolio opens its details with the valuation, the year-to-date figure and a
// chart for each period; the portfolio whose figures are being recalculated shows the notice in
// place of its figures, with its account still listed.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, settled, shootLightAndDark, tapBack, visible, untilVisible, untilSearched } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const barButtons = () => visible(page, `${byTestId("navigation_bar_items_group")} .button`);
const plainText = (text) => text.replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();

const MAIN = "PF-100471501";
const RETIREMENT = "PF-100471601";
const SECOND = "PF-100472250";

// The demo's course of the main portfolio, as the offline answers hold it (dates in UTC), and the
// points of it that a period ending now holds: the app asks for each period up to the day it runs
// on (the calendar's start of day, in UTC), and the demo's course ends on a day of its own.
const demoCourse = (periodicity) =>
  JSON.parse(readFileSync(new URL(`../../resources/VestrelSDK_VestrelTrading.bundle/asset_trends_${MAIN}_${periodicity}_response.json`,
    import.meta.url), "utf8")).timeSeries.map((point) => Date.parse(point.date));
function pointsInPeriod(label, now = new Date()) {
  const start = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate()));
  const back = (months) => {
    const day = start.getUTCDate();
    start.setUTCDate(1);
    start.setUTCMonth(start.getUTCMonth() - months);
    // The month's last day where it has fewer days, as the calendar counts.
    const last = new Date(Date.UTC(start.getUTCFullYear(), start.getUTCMonth() + 1, 0)).getUTCDate();
    start.setUTCDate(Math.min(day, last));
  };
  if (label === "YTD") {
    // Strictly before now: on 1 January at midnight the period is the whole year before.
    const atNewYear = now.getTime() === Date.UTC(now.getUTCFullYear(), 0, 1);
    start.setTime(Date.UTC(now.getUTCFullYear() - (atNewYear ? 1 : 0), 0, 1));
  } else back({ "1M": 1, "3M": 3, "1Y": 12, "5Y": 60 }[label]);
  return demoCourse(label === "5Y" ? "WEEK" : "DAY").filter((date) => date >= start.getTime()).length;
}

// The chart page on display: its period and the points of its line.
const chartShown = () =>
  page.locator(byTestId("portfolio_chart")).last().evaluate((root) => {
    const checked = root.querySelector('[data-testid$="_period"] input:checked');
    const segment = checked?.closest(".segment")?.textContent.trim() ?? null;
    const pages = root.querySelector('[data-testid$="_pages"]');
    const index = Number(pages?.dataset.pageIndex ?? -1);
    const onPage = pages?.querySelectorAll(":scope > .page-track > .page")[index];
    const line = onPage?.querySelector("svg.chart-svg path.chart-line")?.getAttribute("d") ?? "";
    return { segment, index, points: line ? line.split(/[CL]/).length : 0 };
  });

// What of the chart page on display reaches past its page (its drawing or an axis label), and
// whether the drawing is as wide as the space its geometry reader takes.
const chartFit = () =>
  page.locator(byTestId("portfolio_chart")).last().evaluate((root) => {
    const pages = root.querySelector('[data-testid$="_pages"]');
    const onPage = pages?.querySelectorAll(":scope > .page-track > .page")[Number(pages?.dataset.pageIndex ?? -1)];
    const reader = onPage?.querySelector("[data-hvk-geometry]");
    const drawing = reader?.querySelector(".native");
    if (!onPage || !drawing) return null;
    const right = onPage.getBoundingClientRect().right;
    const past = [drawing, ...drawing.querySelectorAll("*")]
      .filter((node) => node.getBoundingClientRect().width > 0 && node.getBoundingClientRect().right > right + 0.5)
      .map((node) => `${node.textContent.trim() || node.tagName}: ${Math.round(node.getBoundingClientRect().right - right)} px`);
    return { past, drawing: Math.round(drawing.getBoundingClientRect().width), reader: Math.round(reader.getBoundingClientRect().width) };
  });

async function checkList() {
  await untilVisible(page, byTestId("portfolio_performance"), "the element portfolio_performance");
  await el(`portfolio_row_${SECOND}`).waitFor({ timeout: HANG_GUARD_MS });
  const text = plainText(await el("portfolio_performance").textContent());
  const main = text.indexOf("Regula Brunner-Zwahlen");
  const second = text.indexOf("Beat Brunner");
  assert.ok(main >= 0 && second > main, `the main owner's group comes first: ${text}`);
  for (const id of [MAIN, RETIREMENT]) await el(`portfolio_row_${id}`).waitFor();
  assert.ok(text.indexOf("100.471.501") < text.indexOf("100.471.601"), "the owner's portfolios by their number");
  assert.match(text, /\+10\.31 %/);
  assert.match(text, /-2\.37 %/);
  assert.match(text, /YTD/);
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula Brunner-Zwahlen"),
    "the greeting names the contract owner", 20000);
  // The home settles down to its last tile first: a screen opened while the home is still being
  // built closes with it.
  await visible(page, byTestId("shortcuts_strip")).last().waitFor({ timeout: HANG_GUARD_MS });
  await visible(page, "#display").getByText("payments to confirm").last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("the global menu opens the portfolios by owner", async () => {
  await barButtons().last().click();
  await untilVisible(page, byTestId("global_menu"), "the element global_menu");
  await el("global_menu_item_//trading/portfolioPerformance").waitFor({ timeout: HANG_GUARD_MS });
  assert.match(plainText(await el("global_menu_item_//trading/portfolioPerformance").textContent()),
    /Portfolio performance/);
  await el("global_menu_item_//trading/portfolioPerformance").click();
  await checkList();
  await shootLightAndDark(page, "portfolio-performance-list");
});

test("a portfolio's details show its figures and a chart for every period", async () => {
  await el(`portfolio_row_${MAIN}`).click();
  await untilVisible(page, byTestId("portfolio_details_card"), "the element portfolio_details_card");
  assert.equal(plainText(await el("portfolio_details_number").textContent()), "100.471.501");
  assert.equal(plainText(await el("portfolio_details_owner").textContent()), "- Regula Brunner-Zwahlen");
  assert.equal(plainText(await el("portfolio_details_performance").textContent()), "+10.31 %");
  assert.equal(plainText(await el("portfolio_details_esg").textContent()), "Good");
  assert.match(plainText(await el("portfolio_details_valuation").textContent()), /164[’',]?059\.90/);
  await el("portfolio_details_account_VST-0835-000100471501").waitFor();

  for (const [index, label] of ["YTD", "1M", "3M", "1Y", "5Y"].entries()) {
    await visible(page, `${byTestId("portfolio_chart_period")} .segment`).filter({ hasText: label }).last().click();
    const points = pointsInPeriod(label);
    const shown = await eventually(chartShown, (s) => s.index === index && s.points === points,
      `the ${label} page draws the ${points} points of its course`, 15000);
    assert.equal(shown.segment, label);
    if (points > 0) {
      const fit = await eventually(chartFit, (f) => f && f.drawing === f.reader, `the ${label} chart is as wide as its space`, 15000);
      assert.deepEqual(fit.past, [], `the ${label} chart stays inside its page`);
    }
    if (label === "YTD") await shootLightAndDark(page, "portfolio-performance-details");
  }
  await shootLightAndDark(page, "portfolio-performance-details-5y");
  await tapBack(page);
  await el(`portfolio_row_${RETIREMENT}`).waitFor({ timeout: HANG_GUARD_MS });
});

test("figures being recalculated give way to the notice, and the account is still listed", async () => {
  await el(`portfolio_row_${RETIREMENT}`).click();
  await untilVisible(page, byTestId("portfolio_details_inconsistent"), "the element portfolio_details_inconsistent");
  assert.match(plainText(await el("portfolio_details_inconsistent").textContent()), /\S/);
  assert.equal(await visible(page, byTestId("portfolio_details_card")).count(), 0, "no figures");
  assert.equal(await visible(page, byTestId("portfolio_chart")).count(), 0, "no chart");
  await el("portfolio_details_account_VST-0835-000100471601").waitFor();
  await shootLightAndDark(page, "portfolio-performance-inconsistent");
  await tapBack(page);
  await el(`portfolio_row_${SECOND}`).waitFor({ timeout: HANG_GUARD_MS });
});

test("the global search finds the portfolio performance", async () => {
  await visible(page, "#display .button").filter({ hasText: "Cancel" }).last().click();
  await eventually(() => visible(page, byTestId("global_menu")).count(), 0, "the menu closed", 10000);
  await backToRoot(page);
  await barButtons().first().click();
  await untilVisible(page, byTestId("search_view"), "the element search_view");
  await visible(page, `${byTestId("search_bar")} input`).last().click();
  await page.keyboard.type("portfolio", { delay: 30 });
  await untilSearched(page, "portfolio");
  const row = visible(page, byTestId("search_result_row")).filter({ hasText: "Portfolio performance" }).first();
  await row.waitFor({ timeout: HANG_GUARD_MS });
  await row.click();
  await checkList();
  await settled(page);
});
