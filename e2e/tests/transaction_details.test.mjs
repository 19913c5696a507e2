// The transaction details in Chromium on the gallery page "//gallery/transaction-details": a card
// payment, a debit payment whose payment the offline payments module answers (the demo orange
// payment slip), a debit payment without payment ids (its booking rows), a transfer, a
// stock-exchange booking without a trading module (its booking rows) and an instant payment
// whose information icon opens the instant-payment sheet.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchChromium, startHvk, hvkBinary } from "../lib/hvk.mjs";
import { setAppearance, settled, shootDevice, tapBack } from "../lib/page.mjs";

let hvk;
let chromium;
let page;
const pageErrors = [];

const byTestId = (id) => `#display [data-testid="${id}"]`;
const shownText = (text) => page.locator(`#display .text:text-is("${text}") >> visible=true`).first();

async function screenshot(name) {
  await settled(page);
  await shootDevice(page, name);
}

async function open(id) {
  await page.locator(byTestId(id)).first().click();
  await page.locator(`${byTestId("transaction_details_list")} >> visible=true`).last().waitFor();
}

async function goBack() {
  await tapBack(page);
}

/** The texts of the visible details list, in order. */
async function detailTexts() {
  const list = page.locator(`${byTestId("transaction_details_list")} >> visible=true`).last();
  return list.locator(".text").allTextContents();
}

/** Asserts that each label is followed at once by its value. */
function assertRows(texts, rows) {
  for (const [label, value] of rows) {
    const at = texts.indexOf(label);
    assert.ok(at >= 0, `the row "${label}" is shown: ${texts.join(" | ")}`);
    assert.equal(texts[at + 1], value, `the value of "${label}"`);
  }
}

before(async () => {
  hvk = await startHvk(hvkBinary(), ["--open", "//gallery/transaction-details"]);
  chromium = await launchChromium();
  page = await chromium.browser.newPage({ viewport: { width: 1100, height: 1000 } });
  page.on("pageerror", (error) => pageErrors.push(String(error)));
  await page.goto(hvk.url);
  await page.waitForSelector(byTestId("transaction_details_gallery"));
});

after(async () => {
  await chromium?.close();
  await hvk?.stop();
});

test("a card payment shows its description, debtor and message", async () => {
  await open("transaction_details_card");
  await shownText("Debitkarte Einkauf Dorfladen Hilterfingen").waitFor();
  const texts = await detailTexts();
  assertRows(texts, [
    ["Type", "DEBIT"],
    ["Description", "Debitkarte Einkauf Dorfladen Hilterfingen"],
    ["Debtor", "Dorfladen Hilterfingen\nStaatsstrasse 20\n3652 Hilterfingen"],
    ["Message", "Karte 5413 **** **** 4021\n16.12.2026 17:42"],
  ]);
  assert.ok(texts.includes("Booking date") && texts.includes("Value date"), texts.join(" | "));
  assert.ok(!texts.includes("Ultimate debtor"), "a row without value is left out");
  await setAppearance(page, "light");
  await screenshot("transaction-details-card-light");
  await setAppearance(page, "dark");
  await screenshot("transaction-details-card-dark");
  await setAppearance(page, "light");
  await goBack();
});

test("a debit payment shows the payment that the payments module answers", async () => {
  await open("transaction_details_payment");
  await shownText("Strom Oktober bis November 2026").waitFor();
  const texts = await detailTexts();
  assertRows(texts, [
    ["Type", "DEBIT"],
    ["Reference", "Strom Oktober bis November 2026"],
    ["Beneficiary account", "01-17900-6"],
    ["Debit account holder", "Regula Brunner-Zwahlen"],
    ["Debit account description", "Private account"],
    ["Debit account", "100.471.001"],
  ]);
  assert.ok(texts.includes("Execution date"), texts.join(" | "));
  assert.ok(!texts.includes("Description") && !texts.includes("Instant payment"), texts.join(" | "));
  await screenshot("transaction-details-payment-light");
  await setAppearance(page, "dark");
  await screenshot("transaction-details-payment-dark");
  await setAppearance(page, "light");
  await goBack();
});

test("a debit payment without payment ids shows its booking rows", async () => {
  await open("transaction_details_payment_without_ids");
  await shownText("Beat Brunner").waitFor();
  const texts = await detailTexts();
  assertRows(texts, [
    ["Type", "DEBIT"],
    ["Sender address", "Regula Brunner-Zwahlen\nSeestrasse 118\n3652 Hilterfingen"],
    ["Ultimate debtor", "Beat Brunner"],
    ["Message", "Für Mia, vom Samichlaus"],
  ]);
  assert.ok(!texts.includes("Execution date"), "no payment was loaded");
  await screenshot("transaction-details-payment-without-ids-light");
  await goBack();
});

test("a transfer and a stock-exchange booking show their booking rows", async () => {
  await open("transaction_details_transfer");
  await shownText("Dauerauftrag Sparen").waitFor();
  assertRows(await detailTexts(), [
    ["Type", "DEBIT"],
    ["Sender address", "Regula Brunner-Zwahlen\nSeestrasse 118\n3652 Hilterfingen"],
  ]);
  await screenshot("transaction-details-transfer-light");
  await goBack();

  await open("transaction_details_stock_exchange");
  await page.locator("#display .text >> visible=true", { hasText: "Courtage und Abgaben inbegriffen" }).first().waitFor();
  const texts = await detailTexts();
  assertRows(texts, [["Sender address", "Vestrel Bank AG\nWertschriften\n3600 Thun"]]);
  assert.ok(!texts.includes("Description"), "a stock-exchange booking has no description row");
  await screenshot("transaction-details-stock-exchange-light");
  await goBack();
});

test("an instant payment shows its switch, and the icon opens the information", async () => {
  await open("transaction_details_instant");
  await shownText("Instant payment").waitFor();
  const toggle = page.locator(`${byTestId("transaction_details_instant_payment_toggle")} >> visible=true`).last();
  await toggle.waitFor();
  await screenshot("transaction-details-instant-light");
  await setAppearance(page, "dark");
  await screenshot("transaction-details-instant-dark");
  await setAppearance(page, "light");

  const before = await toggle.innerHTML();
  await toggle.click({ force: true });

  // The app answers in order: once the icon's sheet shows, the tap on the switch had its answer.
  await page.locator(`${byTestId("transaction_details_instant_payment_info")} >> visible=true`).last().click();
  const sheet = page.locator("#display .presentation.sheet");
  await sheet.waitFor();
  await sheet.locator(`.text:text-is("The amount is credited to the recipient within seconds.")`).waitFor();
  assert.equal(await toggle.innerHTML(), before, "the switch does not change");
  assert.equal(await sheet.count(), 1, "tapping the switch opens nothing");
  await screenshot("transaction-details-instant-information-light");
  await sheet.locator(".button", { hasText: /Close|Cancel/ }).first().click();
  await page.waitForSelector("#display .presentation.sheet", { state: "detached" });
  await goBack();
  assert.deepEqual(pageErrors, []);
});
