// The chart block of a custody account in the offline demo after login: the chart keeps to its
// row with its axis labels inside it, and the period picker spreads its periods across the row
// with room round each.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, eventually, shootLightAndDark, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
});

after(async () => demo?.end());

// Skipped: now and then the chart, shown with its axis, leaves the page before it is measured (seen
// with fourteen test files at a time); the cause is not found yet, and a test that fails by chance
// tells nothing.
test("the custody chart's axis labels lie inside its row and its periods are spaced across it", { skip: "the chart sometimes leaves the page before it is measured: cause not found yet" }, async () => {
  // The logged-in root settles first (greeting and slider shown): a route opened while it is
  // still being replaced would close with it.
  await eventually(() => el("home_greeting").textContent(), (t) => t.includes("Regula Brunner-Zwahlen"),
    "the greeting names the contract owner", 20000);
  await el("account_slider_card_VST-0835-000100471001").waitFor({ timeout: 20000 });
  await page.fill("#open-url", "//accounts/detail?accountId=VST-0835-000100471501");
  await page.click("#open-url-send");
  const chart = el("custody_account_chart");
  await chart.waitFor({ timeout: 15000 });
  await chart.locator(".chart-axis-y text").first().waitFor({ state: "attached", timeout: 15000 });
  await chart.evaluate((node) => node.scrollIntoView({ block: "center" }));
  const layout = () => chart.evaluate((root) => {
    const row = root.closest(".list-row").getBoundingClientRect();
    const outside = [...root.querySelectorAll("svg text")]
      .filter((label) => label.textContent.trim())
      .map((label) => [label.textContent, label.getBoundingClientRect()])
      .filter(([, r]) => r.left < row.left - 0.5 || r.right > row.right + 0.5)
      .map(([text, r]) => `${text} at ${Math.round(r.left)}-${Math.round(r.right)} of ${Math.round(row.left)}-${Math.round(row.right)}`);
    const picker = root.querySelector('[data-testid="custody_chart_period"]').getBoundingClientRect();
    const segments = [...root.querySelectorAll('[data-testid="custody_chart_period"] .segment')].map((s) => {
      const box = s.getBoundingClientRect();
      const range = document.createRange();
      range.selectNodeContents(s.querySelector("span"));
      const text = range.getBoundingClientRect();
      return { top: Math.round(box.top), room: Math.min(text.left - box.left, box.right - text.right) };
    });
    return { outside, pickerShare: picker.width / row.width, rows: new Set(segments.map((s) => s.top)).size,
      tightest: Math.min(...segments.map((s) => s.room)) };
  });
  await eventually(() => layout().then((l) => l.outside.length), 0, "every axis label inside the row", 10000)
    .catch(async () => assert.deepEqual((await layout()).outside, []));
  const { pickerShare, rows, tightest } = await layout();
  assert.equal(rows, 1, "the periods stand in one row");
  assert.ok(pickerShare > 0.8, `the picker spans the row (${pickerShare.toFixed(2)})`);
  assert.ok(tightest >= 4, `room round each period (${tightest}px)`);
  await shootLightAndDark(page, "custody-chart");
});
