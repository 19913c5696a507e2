// The account sub-screens in Chromium on the gallery page "//gallery/account-subscreens": the
// scheduled bookings by month, empty and failed; the additional details of a payment account
// with its conditions and the category picker (an accepted and a refused choice); the custody
// account whose conditions fail; the two time deposits.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { eventually, setAppearance, settled, shootDevice, tapBack } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const shownText = (text) => page.locator(`#display .text:has-text("${text}") >> visible=true`).first();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function open(id) {
  await page.locator(byTestId(id)).first().click();
}

const goBack = () => tapBack(page);

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/account-subscreens"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("account_subscreens_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("scheduled bookings come in month sections, undated ones in their own", async () => {
  await open("subscreens_scheduled");
  await shownText("Health insurance").waitFor();
  const list = page.locator(byTestId("scheduled_bookings_list")).last();
  const texts = await list.locator(".text").allTextContents();
  const january = texts.indexOf("January 2026");
  const february = texts.indexOf("February 2026");
  assert.ok(january >= 0 && february > january, `months in order: ${texts.join(" | ")}`);
  assert.ok(texts.indexOf("Standing order to savings, second half of the month") < february,
    "the January booking listed after February's stays in January");
  await setAppearance(page, "light");
  await screenshot("account-subscreens-scheduled-light");
  await setAppearance(page, "dark");
  await screenshot("account-subscreens-scheduled-dark");
  await setAppearance(page, "light");
  await goBack();

  await open("subscreens_scheduled_empty");
  await shownText("No scheduled amounts").waitFor();
  await screenshot("account-subscreens-scheduled-empty-light");
  await goBack();

  await open("subscreens_scheduled_failed");
  await shownText("Scheduled bookings are not available now.").waitFor();
  await screenshot("account-subscreens-scheduled-failed-light");
  await goBack();
});

test("the additional details list the account, its rates and its limit; the picker writes back", async () => {
  await open("subscreens_details_payment");
  // As the account answer delivers it.
  await shownText("CH9300762011623852957").waitFor();
  await shownText("Withdrawal limit").waitFor();
  await screenshot("account-subscreens-details-light");

  await page.locator(byTestId("additional_details_category_row")).last().click();
  await shownText("Reset category").waitFor();
  await screenshot("account-subscreens-picker-light");

  await page.locator("#display .button", { hasText: "Holidays" }).last().click();
  await eventually(
    () => page.locator(byTestId("account_category_checkmark")).count(), 1, "one check mark");
  await page.locator("#display .button", { hasText: "Pension (refused)" }).last().click();
  await shownText("This category cannot be chosen for this account.").waitFor();
  await screenshot("account-subscreens-picker-refused-light");
  // The refusal's answer puts the mark back: read it once the app has answered.
  await eventually(
    () => page.locator("#display .button", { hasText: "Holidays" }).last().locator('[data-testid="account_category_checkmark"]').count(),
    1, "the mark is back on the accepted category");

  await goBack();
  await eventually(
    () => page.locator(byTestId("additional_details_category_value")).last().textContent(), "Holidays",
    "the details show the accepted category");
  await goBack();
});

test("a custody account whose conditions fail shows the error row; the time deposits show their card", async () => {
  await open("subscreens_details_custody");
  await page.locator(byTestId("additional_details_conditions_error")).last().waitFor();
  await screenshot("account-subscreens-details-custody-failed-light");
  await goBack();

  await open("subscreens_deposit");
  await page.locator(byTestId("time_deposit_summary")).last().waitFor();
  await shownText("Fixed-term deposit 12 months").waitFor();
  await screenshot("account-subscreens-deposit-light");
  await setAppearance(page, "dark");
  await screenshot("account-subscreens-deposit-dark");
  await setAppearance(page, "light");
  await goBack();

  await open("subscreens_deposit_open");
  await shownText("(3 months)").waitFor();
  assert.equal(await page.locator(byTestId("time_deposit_term_progress")).count(), 0, "no bar without an end date");
  await screenshot("account-subscreens-deposit-open-light");
  await goBack();
  assert.deepEqual(pageErrors, []);
});
