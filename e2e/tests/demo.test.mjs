// The demonstration screens driven in Chromium, against the real hvk program.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchChromium, startHvk, GALLERY, PRESENTATIONS, hvkBinary } from "../lib/hvk.mjs";
import { eventually } from "../lib/page.mjs";

const artifacts = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "artifacts");
const IBAN = "CH93 0076 2011 6238 5295 7";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `[data-testid="${id}"]`;
const text = (id) => page.locator(byTestId(id)).first().textContent();

/** Waits until `read()` gives `expected`; fails with the last value seen. */
/** Goes back until the home screen shows, one pushed screen at a time. */
async function goHome() {
  for (let depth = 0; depth < 5; depth++) {
    const back = await page.$("#display .navigation-back:not([data-hvk-closing] *)");
    if (!back) break;
    await back.click();
    await page.waitForFunction((el) => !el.isConnected, back);
  }
  await page.waitForSelector(byTestId("account-1"));
}

before(async () => {
  hvk = await startHvk(hvkBinary(), GALLERY);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 900 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("account-1"));
});

after(async () => {
  await chromium?.close();
  const ended = await hvk?.stop();
  assert.deepEqual(ended, { code: 0, signal: null }, "hvk did not end cleanly on SIGTERM");
});

test("a request without the token is refused, with it the page loads", async () => {
  const url = new URL(hvk.url);
  const without = await fetch(`${url.origin}/`);
  assert.equal(without.status, 403);
  const wrong = await fetch(`${url.origin}/?token=${"0".repeat(32)}`);
  assert.equal(wrong.status, 403);
  const right = await fetch(hvk.url);
  assert.equal(right.status, 200);
});

test("the list shows twelve accounts with their amounts; a row pushes its detail and back returns", async () => {
  assert.equal(await page.locator('[data-testid^="account-"]').count(), 12);
  assert.match(await text("account-1"), /Private account.*CHF 12'345\.60/);
  await page.click(byTestId("account-2"));
  await page.waitForSelector(byTestId("detail_name"));
  assert.equal(await text("detail_name"), "Savings account");
  assert.equal(await text("detail_balance"), "CHF 48'210.05");
  await page.click("#display .navigation-back");
  await page.waitForSelector(byTestId("detail_name"), { state: "detached" });
  assert.equal(await page.locator(byTestId("account-1")).isVisible(), true);
});

test("a sheet over a sheet closes one after the other with their dismiss effects", async () => {
  await goHome();
  await page.click(byTestId("show_sheet"));
  await page.click(byTestId("open_second_sheet"));
  await page.waitForSelector(byTestId("close_second_sheet"));
  assert.equal(await page.locator(PRESENTATIONS).count(), 2);
  await page.click(byTestId("close_second_sheet"));
  await eventually(() => text("sheet_log"), "First sheet closed 0 times, second sheet closed once.", "the sheet log");
  await page.waitForSelector(byTestId("close_second_sheet"), { state: "detached" });
  await page.click(byTestId("close_first_sheet"));
  await eventually(() => text("sheet_log"), "First sheet closed once, second sheet closed once.", "the sheet log");
  await eventually(() => page.locator(PRESENTATIONS).count(), 0, "open presentations");
});

test("an alert shows and its button closes it with its effect", async () => {
  await goHome();
  await page.click(byTestId("show_alert"));
  const alert = page.locator("#display [role=alertdialog]");
  await alert.waitFor();
  assert.match(await alert.textContent(), /Transfer sent.*CHF 120\.00 to Anna Muster\./);
  await alert.locator("button", { hasText: "OK" }).click();
  await eventually(() => text("alert_log"), "Alert: confirmed", "the alert log");
  await eventually(() => page.locator("#display [role=alertdialog]").count(), 0, "open alerts");
});

test("an IBAN typed fast is grouped in fours with no key lost and the caret kept after the typing", async () => {
  await goHome();
  await page.click(byTestId("open_form"));
  const field = page.locator(`input${byTestId("iban_field")}, ${byTestId("iban_field")} input`).first();
  await field.click();
  await page.keyboard.type("ch9300762011623852957"); // no delay between keys
  await eventually(() => field.inputValue(), IBAN, "the IBAN field");
  assert.equal(await field.evaluate((el) => el.selectionStart), IBAN.length);
  await eventually(() => text("iban_length"), "21 of at most 34 characters", "the length caption");

  // Refused keys change nothing; a key typed inside regroups and the caret stays after it.
  await page.keyboard.type("-?");
  await field.evaluate((el) => el.setSelectionRange(2, 2));
  await page.keyboard.type("x");
  await eventually(() => field.inputValue(), "CHX9 3007 6201 1623 8529 57", "the IBAN field");
  assert.equal(await field.evaluate((el) => el.selectionStart), 3);
  await page.keyboard.press("Backspace");
  await eventually(() => field.inputValue(), IBAN, "the IBAN field");
  assert.equal(await field.evaluate((el) => el.selectionStart), 2);
});

test("a toggle changes the app's state and shows it", async () => {
  const toggle = page.locator(`input${byTestId("notify_toggle")}, ${byTestId("notify_toggle")} input`).first();
  assert.equal(await text("notify_state"), "No notification.");
  await toggle.click();
  await eventually(() => text("notify_state"), "You will be notified.", "the toggle's caption");
  assert.equal(await toggle.isChecked(), true);
  mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: path.join(artifacts, "transfer-form.png") });
  await toggle.click();
  await eventually(() => text("notify_state"), "No notification.", "the toggle's caption");
  assert.equal(await toggle.isChecked(), false);
});

test("the home screen, for the record; no script error on the page", async () => {
  await goHome();
  mkdirSync(artifacts, { recursive: true });
  await page.screenshot({ path: path.join(artifacts, "home.png") });
  assert.deepEqual(pageErrors, []);
});
