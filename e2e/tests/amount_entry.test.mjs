// Amounts typed and pasted into the payment wizard's amount field the way people in Switzerland
// write them (English texts, region CH), in Chromium against the offline demo: a refused key is
// not taken and the keys after it land on the app's text, a comma or keyboard apostrophe reads as
// the region's separators (a comma that groups thousands the English way too), a grouping
// separator out of place commits nothing, a pasted currency
// code and blanks go, and the amount sent is the one the field shows.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, openAccountTransfer, plainText, takesTaps } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const wizard = () => el("payment_wizard");
const amountField = () => wizard().locator('[data-testid="payment_wizard_amount"] input').first();
const submitTakesTaps = () => takesTaps(el("payment_wizard_submit"));

before(async () => {
  demo = await startLoggedInDemo(["--language", "en", "--region", "CH"]);
  page = demo.page;
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  await openAccountTransfer(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
});

after(async () => demo?.end());

/** Empties the amount field the way a user does: select all, delete. */
async function emptyField(field) {
  await field.click();
  // As a user sees it: the caret in the field, then its whole text marked. A key pressed before
  // the tap's focus has arrived goes to the page instead, and the field keeps its text.
  const focused = () => field.evaluate((input) => input === document.activeElement);
  await eventually(focused, true, "the field has the focus");
  await page.keyboard.press("Control+A");
  await eventually(() => field.evaluate((input) => input === document.activeElement
    && input.selectionStart === 0 && input.selectionEnd === input.value.length), true, "the field's text is all marked");
  await page.keyboard.press("Backspace");
  await eventually(() => field.inputValue(), "", "the field is empty");
}

/** Leaves the field and waits for the text it shows then. */
async function leave(field, shown, what) {
  await page.keyboard.press("Tab");
  await eventually(() => field.inputValue(), shown, `${what}: the text once the field is left`);
}

async function paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

const apostrophe = "\u2019";

test("typed amounts: refused keys are not taken, Swiss habits read as meant, an odd grouping commits nothing", async () => {
  const cases = [
    // typed, shown while typing, shown once left, whether the form can be sent
    ["12a3", "123", "123.00", true],
    ["1e9", "19", "19.00", true],
    ["12.3456", "12.34", "12.34", true],
    ["1,5", "1.5", "1.50", true],
    ["1'234.50", `1${apostrophe}234.50`, `1${apostrophe}234.50`, true],
    // A comma reads as the decimal separator until a third digit after it shows it groups.
    ["1,234.5", `1${apostrophe}234.5`, `1${apostrophe}234.50`, true],
    ["1'5", `1${apostrophe}5`, `1${apostrophe}5`, false],
    ["250.5", "250.5", "250.50", true],
  ];
  const field = amountField();
  for (const [typed, whileTyping, shown, complete] of cases) {
    await emptyField(field);
    await field.pressSequentially(typed, { delay: 20 });
    await eventually(() => field.inputValue(), whileTyping, `typed ${typed}: the text while typing`);
    await leave(field, shown, `typed ${typed}`);
    await eventually(submitTakesTaps, complete, `typed ${typed}: the form ${complete ? "can" : "cannot"} be sent`, 10000);
  }
});

test("a pasted amount loses its currency code and blanks, and the payment sends the amount shown", async () => {
  const field = amountField();
  await emptyField(field);
  await paste(" 42");
  await eventually(() => field.inputValue(), "42", "pasted with a blank in front");
  await leave(field, "42.00", "pasted 42");

  await emptyField(field);
  await paste("CHF 1,234.50");
  await eventually(() => field.inputValue(), `1${apostrophe}234.50`, "pasted with its currency code");
  await leave(field, `1${apostrophe}234.50`, "pasted CHF 1,234.50");
  await eventually(submitTakesTaps, true, "the transfer is complete", 10000);
  await shootLightAndDark(page, "amount-entry-pasted");
  await el("payment_wizard_submit").click();
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
  assert.match(plainText(await el("payment_summary_amount").textContent()), new RegExp(`CHF.1${apostrophe}234\\.50`),
    "the amount sent is the one shown");
  await el("payment_summary_close").click();
});
