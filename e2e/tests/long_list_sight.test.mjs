// A long list leaves what is out of sight undrawn, section by section: the browser looks at every
// element so marked, in each frame, to see whether it came into sight, and a mark on every row
// made each frame of a 5,000-row list cost tens of milliseconds before anything changed. Rows far
// from the screen still go undrawn until they are scrolled to.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, byTestId, eventually, settled } from "../lib/page.mjs";

const ROWS = 1000;
const LIST = byTestId("transactions_list");

let hvk, chromium, page;

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--language", "en", "--open", `//gallery/transactions-bench?rows=${ROWS}`]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  await page.goto(hvk.url);
  await page.locator(byTestId("open_bench_transactions")).click();
  await eventually(() => page.locator(`${LIST} .list-row .navigation-link`).count(), (n) => n >= ROWS, "the rows shown");
  await page.locator(byTestId("transactions_loading_row")).waitFor({ state: "detached", timeout: HANG_GUARD_MS });
  await settled(page);
});
after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

const frames = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

test(`a ${ROWS}-row list is watched for coming into sight by its sections, and its far rows stay undrawn until scrolled to`, async () => {
  const marks = await page.evaluate((list) => {
    const root = document.querySelector(list);
    const elements = [...root.querySelectorAll("*")];
    return {
      watched: elements.filter((e) => getComputedStyle(e).contentVisibility === "auto").length,
      sections: root.querySelectorAll(".list-section").length,
      rows: root.querySelectorAll(".list-row").length,
    };
  }, LIST);
  assert.ok(marks.rows >= ROWS, `the rows: ${marks.rows}`);
  assert.ok(marks.sections > 1 && marks.sections < marks.rows / 10, `the sections: ${marks.sections}`);
  assert.ok(marks.watched <= marks.sections, `elements watched for coming into sight: ${marks.watched} (${marks.sections} sections)`);

  const last = page.locator(`${LIST} .list-row`).last();
  await page.evaluate((list) => (document.querySelector(list).scrollTop = 0), LIST);
  await frames();
  assert.equal(await last.evaluate((row) => row.checkVisibility({ contentVisibilityAuto: true })), false, "the last row is undrawn at the top of the list");
  await last.evaluate((row) => row.scrollIntoView({ block: "center" }));
  await eventually(() => last.evaluate((row) => row.checkVisibility({ contentVisibilityAuto: true })), (drawn) => drawn, "the last row drawn once scrolled to");
});
