// The chart component in Chromium: drawn as SVG in light and dark, a drag across it marks the
// point under the pointer with its date and value until the pointer lifts, and the odd data and
// the loading, error and empty states are shown.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const chartOf = (id) => page.locator(byTestId(id)).first();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/charts"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("charts_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the charts are drawn as SVG with a line, an area and axis labels, light and dark", async () => {
  const custody = chartOf("chart_custody");
  await custody.locator("svg.chart-svg path.chart-line").first().waitFor();
  assert.equal(await custody.locator("svg.chart-svg path.chart-line").count(), 2, "the value line and the second line");
  assert.equal(await custody.locator("svg.chart-svg path.chart-area").count(), 1);
  assert.ok((await custody.locator(".chart-axis-x text").count()) >= 2, "dates along the x axis");
  assert.ok((await custody.locator(".chart-axis-y text").count()) >= 2, "values along the y axis");
  const width = await custody.locator("svg.chart-svg").getAttribute("width");
  const box = await custody.locator('.native[data-native-kind="chart"]').boundingBox();
  await eventually(async () => Number(await custody.locator("svg.chart-svg").getAttribute("width")),
    (w) => Math.abs(w - box.width) < 2, `the chart is laid out for its measured width (first ${width})`);
  await setAppearance(page, "light");
  await screenshot("charts-gallery-light");
  await setAppearance(page, "dark");
  await screenshot("charts-gallery-dark");
  await setAppearance(page, "light");
});

test("percentages below zero are shaded and labelled as percentages", async () => {
  const performance = chartOf("chart_performance");
  await performance.locator("svg.chart-svg path.chart-line").first().waitFor();
  const labels = await performance.locator(".chart-axis-y text").allTextContents();
  assert.ok(labels.some((l) => l.includes("%")), `percent labels: ${labels}`);
  assert.ok(labels.some((l) => l.startsWith("-")), `a label below zero: ${labels}`);
  await performance.scrollIntoViewIfNeeded();
  await eventually(() => page.locator(byTestId("chart_latest")).textContent(), "Latest value: 3.40",
    "the latest point reaches the screen's selection");
  await screenshot("charts-performance-light");
  // Another period than the model's does not load; its own period again loads without a flicker.
  await page.locator(byTestId("chart_period_1M")).first().click();
  await page.locator(byTestId("chart_period_1Y")).first().click();
  await eventually(chosenPeriods, (p) => p.join() === "1Y", "the period 1Y chosen again");
  await performance.locator("svg.chart-svg path.chart-line").first().waitFor();
});

/** The period buttons drawn bold: the chosen period of the performance chart. */
const chosenPeriods = () => page.locator(`${byTestId("chart_period")} [data-testid^="chart_period_"]`).evaluateAll((buttons) =>
  buttons.filter((b) => Number(getComputedStyle(b.querySelector(".text") ?? b).fontWeight) >= 600)
    .map((b) => b.dataset.testid.replace("chart_period_", "")));

/**
 * Waits until the app has answered what the page sent so far, the moves of a drag under way too:
 * the page sends a drag's last move in its next animation frame, and then two period taps on the
 * performance chart (sent as clicks, so that the drag's pointer stays where it is) go out after it;
 * their answers come after the move's. The performance chart ends on its own period again.
 */
async function answered() {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const tap = (period) => page.locator(byTestId(`chart_period_${period}`)).first().evaluate((el) => el.click());
  await tap("1M");
  await eventually(chosenPeriods, (p) => p.join() === "1M", "the period 1M chosen");
  await tap("1Y");
  await eventually(chosenPeriods, (p) => p.join() === "1Y", "the period 1Y chosen again");
}

test("a drag across the chart marks the point under the pointer until it lifts", async () => {
  const custody = chartOf("chart_custody");
  await custody.scrollIntoViewIfNeeded();
  const area = await custody.locator('.native[data-native-kind="chart"]').boundingBox();
  const y = area.y + area.height / 2;
  await page.mouse.move(area.x + 10, y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) await page.mouse.move(area.x + 10 + i * (area.width * 0.5) / 12, y);
  const box = custody.getByText(/CHF/).first();
  await box.waitFor();
  const firstValue = await box.textContent();
  await custody.locator("svg.chart-svg circle.chart-point").first().waitFor();
  await screenshot("charts-drag-light");
  await page.mouse.move(area.x + area.width * 0.15, y, { steps: 4 });
  await eventually(() => custody.getByText(/CHF/).first().textContent(), (v) => v !== firstValue,
    "moving back selects an earlier point");
  await page.mouse.up();
  await eventually(() => custody.getByText(/CHF/).count(), 0, "the value box goes when the pointer lifts");
  assert.equal(await custody.locator("svg.chart-svg circle.chart-point").count(), 0);
  await setAppearance(page, "dark");
  await page.mouse.move(area.x + area.width * 0.6, y);
  await page.mouse.down();
  await page.mouse.move(area.x + area.width * 0.7, y, { steps: 4 });
  await custody.getByText(/CHF/).first().waitFor();
  await screenshot("charts-drag-dark");
  try {
    // The moves on the way out select the plot's last points; the selection is read once the app
    // has answered the last of them.
    const value = () => custody.getByText(/CHF/).first().textContent();
    await page.mouse.move(area.x + area.width + 30, y, { steps: 4 }); // into the axis labels
    await answered();
    const kept = await value();
    await page.mouse.move(area.x + area.width + 45, y, { steps: 2 }); // further out
    await answered();
    assert.equal(await value(), kept, "outside the plot the selection stays");
  } finally {
    await page.mouse.up();
  }
  await setAppearance(page, "light");
});

test("odd data and the states: one point, equal values, unsorted dates, loading, failure, nothing", async () => {
  await chartOf("chart_one_point").scrollIntoViewIfNeeded();
  await chartOf("chart_one_point").locator("svg.chart-svg circle.chart-point").waitFor();
  for (const id of ["chart_equal", "chart_unsorted"]) {
    const chart = chartOf(id);
    await chart.scrollIntoViewIfNeeded();
    await chart.locator("svg.chart-svg path.chart-line").first().waitFor({ state: "attached" });
    const d = await chart.locator("svg.chart-svg path.chart-line").first().getAttribute("d");
    assert.ok(d && !/NaN|Infinity/.test(d), `${id}: a sane line ${d}`);
  }
  const unsorted = await chartOf("chart_unsorted").locator("svg.chart-svg path.chart-line").first().getAttribute("d");
  const xs = [...unsorted.matchAll(/[ML](-?[\d.]+),/g)].map((m) => Number(m[1]));
  const ends = [...unsorted.matchAll(/ (-?[\d.]+),-?[\d.]+(?=C|$)/g)].map((m) => Number(m[1]));
  assert.ok(xs.length >= 1 && ends.every((x, i) => i === 0 || x >= ends[i - 1]), `left to right: ${unsorted}`);
  await chartOf("chart_unsorted").scrollIntoViewIfNeeded();
  await screenshot("charts-odd-data-light");
  await chartOf("chart_loading").locator(".progress-view, [role=progressbar]").first().waitFor();
  await chartOf("chart_failed").scrollIntoViewIfNeeded();
  await chartOf("chart_failed").getByText("Try again").first().waitFor();
  await chartOf("chart_empty").scrollIntoViewIfNeeded();
  await chartOf("chart_empty").getByText("There is nothing to show here yet.").waitFor();
  await screenshot("charts-states-light");
  await setAppearance(page, "dark");
  await screenshot("charts-states-dark");
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});
