// Action tiles, to-do rows and the screen for a contract without the QR wizard, in Chromium:
// tiles of both looks at their height, a disabled tile that ignores taps, and a to-do row
// that opens its route full screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, shootDevice } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const logText = (id) => visible(byTestId(id)).first().textContent();

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/file-scanner"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 950 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await setAppearance(page, "light");
  await visible(byTestId("gallery_file_scanner")).first().waitFor();
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

test("tiles of both looks share their row at the same height and answer taps", async () => {
  const pair = visible(byTestId("tiles_pair")).first();
  const buttons = pair.locator("button");
  assert.equal(await buttons.count(), 2);
  const [filled, dashed] = [await buttons.nth(0).boundingBox(), await buttons.nth(1).boundingBox()];
  assert.ok(Math.abs(filled.height - dashed.height) < 1, "both tiles are one height");
  assert.ok(filled.height >= 86, `the tile is at least its height (${filled.height})`);
  assert.ok(Math.abs(filled.width - dashed.width) < 2, "the pair shares the width");
  const outlined = await pair.evaluate((row) =>
    [...row.querySelectorAll(".shape-body")].some((e) => getComputedStyle(e).borderTopStyle === "dashed"));
  assert.ok(outlined, "the dashed tile is drawn as a dashed outline");
  await buttons.nth(1).click();
  await eventually(() => logText("tiles_log"), "Tapped: Add shortcut", "the dashed tile's action");
  await shootDevice(page, "file-scanner-tiles-light");
  await setAppearance(page, "dark");
  await shootDevice(page, "file-scanner-tiles-dark");
  await setAppearance(page, "light");
});

test("a tile without a label keeps its height, and a disabled tile is dimmed and ignores taps", async () => {
  const edge = visible(byTestId("tiles_edge")).first().locator("button");
  const [unlabelled, remote] = [await edge.nth(0).boundingBox(), await edge.nth(1).boundingBox()];
  assert.ok(Math.abs(unlabelled.height - remote.height) < 1, "an unlabelled tile is as tall as a labelled one");
  const disabledRow = visible(byTestId("tiles_disabled")).first();
  const disabled = disabledRow.locator("button").nth(1);
  const opacity = await disabled.evaluate((b) => {
    let min = 1;
    for (let e = b; e; e = e.firstElementChild) min = Math.min(min, Number(getComputedStyle(e).opacity));
    return min;
  });
  assert.ok(Math.abs(opacity - 0.4) < 0.01, `the disabled tile is drawn at 0.4 (${opacity})`);
  const before_ = await logText("tiles_log");
  await disabled.click({ force: true }).catch(() => {});
  await page.waitForTimeout(300);
  assert.equal(await logText("tiles_log"), before_, "the disabled tile ran no action");
  await disabledRow.scrollIntoViewIfNeeded();
  await shootDevice(page, "file-scanner-tiles-edge-light");
});

test("a to-do row runs its action and opens its route full screen", async () => {
  const row = visible("#display button").filter({ hasText: "Confirm your address" }).first();
  await row.scrollIntoViewIfNeeded();
  await shootDevice(page, "file-scanner-todo-light");
  await row.click();
  await visible(byTestId("gallery_push_target")).first().waitFor();
  await shootDevice(page, "file-scanner-todo-opened-light");
});
