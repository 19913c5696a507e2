// A date picker in Chromium shows its day in the order and words of the device's region, not of
// the browser's language: German and English on a Swiss device, English on an American one. The
// day picked through the page's own date input comes back written the region's way, and a click
// on the day reaches that input. Light and dark, the largest text size.
import assert from "node:assert/strict";
import { test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, textSizeShown } from "../lib/page.mjs";

const byTestId = (id) => `#display [data-testid="${id}"]`;

async function onDevice(args, run) {
  const hvk = await startHvk(hvkBinary(), ["--open", "//gallery/pickers", ...args]);
  const chromium = await launchChromium();
  const pageErrors = [];
  try {
    const page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
    page.on("pageerror", (error) => pageErrors.push(String(error)));
    await page.goto(hvk.url);
    await page.waitForSelector(byTestId("pickers_gallery"));
    await run(page);
  } finally {
    await chromium.close();
    await hvk.stop();
  }
  assert.deepEqual(pageErrors, []);
}

const cases = [
  { args: ["--language", "de", "--region", "CH"], name: "de-CH", first: "18.03.2027", last: "20.03.2027" },
  { args: ["--language", "en", "--region", "CH"], name: "en-CH", first: "18 Mar 2027", last: "20 Mar 2027" },
  { args: ["--language", "en", "--region", "US"], name: "en-US", first: "Mar 18, 2027", last: "Mar 20, 2027" },
];

for (const c of cases) {
  test(`a picked day shows as ${c.name} writes it`, async () => {
    await onDevice(c.args, async (page) => {
      const input = page.locator(`#display input.date-picker-input[data-testid="date_in_range"]`);
      const shown = page.locator(`#display .date-picker-field:has([data-testid="date_in_range"]) .date-picker-shown`);
      await input.fill("2027-03-18");
      await eventually(() => shown.textContent(), c.first, "the day picked, written the region's way");
      await input.fill("2027-04-02");
      await eventually(() => shown.textContent(), c.last, "the last day of the range, written the region's way");
      assert.equal(await input.inputValue(), "2027-03-20", "the page's input holds the same day");
      // The input lies over the shown day: a click there lands on the input.
      const hit = await shown.evaluate((node) => {
        const box = node.getBoundingClientRect();
        const at = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
        return at?.matches("input.date-picker-input") ?? false;
      });
      assert.ok(hit, "a click on the day reaches the date input");
      await textSizeShown(page, "accessibility5", shown);
      await input.scrollIntoViewIfNeeded();
      for (const appearance of ["light", "dark"]) {
        await setAppearance(page, appearance);
        await settled(page);
        await shootDevice(page, `date-picker-region-${c.name}-largest-${appearance}`);
      }
    });
  });
}
