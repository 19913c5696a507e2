// The money side walked as a new customer in German-speaking Switzerland would (German texts,
// region CH, dark, the largest text size), in Chromium against the offline demo: the login, a
// domestic payment with amounts typed and pasted as people write them and Cancel asking first, a
// QR bill opened from a file whose recipient opens with the creditor's address and reference, the
// planned payments with a total per currency and the payment just sent, a standing order set up
// and reopened as saved, and a card's own number and its block and unblock. Every step is shot
// in dark at the largest text size as money-walk-de-<step>.png.
import assert from "node:assert/strict";
import { copyFileSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, backToRoot, byTestId, eventually, openTab, setAppearance, settled, shootDevice, tapBack, textSizeShown, visible, untilVisible } from "../lib/page.mjs";
import { appText, biometricPrompt, startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

// The shared test bills, beside the main checkout or beside a worktree's folder.
const bills = [
  path.resolve(import.meta.dirname, "../../../shared/testdata/qrbill/images"),
  path.resolve(import.meta.dirname, "../../../../shared/testdata/qrbill/images"),
].find((folder) => existsSync(folder));
const haveBills = bills !== undefined;

let demo;
let page;
let folder;

const de = (key) => appText(key, "de");
const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const text = async (id) => plainText(await el(id).textContent());
// The text of an element that may be gone, read in one step ("" then): a count and a read apart
// would wait for an element that went between them.
const textIfShown = async (id) => plainText((await visible(page, byTestId(id)).allTextContents()).at(-1) ?? "");
const wizard = () => el("payment_wizard");
const amountField = () => wizard().locator('[data-testid="payment_wizard_amount"] input').first();
const apostrophe = "\u2019";

/** The device in dark at the largest text size, shot once what it shows has settled. */
async function shoot(step) {
  await settled(page);
  await shootDevice(page, `money-walk-de-${step}`);
}

async function emptyField(field) {
  await field.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await eventually(() => field.inputValue(), "", "the field is empty");
}

async function paste(value) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), value);
  await page.keyboard.press("Control+V");
}

/** A new payment to an earlier recipient: search, its row, its form, "use". */
async function openThroughRecipient(account) {
  await shortcutTile(page, de("payment_module_new_payment")).click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: account }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => text("payment_wizard_debit_row"), (t) => t.includes("Haushalt"), "the default debit account", 10000);
}

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), "hvk-money-walk-"));
  demo = await startLoggedInDemo(["--language", "de", "--region", "CH"], {}, { pasteCodes: true });
  page = demo.page;
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await setAppearance(page, "dark");
  await untilVisible(page, byTestId("home_screen"), "the element home_screen");
  await textSizeShown(page, "accessibility5", visible(page, `${byTestId("home_greeting")} .text`).first());
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: de("offline_demo_mode") }).last().waitFor({ timeout: HANG_GUARD_MS });
  await shoot("home");
});

after(async () => {
  await demo?.end();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

test("the German login, its codes pasted with blanks, reaches the home screen with its German shortcuts", async () => {
  const strip = await text("shortcuts_strip");
  assert.match(strip, new RegExp(de("payment_module_new_payment")));
  assert.match(strip, new RegExp(de("payment_module_account_transfer")));
});

test("a domestic payment reads amounts as Swiss people type and paste them, or keeps a text that is none as typed", async () => {
  await openThroughRecipient("CH9300762011623852957");
  const field = amountField();
  const cases = [
    // typed or pasted, how, shown once left
    ["1,5", "type", "1.50"],
    ["1'234.50", "type", `1${apostrophe}234.50`],
    ["12a3", "type", "12a3"],
    ["CHF 1,234.50", "paste", `1${apostrophe}234.50`],
    [" 42", "paste", "42.00"],
    ["abc", "paste", "abc"],
  ];
  for (const [input, how, shown] of cases) {
    await emptyField(field);
    if (how === "type") await field.pressSequentially(input, { delay: 20 });
    else await paste(input);
    await page.keyboard.press("Tab");
    await eventually(() => field.inputValue(), shown, `${how} ${JSON.stringify(input)}: the field once left`);
  }
  await emptyField(field);
  await typeInto(page, field, "89.95", "89.95");
  await page.keyboard.press("Tab");
  await shoot("domestic-wizard");

  await el("payment_wizard_execution_date").click();
  const date = page.locator('#display input[type="date"]').last();
  // The day the app's clock reads: hvk runs in this process's time zone, which need not be Zurich's
  // (between 23:00 and midnight UTC, Zurich is a day ahead).
  const today = new Intl.DateTimeFormat("sv-SE").format(new Date());
  await eventually(() => date.inputValue(), (v) => v >= today, "the proposed date is not in the past", 10000);
  const min = await date.getAttribute("min");
  assert.ok(min && min.slice(0, 10) >= today, `no earlier day can be chosen (min ${min})`);
  await shoot("domestic-date");
  await page.keyboard.press("Escape");

  await el("payment_wizard_cancel").click();
  const dialog = () => visible(page, "#display .alert-layer").last();
  await eventually(async () => plainText(await dialog().textContent()), (t) => t.includes(de("payment_wizard_discard_dialog_title")),
    "Cancel asks in German before the amount goes", 10000);
  await shoot("domestic-discard");
  await dialog().locator("button").filter({ hasText: de("payment_wizard_discard_dialog_confirm_button") }).last().click();
  await eventually(() => count("payment_wizard"), 0, "the wizard closed", 10000);
  await settled(page);
});

test("a domestic payment is sent and the success screen writes its amount in Swiss format", async () => {
  await openThroughRecipient("CH9300762011623852957");
  const field = amountField();
  await typeInto(page, field, "1'234.5", "1'234.5");
  await page.keyboard.press("Tab");
  await eventually(() => field.inputValue(), `1${apostrophe}234.50`, "the amount once left");
  await eventually(() => takesTaps(el("payment_wizard_submit")), true, "the payment can be sent", 10000);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await shoot("domestic-summary");
  assert.match(await text("payment_summary_amount"), new RegExp(`CHF.1${apostrophe}234\\.50`));
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the summary closed", 10000);
  await settled(page);
});

test("the planned payments add up per currency, name states in German and hold the payment just sent", async () => {
  await page.fill("#open-url", "//payments/pending");
  await page.click("#open-url-send");
  await untilVisible(page, byTestId("pending_payments"), "the element pending_payments");
  await eventually(() => text("single_payments_list"), (t) => t.includes("Immobilien Seeblick AG"), "the pending payments", 10000);
  const shown = await text("single_payments_list");
  await shoot("pending");
  // The demo's planned payments start on the device's day at the earliest (shipped from 18 December 2026).
  const firstMonth = new Date(Math.max(Date.now(), Date.UTC(2026, 11, 18)))
    .toLocaleString("de-CH", { month: "long", year: "numeric", timeZone: "UTC" });
  assert.match(shown, new RegExp(firstMonth, "i"));
  assert.match(shown, /EUR ?480\.00/);
  assert.match(shown, new RegExp(`CHF ?1${apostrophe}234\\.50`), "the payment just sent is listed");
  assert.doesNotMatch(shown, /READY_FOR_EXECUTION|SIGNATURE_MISSING|ACTIVE\b/);
  assert.match(shown, /Bereit zur Ausführung/, "the state's name in German");
  assert.doesNotMatch(shown, /Ready for execution/, "no English state");
  await page.locator("#display").getByRole("button", { name: de("generic_cancel"), exact: true }).locator("visible=true").last().click();
  await eventually(() => count("pending_payments"), 0, "the list closed", 10000);
  await settled(page);
});

test("a QR bill opened from a file fills the wizard, whose recipient shows the creditor's address and reference", { skip: !haveBills }, async () => {
  const copy = path.join(folder, "rechnung.pdf");
  copyFileSync(path.join(bills, "full.pdf"), copy);
  await page.setInputFiles("#open-file", copy);
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  const row = el("payment_wizard_recipient_row");
  await eventually(async () => plainText(await row.textContent()), (t) => /Test Recipient AG/.test(t), "the bill's recipient", 15000);
  // The bill is in EUR: the indicative amount in CHF is the bill's amount at the rate shown.
  await eventually(() => amountField().inputValue(), `1${apostrophe}337.42`, "the bill's amount");
  await eventually(async () => plainText(await wizard().textContent()), (t) => new RegExp(`Ca\\. ?CHF ?1${apostrophe}258\\.78`).test(t),
    "the bill's amount converted at the demo's rate 0.9412", 10000);
  await shoot("bill-wizard");
  await row.click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  const input = (id) => el(id).locator("input, textarea").first();
  await shoot("bill-recipient");
  assert.equal(await input("recipient_name_field").inputValue(), "Test Recipient AG");
  assert.equal(await input("recipient_reference_field").inputValue(), "RF54 1234", "the bill's reference");
  assert.equal(await input("recipient_street_field").inputValue(), "Teststreet");
  assert.equal(await input("recipient_zip_field").inputValue(), "9000");
  assert.equal(await input("recipient_city_field").inputValue(), "Zürich");
  assert.match(plainText(await el("recipient_country_row").textContent()), /Schweiz/, "the country in German");
  assert.doesNotMatch(plainText(await el("recipient_form").textContent()), /Creditor Reference/, "no English label");
  await tapBack(page);
  await cancelWizard(page, true);
  await settled(page);
});

test("the Visa Gold shows its own number and stays itself when blocked and unblocked", async () => {
  const masked = "4761 **** **** 0098";
  await backToRoot(page);
  await openTab(page, de("generic_cards"));
  await untilVisible(page, byTestId("cards_list_active"), "the element cards_list_active");
  await shoot("cards");
  await visible(page, "#display").getByText(masked, { exact: true }).first().click({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("card_details_screen"), "the element card_details_screen");
  await eventually(() => el("card_details_holder").count(), 1, "the card's key data", 15000);
  await shoot("card-details");
  await el("card_details_card_number_row").click();
  const prompt = biometricPrompt(page);
  await Promise.race([prompt.waitFor({ timeout: HANG_GUARD_MS }), el("card_info_screen").waitFor({ timeout: HANG_GUARD_MS })]);
  if (await prompt.count()) await prompt.locator("button").first().click();
  await untilVisible(page, byTestId("card_info_screen"), "the element card_info_screen");
  await eventually(() => el("card_info_number").textContent(), "4761 0806 4150 0098", "the Visa Gold's own number", 15000);
  await shoot("card-number");
  await tapBack(page);
  await settled(page);
});

test("blocking the Visa Gold keeps its screen the Visa Gold and lists it blocked until unblocked", async () => {
  const masked = "4761 **** **** 0098";
  const title = () => visible(page, "#display .navigation-title:not([data-hvk-closing] *)").last().textContent();
  assert.match(await title(), /Visa Gold/);
  await el("card_action_block").click();
  await untilVisible(page, byTestId("card_blocking_action_button"), "the element card_blocking_action_button");
  await shoot("card-block");
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_details_action_banner"), "the element card_details_action_banner");
  await eventually(() => count("card_blocking_action_button"), 0, "the blocking screen closed", 15000);
  await eventually(title, (t) => /Visa Gold/.test(t ?? ""), "still the Visa Gold", 10000);
  assert.equal(await el("card_details_number").textContent(), masked, "still its number");
  await shoot("card-blocked");
  await backToRoot(page);
  await eventually(() => textIfShown("cards_list_blocked"),
    (t) => t.includes(masked), "the list shows the Visa Gold blocked", 15000);
  await shoot("cards-blocked");
  await visible(page, "#display").getByText(masked, { exact: true }).first().click({ timeout: HANG_GUARD_MS });
  await el("card_action_unblock").click({ timeout: HANG_GUARD_MS });
  await el("card_blocking_action_button").click();
  await untilVisible(page, byTestId("card_action_block"), "the element card_action_block");
  await eventually(() => count("card_blocking_action_button"), 0, "the unblocking screen closed", 15000);
  await eventually(title, (t) => /Visa Gold/.test(t ?? ""), "still the Visa Gold", 10000);
  await backToRoot(page);
  await eventually(() => textIfShown("cards_list_blocked"),
    (t) => !t.includes(masked), "the Visa Gold no longer blocked", 15000);
});

test("a standing order is set up and reopens as it was saved, its next executions on working days", async () => {
  await openTab(page, de("generic_home"));
  await backToRoot(page);
  await shortcutTile(page, de("payment_module_account_transfer")).click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await eventually(() => text("payment_wizard_debit_row"), (t) => t.includes("Haushalt"), "the default debit account", 10000);
  await el("payment_wizard_credit_row").click();
  const picker = el("payment_wizard_credit_picker");
  await picker.waitFor({ timeout: HANG_GUARD_MS });
  await picker.locator(".list-row", { hasText: "CH9708352000100471002" }).locator("button").first().click();
  await tapBack(page);
  await typeInto(page, amountField(), "300", "300");
  await page.keyboard.press("Tab");
  await el("payment_wizard_execution_kind").getByText(de("payment_wizard_standing_order")).click();
  await untilVisible(page, byTestId("standing_order_repetition"), "the element standing_order_repetition");
  await eventually(() => count("standing_order_future_executions"), 1, "the next executions", 10000);
  const dates = await text("standing_order_future_executions");
  await shoot("standing-order-new");
  const months = ["Jan", "Feb", "März", "Apr", "Mai", "Juni", "Juli", "Aug", "Sept", "Okt", "Nov", "Dez"];
  // de-CH writes "04. Jan. 2027", "04. März 2027".
  const days = [...dates.matchAll(/(\d{2})\. ?([A-Za-zä]+)\.? (\d{4})/g)]
    .map(([, d, m, y]) => new Date(Date.UTC(+y, months.indexOf(m), +d)));
  assert.ok(days.every((day) => !Number.isNaN(day.getTime())), `every date in German: ${dates}`);
  assert.ok(days.length >= 5, `next executions as de-CH dates: ${dates}`);
  for (const day of days) assert.ok(day.getUTCDay() !== 0 && day.getUTCDay() !== 6, `${day.toISOString()} is a working day`);
  const chosen = Number((await text("standing_order_day_of_month")).match(/(\d+)\.?\s*$/)?.[1]);
  assert.ok(days.filter((d) => d.getUTCDate() === chosen).length >= days.length / 2, `they fall on day ${chosen}: ${dates}`);
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await shoot("standing-order-success");
  // The first execution is named as such, in de-CH's way of writing the day.
  const first = days[0];
  const firstText = `${String(first.getUTCDate()).padStart(2, "0")}. ${months[first.getUTCMonth()]}${["März", "Mai", "Juni", "Juli"].includes(months[first.getUTCMonth()]) ? "" : "."} ${first.getUTCFullYear()}`;
  assert.match(plainText(await el("payment_summary").textContent()), new RegExp(`Nächste Ausführung ${firstText.replace(/\./g, "\\.")}`),
    "the success screen names the next execution");
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);

  await openTab(page, de("generic_payment"));
  await backToRoot(page);
  // The hub's entries move while it loads: a tap before it has settled can land on another.
  await untilVisible(page, byTestId("payments_overview"), "the element payments_overview");
  await settled(page);
  await el("payments_entry_standing_orders").click();
  await untilVisible(page, byTestId("standing_orders_payments"), "the element standing_orders_payments");
  const row = "payment_row_10:PAY-900001/ORG-900001";
  await el(row).waitFor({ timeout: HANG_GUARD_MS });
  await shoot("standing-orders");
  await el(row).click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  await untilVisible(page, byTestId("standing_order_repetition"), "the element standing_order_repetition");
  await eventually(() => amountField().inputValue(), (v) => /^300(\.00)?$/.test(v), "its amount", 10000);
  assert.ok(!plainText(await wizard().textContent()).includes("Immobilien Seeblick AG"), "not another order's recipient");
  await eventually(() => text("standing_order_future_executions"), dates, "the same next executions", 10000);
  await shoot("standing-order-reopened");
});
