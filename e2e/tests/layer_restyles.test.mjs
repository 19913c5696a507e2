// A sheet, an alert or a cover that comes over a 1,000-row list or goes styles the layer and the
// few elements around it again, not every row under it: the elements the browser restyles in a
// pass while the layer comes or goes, read from its trace, stay far below the rows' own.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled } from "../lib/page.mjs";

const ROWS = 1000;
// The rows the browser draws at this height hold about 120 texts, each styled again in every pass
// while a rule through the rows matched them; the layer's own passes take under 30 each.
const RESTYLED_AT_MOST = 80;

let hvk, chromium, page, cdp;

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", `//gallery/transactions-bench?rows=${ROWS}`]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 }, reducedMotion: "reduce" });
  await page.goto(hvk.url);
  await page.locator(byTestId("open_bench_transactions")).click();
  await eventually(() => page.locator(`${byTestId("transactions_list")} .list-row .navigation-link`).count(), (n) => n >= ROWS, "the rows shown");
  await page.locator(byTestId("transactions_loading_row")).waitFor({ state: "detached", timeout: HANG_GUARD_MS });
  await settled(page);
  cdp = await page.context().newCDPSession(page);
});
after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

/** The most elements one style pass of the browser took from `act` until two frames after it: a
 * busy machine draws more frames meanwhile, each with the layer's few, so their sum says nothing. */
async function restyled(act) {
  const counts = [];
  const collect = ({ value }) => {
    for (const e of value) if (e.name === "UpdateLayoutTree" && e.args?.elementCount) counts.push(e.args.elementCount);
  };
  // What came before is styled first: the accessibility check at the end of `settled` draws the
  // undrawn rows for its reading and leaves them to be styled again at the next frame.
  await page.evaluate(() => document.documentElement.getBoundingClientRect());
  cdp.on("Tracing.dataCollected", collect);
  const complete = new Promise((resolve) => cdp.once("Tracing.tracingComplete", resolve));
  await cdp.send("Tracing.start", { categories: "devtools.timeline", transferMode: "ReportEvents" });
  await act();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await cdp.send("Tracing.end");
  await complete;
  cdp.off("Tracing.dataCollected", collect);
  return Math.max(0, ...counts);
}

const LAYERS = [
  { name: "a sheet", open: "bench_show_sheet", shown: '#display .presentation.sheet [data-testid="bench_sheet"]', close: byTestId("bench_close_sheet"), layer: "#display .presentation.sheet" },
  { name: "an alert", open: "bench_show_alert", shown: "#display .alert-layer", close: "#display .alert-layer button", layer: "#display .alert-layer" },
  { name: "a cover", open: "bench_show_cover", shown: byTestId("bench_cover"), close: byTestId("bench_close_cover"), layer: '#display .presentation.fullScreenCover:has([data-testid="bench_cover"])' },
];

test(`a layer over ${ROWS} rows comes and goes without the rows styled again`, async (t) => {
  const elements = await page.evaluate(() => document.querySelectorAll("#display *").length);
  assert.ok(elements > 5 * RESTYLED_AT_MOST, `the list is long: ${elements} elements`);
  const counts = [];
  for (const layer of LAYERS) {
    const shown = await restyled(async () => {
      await page.locator(byTestId(layer.open)).click();
      await page.locator(layer.shown).first().waitFor({ timeout: HANG_GUARD_MS });
    });
    await settled(page);
    const gone = await restyled(async () => {
      await page.locator(layer.close).last().click();
      await page.locator(layer.layer).waitFor({ state: "detached", timeout: HANG_GUARD_MS });
    });
    await settled(page);
    counts.push([`${layer.name} presented`, shown], [`${layer.name} dismissed`, gone]);
  }
  t.diagnostic(counts.map(([what, n]) => `${what}: ${n}`).join(", "));
  assert.deepEqual(counts.filter(([, n]) => n >= RESTYLED_AT_MOST), [], `elements styled again in one pass (of ${elements})`);
});

// A rule through the rows (a sibling combinator between rows, a :has() tried on every element or
// left of a combinator) made one row put in anew restyle every row of its month, or look through
// the whole page for what such a rule might reach.
test(`one row changed among ${ROWS} styles that row again, not the rows around it`, async () => {
  const rowTexts = () => page.evaluate(() => [...document.querySelectorAll("#display .list-row")].map((row) => row.textContent));
  const counts = [];
  for (let i = 0; i < 3; i++) {
    const before = await rowTexts();
    counts.push(
      await restyled(async () => {
        await page.locator(byTestId("bench_change_row")).click();
        await eventually(rowTexts, (now) => now.length === before.length && now.some((text, j) => text !== before[j]), "a row shown anew");
      }),
    );
    await settled(page);
  }
  // The first row of a month changed still restyles the month's rows (through the rules on a
  // row's first text, tried on every first child): the middle of the three changes is the rule.
  const middle = [...counts].sort((a, b) => a - b)[1];
  assert.ok(middle < RESTYLED_AT_MOST, `elements styled again in one pass: ${counts.join(", ")}`);
});
