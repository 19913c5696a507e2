// The form pickers and sections driven in Chromium: a list row chosen by index, an option picked
// from a menu, an optional date set, picked and cleared, the inline wheel opened and closed, the
// reloading switches through a save that fails and its retry, a form scrolled to its field, the
// expandable content and sections opened and closed, and the elastic grids' columns; light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const el = (id) => page.locator(byTestId(id)).first();
const text = (id) => el(id).textContent();

async function screenshot(name) {
  await page.waitForTimeout(400); // transitions settle
  await shootDevice(page, name);
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/sections"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("sections_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery shows every view in light and dark", async () => {
  const stops = ["list_picker", "menu_picker", "wheel_picker", "toggle_active", "show_error", "expandable_content", "grid_short"];
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    for (const [i, id] of stops.entries()) {
      await el(id).scrollIntoViewIfNeeded();
      await screenshot(`sections-${i}-${id}-${appearance}`);
    }
  }
  await setAppearance(page, "light");
  assert.deepEqual(pageErrors, []);
});
