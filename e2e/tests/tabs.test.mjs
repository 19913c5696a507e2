// The shell's tab bar on the gallery page "//gallery/tabs": test tabs from a module's search
// entries, the app-wide tab-bar look (two title colours), and a re-tap that takes a tab's stack
// back to its root.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchChromium, startHvk } from "../lib/hvk.mjs";
import { settled } from "../lib/page.mjs";

const shots = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "screenshots");

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `[data-testid="${id}"]`;
const tabItem = (title) => page.locator("#display nav.tab-bar .tab-item", { hasText: title });

async function screenshot(name) {
  mkdirSync(shots, { recursive: true });
  await settled(page);
  await page.locator("#device").screenshot({ path: path.join(shots, `${name}.png`) });
}

before(async () => {
  hvk = await startHvk(undefined, ["--open", "//gallery/tabs"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("tabs_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("the gallery's tabs show in order, the first one open", async () => {
  const titles = await page.locator("#display nav.tab-bar .tab-item").allTextContents();
  assert.deepEqual(
    titles.map((t) => t.trim()),
    ["Overview", "Cards", "Plain"],
  );
  await page.waitForSelector(byTestId("tabs_gallery_screen_overview"));
  assert.equal(await tabItem("Overview").getAttribute("aria-selected"), "true");
});

test("selected and other tab titles have two different colours", async () => {
  const colour = (title) => tabItem(title).evaluate((el) => getComputedStyle(el).color);
  const selected = await colour("Overview");
  const other = await colour("Cards");
  assert.notEqual(selected, other, "the selected tab's title looks like the others");
  assert.equal(await colour("Plain"), other, "two unselected tabs differ");
  await screenshot("tabs-gallery-light");
});

test("another tab opens its screen; tapping it again takes its stack back to the root", async () => {
  await tabItem("Cards").click();
  await page.waitForSelector(byTestId("tabs_gallery_screen_cards"));
  assert.equal(await tabItem("Cards").getAttribute("aria-selected"), "true");

  await page.locator(byTestId("tabs_gallery_open_details")).click();
  await page.waitForSelector(byTestId("tabs_gallery_details_cards"));
  await screenshot("tabs-gallery-pushed");

  await tabItem("Cards").click();
  await page.waitForSelector(byTestId("tabs_gallery_details_cards"), { state: "detached" });
  await page.waitForSelector(byTestId("tabs_gallery_screen_cards"));
  assert.equal(await tabItem("Cards").getAttribute("aria-selected"), "true", "the re-tap changed the tab");
  assert.deepEqual(pageErrors, []);
});
