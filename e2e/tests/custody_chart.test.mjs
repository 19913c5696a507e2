// The chart block of a custody account in the offline demo after login: each period shows its
// own course (from its own start date, the five years with a point for each of their 1,300
// weekdays), the pages follow the picker and the picker follows a swipe, and a drag across the
// chart marks the point under the pointer with its date and amount until the pointer lifts.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, setAppearance, settled, shootDevice, shootLightAndDark, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const BLOCK = "custody_account_chart";
// The demo's series ends on 17 December 2026; each period starts on its first weekday.
const PERIODS = [
  { label: "YTD", start: "Jan 01, 2026" },
  { label: "1M", start: "Nov 17, 2026" },
  { label: "3M", start: "Sep 17, 2026" },
  { label: "1Y", start: "Dec 17, 2025" },
  { label: "5Y", start: "Dec 24, 2021", points: 1300 },
];

// What the block shows: the chosen segment, the page in view, and on that page the summary's
// start date, the points of the chart's line and the x-axis labels.
const shown = () =>
  page.locator(byTestId(BLOCK)).last().evaluate((root) => {
    const checked = root.querySelector('[data-testid$="_period"] input:checked');
    const segment = checked?.closest(".segment")?.textContent.trim() ?? null;
    const pages = root.querySelector('[data-testid$="_pages"]');
    if (!pages || root.querySelector('[data-testid$="_loading"]')) return { segment, loading: true };
    const index = Number(pages.dataset.pageIndex);
    const onPage = pages.querySelectorAll(":scope > .page-track > .page")[index];
    const start = onPage?.querySelector('[data-testid="chart_summary_start_date"]');
    const line = onPage?.querySelector("svg.chart-svg path.chart-line")?.getAttribute("d") ?? "";
    return {
      segment,
      loading: false,
      index,
      start: start ? [...start.querySelectorAll(".text, span")].map((t) => t.textContent).filter(Boolean).pop() ?? null : null,
      points: line ? line.split(/[CL]/).length : 0,
      xLabels: [...(onPage?.querySelectorAll(".chart-axis-x text") ?? [])].map((t) => t.textContent),
    };
  });

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  // The logged-in home settles first, down to its last tile (the payments to confirm): a route
  // opened while the home is still being built closes with it, a few milliseconds after it shows
  // (what skipped this test before, now and then).
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula Brunner-Zwahlen"),
    "the greeting names the contract owner", 20000);
  await el("account_slider_card_VST-0835-000100471001").waitFor({ timeout: HANG_GUARD_MS });
  await visible(page, "#display").getByText("payments to confirm").last().waitFor({ timeout: HANG_GUARD_MS });
  await page.fill("#open-url", "//accounts/detail?accountId=VST-0835-000100471501");
  await page.click("#open-url-send");
});

after(async () => demo?.end());

test("each period of the custody chart shows its own course from its own start", async () => {
  for (const [index, period] of PERIODS.entries()) {
    await visible(page, `${byTestId(`${BLOCK}_period`)} .segment`).filter({ hasText: period.label }).last().click();
    const now = await eventually(shown, (s) => !s.loading && s.index === index && s.start !== null,
      `the ${period.label} page shown with its summary`, 15000);
    assert.equal(now.segment, period.label);
    assert.equal(now.start, period.start, `${period.label} starts on its first day`);
    assert.ok(now.points > 15, `${period.label}: a line through its points (${now.points})`);
    if (period.points) assert.equal(now.points, period.points, "every weekday of the five years is a point");
    assert.ok(now.xLabels.length >= 2, `${period.label}: dates along the x axis (${now.xLabels})`);
  }
  // A swipe back to the first page chooses its period in the picker and loads it. It is the
  // user's own scroll (a sideways wheel over the pages), which also ends the pages' smooth scroll
  // to the page just chosen: a script's scroll in its midst is taken for a step of that scroll.
  const track = visible(page, `${byTestId(`${BLOCK}_pages`)} > .page-track`).last();
  await track.scrollIntoViewIfNeeded();
  const box = await track.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel(-10 * box.width, 0);
  const back = await eventually(shown, (s) => !s.loading && s.index === 0 && s.start !== null,
    "the first page after the swipe", 15000);
  assert.equal(back.segment, "YTD");
  assert.equal(back.start, "Jan 01, 2026");
});

test("a drag across the five years marks the point under the pointer until it lifts", async () => {
  await visible(page, `${byTestId(`${BLOCK}_period`)} .segment`).filter({ hasText: "5Y" }).last().click();
  await eventually(shown, (s) => !s.loading && s.index === 4 && s.start !== null, "the 5Y page", 15000);
  const touch = visible(page, `${byTestId(`${BLOCK}_pages`)} .page:nth-child(5) [data-testid="asset_chart_touch"]`).last();
  await touch.scrollIntoViewIfNeeded();
  // A chart drawn anew is laid out at a first guess of its size until the page has measured it
  // (a frame later): the plot's width is read once it is laid out at its measured size.
  await eventually(() => visible(page, `${byTestId(`${BLOCK}_pages`)} .page:nth-child(5)`).last().evaluate((onPage) =>
    Math.abs(Number(onPage.querySelector("svg.chart-svg").getAttribute("width")) -
      onPage.querySelector(".geometry-reader").getBoundingClientRect().width) < 1), true, "the chart at its measured size", 5000);
  // The pages scroll smoothly to the chosen one: measured before they rest, the pointer would land
  // on a later date.
  await settled(page);
  const box = await touch.boundingBox();
  const plotWidth = await visible(page, `${byTestId(`${BLOCK}_pages`)} .page:nth-child(5) svg.chart-svg`).last()
    .evaluate((svg) => svg.querySelector(".chart-axis-y text").getBBox().x - 6);
  const y = box.y + box.height / 2;
  const label = () =>
    page.evaluate(() => {
      const box = [...document.querySelectorAll('#display .page:nth-child(5) [data-testid="asset_chart_selection"]')].pop();
      return box ? [...box.querySelectorAll(".text, span")].map((t) => t.textContent).filter(Boolean).join(" | ") : null;
    });
  // Pressed at the first place itself: a press a pixel beside it shows its own date first, and
  // where the page reports the press before the first move, that date was read for the place.
  const shares = [0.003, 0.25, 0.5, 0.75, 0.995];
  await page.mouse.move(box.x + plotWidth * shares[0], y);
  await page.mouse.down();
  const seen = [];
  for (const share of shares) {
    // One step: the label seen next is the one for this place, not for a place on the way.
    await page.mouse.move(box.x + plotWidth * share, y);
    const text = await eventually(label, (t) => t !== null && !seen.includes(t), `the label at ${share} of the plot`, 5000);
    seen.push(text);
  }
  const years = seen.map((t) => Number(/\b(20\d\d)\b/.exec(t)?.[1]));
  assert.deepEqual([...years].sort(), years, `the dates run left to right: ${seen.join(" / ")}`);
  assert.equal(years[0], 2021);
  assert.equal(years[years.length - 1], 2026);
  for (const text of seen) assert.match(text, /CHF\s?1\d\d,\d{3}\.\d\d/, `an amount in the account's francs: ${text}`);
  assert.equal(await visible(page, `${byTestId(`${BLOCK}_pages`)} .page:nth-child(5) [data-testid="asset_chart_point"]`).count(), 1,
    "the point under the pointer is marked");
  await page.mouse.up();
  await eventually(label, null, "the label goes when the pointer lifts", 5000);
  assert.equal(await visible(page, `${byTestId(`${BLOCK}_pages`)} .page:nth-child(5) [data-testid="asset_chart_point"]`).count(), 0);
  await shootLightAndDark(page, "custody-chart-5y");

  // The marked point in both appearances: the panel's switch is clicked before the drag, as a
  // click of it would end the drag.
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    await page.mouse.move(box.x + plotWidth * 0.6, y);
    await page.mouse.down();
    await page.mouse.move(box.x + plotWidth * 0.62, y, { steps: 2 });
    await eventually(label, (t) => t !== null, "the label while held", 5000);
    await settled(page);
    await shootDevice(page, `custody-chart-drag-${appearance}`);
    await page.mouse.up();
    await eventually(label, null, "the label gone", 5000);
  }
  await setAppearance(page, "light");
});
