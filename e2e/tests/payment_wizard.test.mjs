// The payment wizard in the offline demo, opened from the home screen's shortcuts: an account
// transfer, a domestic and an international payment filled with the keyboard (amount, notes
// reduced to the payment character set and cut at their limits, the instruction to the bank), the
// credit account chosen in its picker, the further options of each kind opened, the submit button
// following the form, the account rows on the same background as the rows around them; every
// form shot light and dark. Submitting belongs to the signing road.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, setAppearance, settled, shootLightAndDark, tapBack, visible, untilVisible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { cancelWizard, chooseCreditAccount, chooseCurrency, plainText, shortcutTile, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const wizard = () => el("payment_wizard");
const plain = plainText;
const tile = (label) => shortcutTile(page, label);
const testId = (id) => `[data-testid="${id}"]`;
const fieldIn = (id) => wizard().locator(`${testId(id)} input, ${testId(id)} textarea`).first();
const amountInput = () => fieldIn("payment_wizard_amount");
const submitEnabled = () => takesTaps(el("payment_wizard_submit"));

async function leave(field) {
  await page.keyboard.press("Tab");
  await eventually(() => field.getAttribute("data-hvk-focus"), (v) => v !== "true", "the field gives up its focus");
}

async function openFromShortcut(label) {
  await tile(label).click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
  // The debit account comes with the payment defaults.
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
  await settled(page);
}

/** A new payment to an earlier recipient: search, the recipient's row, its form, the use button. */
async function openThroughRecipient(account) {
  await tile("New payment").click();
  await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
  await visible(page, byTestId("recipient_search_row")).filter({ hasText: account }).last().click();
  await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
  await eventually(() => el("recipient_use_button").evaluate((node) => {
    const button = node.closest("button") ?? node.querySelector("button") ?? node;
    return !(button.disabled || button.getAttribute("aria-disabled") === "true");
  }), true, "the earlier recipient is complete", 10000);
  await el("recipient_use_button").click();
  await wizard().waitFor({ timeout: HANG_GUARD_MS });
}

async function closeWizard() {
  await cancelWizard(page);
  await eventually(() => visible(page, byTestId("payment_wizard")).count(), 0, "the wizard closed", 10000);
  await settled(page);
}

async function openFurtherOptions() {
  await el("payment_wizard_other_options").click();
  await untilVisible(page, byTestId("payment_wizard_other_options_page"), "the element payment_wizard_other_options_page");
  await settled(page);
  return plain(await el("payment_wizard_other_options_page").textContent());
}

before(async () => {
  demo = await startLoggedInDemo();
  page = demo.page;
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  // The home screen settles with its to-dos; a shortcut opened before that may be closed again.
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
});

after(async () => demo?.end());

test("an account transfer is filled with the keyboard and can then be submitted", async () => {
  await openFromShortcut("Account transfer");
  assert.equal(plain(await el("payment_wizard_credit_row").textContent()), "Choose credit account");
  assert.equal(await submitEnabled(), false, "no credit account yet");

  await chooseCreditAccount(page, "CH9708352000100471002");

  const amount = amountInput();
  await typeInto(page, amount, "1250.5", "1250.5");
  await leave(amount);
  await eventually(() => amount.inputValue(), "1,250.50", "the amount is formatted once it is left");

  // Umlauts and currency signs are written out, what the payment texts may not hold is dropped,
  // and the note ends at 35 characters.
  const note = fieldIn("payment_wizard_note");
  await typeInto(page, note, "Miete März 2€ #12!", "Miete Maerz 2EUR 12");
  await typeInto(page, note, " und Nebenkosten Dezember", "Miete Maerz 2EUR 12 und Nebenkosten");
  const recipientNote = fieldIn("payment_wizard_recipient_note");
  await typeInto(page, recipientNote, "Danke für alles", "Danke fuer alles");
  await eventually(submitEnabled, true, "accounts and amount complete the transfer");
  // Both notes, the message to the recipient a multi-line field, span their list row; the message
  // field leaves room only for its clear button.
  const rowWidth = await el("payment_wizard_recipient_note").evaluate((node) => {
    const row = node.closest(".list-row");
    const style = getComputedStyle(row);
    return row.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  });
  const widths = { message: (await el("payment_wizard_recipient_note").boundingBox()).width,
    note: (await el("payment_wizard_note").boundingBox()).width, field: (await recipientNote.boundingBox()).width };
  assert.ok(Math.abs(widths.message - rowWidth) <= 1 && Math.abs(widths.note - rowWidth) <= 1,
    `the notes span their row of ${rowWidth}: ${JSON.stringify(widths)}`);
  assert.ok(widths.field >= rowWidth - 32, `the message field takes the row but for its clear button: ${JSON.stringify(widths)}`);
  await shootLightAndDark(page, "payment-wizard-transfer");

  const options = await openFurtherOptions();
  assert.match(options, /Debit advice/);
  assert.match(options, /Credit advice/);
  assert.doesNotMatch(options, /Instructions to the bank/);
  await shootLightAndDark(page, "payment-wizard-transfer-options");
  await tapBack(page);
  await wizard().waitFor();
  assert.equal(await note.inputValue(), "Miete Maerz 2EUR 12 und Nebenkosten", "the form keeps what was typed");
  await closeWizard();
});

test("the account rows lie on the list like the rows around them, in light and in dark", async () => {
  await openFromShortcut("Account transfer");
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    // What shows at each edge of a row: the colour its row and everything inside it paint there.
    const looks = await wizard().evaluate((root) => {
      const opaque = (c) => c && c !== "transparent" && !/rgba\(.*,\s*0\)$/.test(c);
      const seen = (id) => {
        const node = root.querySelector(`[data-testid="${id}"]`);
        const row = node?.closest(".list-row");
        if (!row) return null;
        const box = row.getBoundingClientRect();
        const colourAt = (x, y) => {
          for (let e = document.elementFromPoint(x, y); e; e = e.parentElement) {
            const c = getComputedStyle(e).backgroundColor;
            if (opaque(c)) return c;
          }
          return null;
        };
        return [colourAt(box.left + 2, box.top + box.height / 2), colourAt(box.left + box.width / 2, box.top + 2),
          colourAt(box.left + box.width / 2, box.top + box.height / 2)];
      };
      return Object.fromEntries(["payment_wizard_debit_row", "payment_wizard_credit_row", "payment_wizard_execution_date"]
        .map((id) => [id, seen(id)]));
    });
    const neighbour = looks.payment_wizard_execution_date;
    assert.ok(neighbour && new Set(neighbour).size === 1, `${appearance}: the execution row is of one colour: ${JSON.stringify(looks)}`);
    for (const id of ["payment_wizard_debit_row", "payment_wizard_credit_row"])
      assert.deepEqual(looks[id], neighbour, `${appearance}: ${id} has the colour of the rows around it: ${JSON.stringify(looks)}`);
  }
  await setAppearance(page, "light");
  await settled(page);
  await shootLightAndDark(page, "payment-wizard-account-rows");
  await closeWizard();
});

test("the wizard's Cancel stands at the bar's margin, as the bar items of the other screens do", async () => {
  // How far the label of a bar item stands from the display's edge on its side.
  const inset = (locator, side) => locator.evaluate((node, side) => {
    const display = document.querySelector("#display").getBoundingClientRect();
    const label = (node.querySelector(".text") ?? node).getBoundingClientRect();
    return side === "leading" ? label.left - display.left : display.right - label.right;
  }, side);
  await openFromShortcut("Account transfer");
  const wizardCancel = await inset(el("payment_wizard_cancel"), "leading");
  await closeWizard();
  await page.fill("#open-url", "//payments/pending");
  await page.click("#open-url-send");
  await el("pending_payments").waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
  const listCancel = visible(page, "#display .presentation header.navigation-bar .button").filter({ hasText: /^Cancel$/ }).last();
  const standard = await inset(listCancel, "trailing");
  await listCancel.click();
  await eventually(() => visible(page, byTestId("pending_payments")).count(), 0, "the list closed", 10000);
  await settled(page);
  assert.equal(wizardCancel, standard, "the wizard's Cancel keeps the margin of the planned payments' Cancel");
});

test("a domestic payment to an earlier recipient is filled with the keyboard", async () => {
  await openThroughRecipient("CH9300762011623852957");
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
  assert.match(plain(await el("payment_wizard_recipient_row").textContent()), /CH93 ?0076/,
    "the recipient row stands where the credit account would, with the chosen recipient");
  assert.equal(await visible(page, byTestId("payment_wizard_bank_charges")).count(), 0);

  const amount = amountInput();
  await typeInto(page, amount, "89.95", "89.95");
  await leave(amount);
  await eventually(() => amount.inputValue(), "89.95", "the amount keeps its two decimals");
  await typeInto(page, fieldIn("payment_wizard_note"), "Rechnung 4711", "Rechnung 4711");
  await typeInto(page, fieldIn("payment_wizard_recipient_note"), "Zahlung für Oktober", "Zahlung fuer Oktober");
  await shootLightAndDark(page, "payment-wizard-domestic");

  const options = await openFurtherOptions();
  assert.match(options, /Debit advice/);
  assert.doesNotMatch(options, /Credit advice/);
  assert.doesNotMatch(options, /Instructions to the bank/);
  await tapBack(page);
  await wizard().waitFor();
  await closeWizard();
});

test("an international payment offers bank charges, express payment and the instruction to the bank", async () => {
  await openThroughRecipient("DE89370400440532013000");
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the default debit account is chosen", 10000);
  await el("payment_wizard_express").waitFor();
  assert.match(plain(await wizard().textContent()), /Bank charges ?Share the charges/, "the charges are shared unless chosen otherwise");
  assert.equal(plain(await el("payment_wizard_currency").textContent()), "EUR", "an international payment starts in euros");
  assert.match(plain(await el("payment_wizard_sepa_check").textContent()), /SEPA payment possible/,
    "an IBAN in euros with shared charges can go as a SEPA payment");

  const amount = amountInput();
  await typeInto(page, amount, "300", "300");
  await leave(amount);
  await eventually(() => amount.inputValue(), "300.00", "the amount gets the currency's decimals");
  await typeInto(page, fieldIn("payment_wizard_recipient_note"), "Invoice 2026-117", "Invoice 2026-117");

  // The currency is confirmed in its picker; the rate of the franc account to the euro follows.
  await chooseCurrency(page, "EUR - Euro");
  await eventually(async () => plain(await el("indicative_exchange_rate").textContent()),
    (t) => /Approx\. ?CHF/.test(t) && /Indicative rate EUR\/CHF/.test(t), "the indicative rate follows the currency", 10000);
  assert.equal(await amount.inputValue(), "300.00", "the amount keeps the euro's two decimals");
  await shootLightAndDark(page, "payment-wizard-international");

  const options = await openFurtherOptions();
  assert.match(options, /Instructions to the bank/);
  assert.doesNotMatch(options, /Credit advice/);
  const instruction = el("payment_options_description_bank").locator("input").first();
  await typeInto(page, instruction, "Please pay in full", "Please pay in full");
  await shootLightAndDark(page, "payment-wizard-international-options");
  await tapBack(page);
  await wizard().waitFor();
  await eventually(async () => plain(await el("payment_wizard_sepa_check").textContent()),
    (t) => /SEPA payment not possible/.test(t), "an instruction to the bank ends the SEPA payment", 10000);
  await closeWizard();
});

test("an account transfer set to repeat goes out once as a standing order and closes the wizard", async () => {
  await openFromShortcut("Account transfer");
  await chooseCreditAccount(page, "CH9708352000100471002");
  const amount = amountInput();
  await typeInto(page, amount, "80", "80");
  await leave(amount);

  // The two kinds are spoken by what they make, not by the date they offer.
  const kinds = el("payment_wizard_execution_kind").locator("input[type=radio]");
  assert.deepEqual(await kinds.evaluateAll((inputs) => inputs.map((input) => input.getAttribute("aria-label"))),
    ["One-off payment", "Standing order"]);
  await el("payment_wizard_execution_kind").getByText("Standing order").click();
  await eventually(async () => plain(await el("payment_wizard_submit").textContent()), "Set up standing order",
    "the main button sets up a standing order", 10000);
  assert.equal(await visible(page, byTestId("payment_wizard_execution_date")).count(), 0,
    "a standing order has no one-off date");
  await eventually(submitEnabled, true, "accounts and amount complete the standing order");
  await shootLightAndDark(page, "payment-wizard-standing-order");
  // The repetition row's surface is its list row's: the section's row background reaches the row,
  // so the row's content shows no patch of its own colour on it.
  for (const appearance of ["light", "dark"]) {
    await setAppearance(page, appearance);
    await settled(page);
    const colours = await el("standing_order_repetition").evaluate((node) => {
      const drawn = (from, upTo) => {
        for (let e = from; e && e !== upTo; e = e.parentElement) {
          const colour = getComputedStyle(e).backgroundColor;
          if (colour !== "rgba(0, 0, 0, 0)" && colour !== "transparent") return colour;
        }
        return null;
      };
      const row = node.closest(".list-row");
      return { content: drawn(node, row), row: drawn(row, null) };
    });
    assert.ok(colours.content, `the repetition row has a surface of its own in ${appearance}`);
    assert.equal(colours.content, colours.row, `the repetition row on its list row in ${appearance}`);
  }
  await setAppearance(page, "light");
  await settled(page);

  // A double tap: the first tap sends it, the answer closes the wizard.
  await el("payment_wizard_submit").dblclick();
  // The wizard closes only on the back-end's answer; the success screen that follows is its own.
  await eventually(() => visible(page, byTestId("payment_wizard")).count(), 0, "the standing order went through", 15000);
  // The success screen is closed again: the next test starts from the home screen under it.
  await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
  await settled(page);
  await el("payment_summary_close").click();
  await eventually(() => visible(page, byTestId("payment_summary")).count(), 0, "the success screen closed", 10000);
  await settled(page);
});

/** The device's day as a date field writes it. */
function todayText() {
  const now = new Date();
  const two = (n) => String(n).padStart(2, "0");
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

test("a domestic payment proposes no day gone by though the demo's payment defaults are old", async () => {
  await openThroughRecipient("CH9300762011623852957");
  await eventually(async () => plain(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Household"),
    "the defaults are there", 10000);
  await el("payment_wizard_execution_date").click();
  const date = page.locator('#display input[type="date"]').last();
  const today = todayText();
  // The demo's defaults were made for 18 December 2026 and have long expired.
  await eventually(() => date.inputValue(), (v) => v >= today, "the proposed date is not in the past", 10000);
  const min = await date.getAttribute("min");
  assert.ok(min && min.slice(0, 10) >= today, `no earlier day can be chosen (min ${min})`);
  await shootLightAndDark(page, "payment-wizard-date-not-past");
  await cancelWizard(page, false);
  await settled(page);
});

test("cancel asks before it throws away an entered amount", async () => {
  await openThroughRecipient("CH9300762011623852957");
  const amount = amountInput();
  await typeInto(page, amount, "120", "120");
  await leave(amount);
  await el("payment_wizard_cancel").click();
  const dialog = () => visible(page, "#display .alert-layer").last();
  await eventually(async () => plain(await dialog().textContent()), (t) => /Discard this payment\?/.test(t) && /will be lost/.test(t),
    "the question with its message", 10000);
  await shootLightAndDark(page, "payment-wizard-discard-question");
  await dialog().locator("button").filter({ hasText: /^\s*Cancel\s*$/ }).last().click();
  await eventually(() => visible(page, "#display .alert-layer button").filter({ hasText: /^\s*Discard\s*$/ }).count(), 0,
    "the question is gone", 10000);
  assert.equal(await visible(page, byTestId("payment_wizard")).count(), 1, "the wizard stays open");
  assert.equal(await amount.inputValue(), "120.00", "with its amount");
  await cancelWizard(page, true);
  await settled(page);
});
