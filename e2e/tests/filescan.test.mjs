// Files opened with the app, in Chromium: the device panel's file chooser hands a PDF or a picture
// to the app, the QR wizard's route shows the file scanner, and a bill reaches the payment entry
// while a damaged PDF, a PDF or picture without a bill, a code that is no bill and a file that is
// no picture reach the invalid-file screen. Before that, the action tiles, the to-do rows and the
// screen for a contract without the QR wizard on their gallery page, in light and dark.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { HANG_GUARD_MS, eventually, setAppearance, settled, shootDevice } from "../lib/page.mjs";

// The shared test bills, beside the main checkout or beside a worktree's folder.
const bills = [
  path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images"),
  path.resolve(import.meta.dirname, "../../../../shared/testdata/qrbill/images"),
].find((folder) => existsSync(folder));
const haveBills = bills !== undefined;
const haveQrencode = (() => {
  try {
    execFileSync("qrencode", ["--version"], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
})();

let hvk;
let chromium;
let page;
let folder;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const visible = (selector) => page.locator(`${selector} >> visible=true`);
const logText = (id) => visible(byTestId(id)).first().textContent();

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), "hvk-filescan-"));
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
  if (folder) rmSync(folder, { recursive: true, force: true });
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
  assert.deepEqual(pageErrors, []);
});

/** The demonstration session switch of the gallery page, set to `on`. */
async function demoSession(on) {
  const input = visible(byTestId("demo_session")).first();
  const isOn = () => input.isChecked();
  if ((await isOn()) !== on) await input.click();
  await eventually(isOn, on, "the demonstration session switch");
}

/**
 * The panel's text size set larger and back, each answered by the app with the log's new font
 * size: its answers to the taps before have shown by then. Taps sent together are answered in one
 * render, so a later tap would hide what an earlier one did.
 */
async function roundTrip() {
  const size = () => visible(byTestId("tiles_log")).first().evaluate((el) => getComputedStyle(el).fontSize);
  const [shown, chosen] = [await size(), await page.inputValue("#content-size")];
  await page.selectOption("#content-size", "accessibility3");
  await eventually(size, (s) => s !== shown, "the larger text size");
  await page.selectOption("#content-size", chosen);
  await eventually(size, shown, "the text size as before");
}

test("tiles of both looks share their row at one height, answer taps, and a disabled one is dimmed", async () => {
  const pair = visible(byTestId("tiles_pair")).first();
  const buttons = pair.locator("button");
  assert.equal(await buttons.count(), 2);
  const [filled, dashed] = [await buttons.nth(0).boundingBox(), await buttons.nth(1).boundingBox()];
  assert.ok(Math.abs(filled.height - dashed.height) < 1, "both tiles are one height");
  assert.ok(filled.height >= 86 + 16 - 1, `the tile is its height plus its padding (${filled.height})`);
  assert.ok(Math.abs(filled.width - dashed.width) < 2, "the pair shares the width");
  const outlined = await pair.evaluate((row) =>
    [...row.querySelectorAll("*")].some((e) => getComputedStyle(e).borderTopStyle === "dashed"));
  assert.ok(outlined, "the dashed tile is drawn as a dashed outline");
  await buttons.nth(1).click();
  await eventually(() => logText("tiles_log"), "Tapped: Add shortcut", "the dashed tile's action");

  const edge = visible(byTestId("tiles_edge")).first().locator("button");
  const [unlabelled, remote] = [await edge.nth(0).boundingBox(), await edge.nth(1).boundingBox()];
  assert.ok(Math.abs(unlabelled.height - remote.height) < 1, "an unlabelled tile is as tall as a labelled one");

  const disabledRow = visible(byTestId("tiles_disabled")).first();
  const long = disabledRow.locator("button").nth(0);
  const lines = await long.evaluate((b) => {
    const text = [...b.querySelectorAll("*")].find((e) => e.children.length === 0 && e.textContent.includes("Zahlung"));
    const style = getComputedStyle(text);
    return Math.round(text.getBoundingClientRect().height / parseFloat(style.lineHeight || "20"));
  });
  assert.ok(lines <= 2, `a long label is cut after two lines (${lines})`);
  const disabled = disabledRow.locator("button").nth(1);
  const opacity = await disabled.evaluate((b) => {
    let min = 1;
    for (let e = b; e; e = e.firstElementChild) min = Math.min(min, Number(getComputedStyle(e).opacity));
    return min;
  });
  assert.ok(Math.abs(opacity - 0.4) < 0.01, `the disabled tile is drawn at 0.4 (${opacity})`);
  const before_ = await logText("tiles_log");
  await disabled.click({ force: true });
  await roundTrip();
  assert.equal(await logText("tiles_log"), before_, "the disabled tile ran no action");

  await settled(page);
  await shootDevice(page, "filescan-tiles-light");
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, "filescan-tiles-dark");
  await setAppearance(page, "light");
});

test("to-do rows: a description only when given, a divider but after the last row, and a card cell", async () => {
  const rows = visible(byTestId("todo_rows")).first();
  await rows.scrollIntoViewIfNeeded();
  assert.equal(await rows.locator("button").count(), 2);
  const first = rows.locator("button").nth(0);
  assert.match(await first.textContent(), /Confirm your address.*We need your new address/s);
  const second = rows.locator("button").nth(1);
  assert.doesNotMatch(await second.textContent(), /We need/);
  // One element for assistive technologies, its texts read first (the icon and chevron say nothing).
  assert.match(await rows.ariaSnapshot(),
    /button "Confirm your address We need your new address since you moved\."[\s\S]*button "Read the new terms"/);
  const dividers = await rows.evaluate((r) => [...r.querySelectorAll(".divider, hr, [role=separator]")].length);
  assert.equal(dividers, 1, "only the first of the two rows has a divider");
  const cell = visible(byTestId("todo_cell")).first();
  const radius = await cell.evaluate((c) =>
    Math.max(...[c, ...c.querySelectorAll("*")].map((e) => parseFloat(getComputedStyle(e).borderTopLeftRadius) || 0)));
  assert.ok(radius >= 11, `the card cell is rounded (${radius})`);
  await settled(page);
  await shootDevice(page, "filescan-todo-light");
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, "filescan-todo-dark");
  await setAppearance(page, "light");
});

test("without the QR wizard: the dashboard button logged out, the two payment tiles logged in", async () => {
  const screen = () => visible(byTestId("qr_wizard_not_available")).first();
  await demoSession(false);
  await screen().scrollIntoViewIfNeeded();
  await eventually(async () => (await screen().textContent()).includes("Dashboard") || (await screen().locator("button").count()) === 1,
    true, "the dashboard button alone");
  assert.equal(await screen().locator("button").count(), 1);
  await settled(page);
  await shootDevice(page, "filescan-not-available-logged-out-light");
  await demoSession(true);
  await eventually(() => screen().locator("button").count(), 2, "the two tiles when logged in");
  await screen().scrollIntoViewIfNeeded();
  await settled(page);
  await shootDevice(page, "filescan-not-available-logged-in-light");
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, "filescan-not-available-logged-in-dark");
  await setAppearance(page, "light");
});

test("a to-do row opens its route full screen and runs its action", async () => {
  const row = visible(byTestId("todo_rows")).first().locator("button").first();
  await row.scrollIntoViewIfNeeded();
  const taps = Number(/\d+/.exec(await logText("todo_log"))[0]);
  await row.click();
  await visible(byTestId("gallery_push_target")).first().waitFor();
  await settled(page);
  await shootDevice(page, "filescan-todo-opened-light");
  // The route may cover the log: it is read where it stands, shown or not.
  const log = page.locator(byTestId("todo_log")).first();
  await eventually(() => log.textContent(), `To-do taps: ${taps + 1}`, "the row's action ran once");
});

let opened = 0;
/** Opens a copy of `file` (a name of its own) with the app through the device panel; resolves with
 *  the text of the screen it led to and the time from the file chooser to that screen. */
async function openWithTheApp(file, expectedId, shot) {
  const name = `${++opened}-${path.basename(file)}`;
  const copy = path.join(folder, name);
  copyFileSync(file, copy);
  // The earlier files' scanner screens are marked: this file's is the one without the mark (its
  // title, the file's name, gives way to the invalid-file screen's own, so it cannot tell).
  await page.evaluate(() => {
    for (const node of document.querySelectorAll('#display [data-testid="file_scanner_view"]')) node.dataset.earlier = "1";
  });
  const started = performance.now();
  await page.setInputFiles("#open-file", copy);
  const scanner = page.locator('[data-testid="file_scanner_view"]:not([data-earlier])');
  const wizard = page.locator("#display .presentation").filter({ has: scanner }).last();
  await wizard.locator(scanner).first().waitFor({ state: "attached" });
  const shown = performance.now() - started;
  const target = wizard.locator(`[data-testid="${expectedId}"] >> visible=true`).first();
  await target.waitFor({ timeout: HANG_GUARD_MS });
  const elapsed = performance.now() - started;
  assert.equal(await page.locator("#open-error").textContent(), "", "the panel handed the file over");
  if (shot) {
    await settled(page);
    await shootDevice(page, shot);
  }
  return { elapsed, scan: elapsed - shown, text: await target.textContent() };
}

test("a PDF bill and a picture bill opened with the app reach the payment entry with the bill", { skip: !haveBills }, async () => {
  // The demonstration session switched on above stays on: the contract needs it.
  const pdf = await openWithTheApp(path.join(bills, "full.pdf"), "payment_wizard", "filescan-pdf-bill-light");
  assert.match(pdf.text, /CH33 ?8914 ?4927 ?9774 ?7318 ?2/);
  assert.match(pdf.text, /CHF|EUR/);
  const picture = await openWithTheApp(path.join(bills, "full.png"), "payment_wizard", "filescan-picture-bill-light");
  assert.match(picture.text, /CH33 ?8914 ?4927 ?9774 ?7318 ?2/);
  // One PDF page from the file chooser to the payment entry, a few times over.
  const runs = [pdf];
  for (let i = 0; i < 4; ++i) runs.push(await openWithTheApp(path.join(bills, "full.pdf"), "payment_wizard"));
  const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[2].toFixed(0);
  const range = (key) => `${Math.min(...runs.map((r) => r[key])).toFixed(0)}-${Math.max(...runs.map((r) => r[key])).toFixed(0)}`;
  console.log(`one-page PDF bill (5 runs), file chooser to payment entry: median ${median("elapsed")} ms ` +
    `(${range("elapsed")}); of it, scanner screen to payment entry: median ${median("scan")} ms (${range("scan")}); ` +
    `picture bill: ${picture.elapsed.toFixed(0)} ms, of it ${picture.scan.toFixed(0)} ms from the scanner screen`);
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, "filescan-pdf-bill-dark");
  await setAppearance(page, "light");
});

test("files without a bill reach the invalid-file screen", async () => {
  const damaged = path.join(folder, "damaged.pdf");
  writeFileSync(damaged, "%PDF-1.7\n1 0 obj << /Type /Catalog >>\nthis is not a PDF body");
  const times = { "damaged PDF": (await openWithTheApp(damaged, "invalid_file_view", "filescan-damaged-pdf-light")).elapsed };

  const notAPicture = path.join(folder, "not-a-picture.png");
  writeFileSync(notAPicture, "these bytes are text, not a PNG picture");
  times["text named .png"] = (await openWithTheApp(notAPicture, "invalid_file_view")).elapsed;

  if (haveBills) {
    times["PDF without a bill"] = (await openWithTheApp(path.join(bills, "none.pdf"), "invalid_file_view")).elapsed;
    times["picture without a bill"] = (await openWithTheApp(path.join(bills, "none.png"), "invalid_file_view")).elapsed;
  }
  console.log("to the invalid-file screen: " + Object.entries(times).map(([k, v]) => `${k} ${v.toFixed(0)} ms`).join(", "));
});

test("a picture of a QR code that is no bill reaches the invalid-file screen", { skip: !haveQrencode }, async () => {
  const code = path.join(folder, "web-address.png");
  execFileSync("qrencode", ["-s", "8", "-m", "4", "-o", code, "https://www.example.ch/no-bill"]);
  await openWithTheApp(code, "invalid_file_view", "filescan-non-bill-qr-light");
  await setAppearance(page, "dark");
  await settled(page);
  await shootDevice(page, "filescan-non-bill-qr-dark");
  await setAppearance(page, "light");
});
