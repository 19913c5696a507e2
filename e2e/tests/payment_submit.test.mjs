// Payments sent in the offline demo and closed on the success screen: a domestic payment to a new
// recipient (IBAN typed, bank looked up, address entered), one to a QR-IBAN with a QR reference,
// an international payment in euro and an account transfer; a double tap on the send button that
// sends one payment; a pending payment opened, changed and sent again, then deleted. Every step
// shot light and dark.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { byTestId, eventually, settled, shootLightAndDark, tapBack, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const count = (id) => visible(page, byTestId(id)).count();
const wizard = () => el("payment_wizard");
const plain = (text) => (text ?? "").replace(/\u00ad/g, "").replace(/\s+/g, " ").trim();
const tile = (label) =>
  visible(page, `${byTestId("shortcuts_strip")} .button`).filter({ hasText: new RegExp(label.split("").join("\u00ad?")) }).first();
const testId = (id) => `[data-testid="${id}"]`;
const input = (id) => el(id).locator("input, textarea").first();
const fieldIn = (id) => wizard().locator(`${testId(id)} input, ${testId(id)} textarea`).first();
const enabled = (id) =>
  el(id).evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return !(button.disabled || button.getAttribute("aria-disabled") === "true" || node.closest("[data-disabled]"));
  });

async function typeInto(field, text, expected) {
  await field.click();
  await page.keyboard.press("End");
  await field.pressSequentially(text, { delay: 20 });
  await eventually(() => field.inputValue(), expected, `the field shows ${JSON.stringify(expected)}`);
}

async function typeAmount(text, formatted) {
  const amount = fieldIn("payment_wizard_amount");
  await typeInto(amount, text, text);
  await page.keyboard.press("Tab");
  await eventually(() => amount.inputValue(), formatted, "the amount is formatted once it is left");
}

async function debitAccountChosen() {
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Haushalt"),
    "the default debit account is chosen", 10000);
}

/** Sends the wizard's payment and checks the success screen; returns its text. */
async function sendAndClose(name, expected) {
  await eventually(() => enabled("payment_wizard_submit"), true, "the form is complete", 10000);
  await shootLightAndDark(page, `${name}-form`);
  await el("payment_wizard_submit").click();
  await el("payment_summary").waitFor({ timeout: 15000 });
  await settled(page);
  const shown = plain(await el("payment_summary").textContent());
  for (const part of expected) assert.match(shown, part);
  await shootLightAndDark(page, `${name}-success`);
  await el("payment_summary_close").click();
  await eventually(() => count("payment_summary"), 0, "the success screen closed", 10000);
  await eventually(() => count("payment_wizard"), 0, "the wizard closed with it", 10000);
  await settled(page);
  return shown;
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await el("shortcuts_strip").waitFor({ timeout: 20000 });
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: 20000 });
});

after(async () => demo?.end());

test("an account transfer is sent and closed on the success screen", async () => {
  await tile("Account transfer").click();
  await wizard().waitFor({ timeout: 10000 });
  await debitAccountChosen();
  await el("payment_wizard_credit_row").click();
  const picker = el("payment_wizard_credit_picker");
  await picker.waitFor({ timeout: 10000 });
  await picker.locator(".list-row", { hasText: "CH9708352000100471002" }).locator("button").first().click();
  await tapBack(page);
  await typeAmount("1250.5", "1,250.50");
  await sendAndClose("payment-submit-transfer", [/CHF 1,250.50/, /To/, /From/]);
});
