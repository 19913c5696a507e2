// Amounts typed, pasted and corrected in the payment wizard's amount field, in English (United
// States) and German (Switzerland), in Chromium against the offline demo: a text is read as the
// number a person of the region or of a neighbouring habit meant ("1 234,50", "1.234,50",
// "1234,5"), or it stays as typed under the banner that says what is wrong, with the button off;
// the amount the success screen confirms is the one meant. The same habits in an international
// payment in euro and in yen (a currency without decimals, where decimals are said, never joined).
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, tapBack, textSizeShown, visible, untilVisible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { chooseCurrency, plainText, shortcutTile, takesTaps } from "../lib/payments.mjs";

const apostrophe = "\u2019";
const nbsp = "\u00A0";

const regions = [
  {
    name: "English (United States)",
    args: ["--language", "en", "--region", "US"],
    language: "en",
    debit: "Household",
    // typed key by key, the text once the field is left, the problem's text key (none: read)
    typed: [
      ["1 234,50", "1,234.50"],
      ["1234,5", "1,234.50"],
      ["1.234,50", "1,234.50"],
      [`1${apostrophe}234.50`, "1,234.50"],
      ["1,234.5", "1,234.50"],
      ["12,50", "12.50"],
      ["12a3", "12a3", "generic_amount_input_digits_only"],
      ["-50", "-50", "generic_amount_input_sign"],
      ["+50", "+50", "generic_amount_input_sign"],
      ["1e3", "1e3", "generic_amount_input_exponent"],
      ["12.3456", "12.3456", "generic_amount_input_decimals %lld"],
      ["1.2.3", "1.2.3", "generic_amount_input_separator"],
      ["12345678901234567890", "12345678901234567890", "generic_amount_input_too_long"],
      [`1${nbsp}234,50`, "1,234.50"],
      ["1'234.50", "1,234.50"],
      ["CHF 12.50", "12.50"],
      ["12.50 CHF", "12.50"],
      ["12.", "12.00"],
      ["12..50", "12..50", "generic_amount_input_separator"],
      ["1,234", "1,234.00"],
    ],
    pasted: `1${nbsp}234,50`,
    confirmed: /CHF.1,234\.50/,
    yen: [
      ["1'234", "1,234"],
      [`1${nbsp}234`, "1,234"],
      ["12.5", "12.5", "generic_amount_input_whole_only"],
      ["1 234,50", "1 234,50", "generic_amount_input_whole_only"],
      ["-50", "-50", "generic_amount_input_sign"],
    ],
    euro: { typed: "EUR 1.234,50", shown: "1,234.50", confirmed: /EUR.1,234\.50/ },
  },
  {
    name: "German (Switzerland)",
    args: ["--language", "de", "--region", "CH"],
    language: "de",
    debit: "Haushalt",
    typed: [
      ["1 234,50", `1${apostrophe}234.50`],
      ["1234,5", `1${apostrophe}234.50`],
      ["1.234,50", `1${apostrophe}234.50`],
      ["1'234.50", `1${apostrophe}234.50`],
      ["12,50", "12.50"],
      ["CHF 12.50", "12.50"],
      ["1,234", "1,234", "generic_amount_input_separator"],
      ["12a3", "12a3", "generic_amount_input_digits_only"],
      ["-50", "-50", "generic_amount_input_sign"],
      ["1e3", "1e3", "generic_amount_input_exponent"],
      ["12.3456", "12.3456", "generic_amount_input_decimals %lld"],
      [`1${nbsp}234,50`, `1${apostrophe}234.50`],
      [`1${apostrophe}234.50`, `1${apostrophe}234.50`],
      ["1,234.5", `1${apostrophe}234.50`],
      ["+50", "+50", "generic_amount_input_sign"],
      ["12.50 CHF", "12.50"],
      ["12.", "12.00"],
      ["12,,50", "12,,50", "generic_amount_input_separator"],
      ["1.2.3", "1.2.3", "generic_amount_input_separator"],
      ["12345678901234567890", "12345678901234567890", "generic_amount_input_too_long"],
    ],
    pasted: `1${nbsp}234,50`,
    confirmed: new RegExp(`CHF.1${apostrophe}234\\.50`),
    yen: [
      ["1'234", `1${apostrophe}234`],
      ["1 234", `1${apostrophe}234`],
      ["12,5", "12,5", "generic_amount_input_whole_only"],
      ["1.234,50", "1.234,50", "generic_amount_input_whole_only"],
      ["1e3", "1e3", "generic_amount_input_exponent"],
    ],
    euro: { typed: "1 234,50 EUR", shown: `1${apostrophe}234.50`, confirmed: new RegExp(`EUR.1${apostrophe}234\\.50`) },
  },
];

for (const region of regions) {
  describe(region.name, () => {
    let demo;
    let page;
    const el = (id) => visible(page, byTestId(id)).last();
    const wizard = () => el("payment_wizard");
    const amountField = () => wizard().locator('[data-testid="payment_wizard_amount"] input').first();
    const submitTakesTaps = () => takesTaps(el("payment_wizard_submit"));
    const message = (key) => appText(key, region.language).replace("%lld", "2");
    const wizardText = async () => plainText(await wizard().textContent());

    before(async () => {
      demo = await startLoggedInDemo(region.args);
      page = demo.page;
      await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
      await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
      await settled(page);
      await shortcutTile(page, appText("payment_module_account_transfer", region.language)).click();
      await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
      await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()),
        (t) => t.includes(region.debit), "the default debit account is chosen", 10000);
      await el("payment_wizard_credit_row").click();
      await untilVisible(page, byTestId("payment_wizard_credit_picker"), "the element payment_wizard_credit_picker");
      await el("payment_wizard_credit_picker").locator(".list-row", { hasText: "CH9708352000100471002" })
        .locator("button").first().click();
      await tapBack(page);
      await eventually(async () => plainText(await el("payment_wizard_credit_row").textContent()),
        (t) => t.includes("CH9708352000100471002"), "the credit account is the one chosen");
    });

    after(async () => demo?.end());

    /** Empties the amount field the way a user does: select all, delete. */
    async function emptyField(field) {
      await field.click();
      await eventually(() => field.evaluate((input) => input === document.activeElement), true, "the field has the focus");
      await page.keyboard.press("Control+A");
      await eventually(() => field.evaluate((input) => input === document.activeElement
        && input.selectionStart === 0 && input.selectionEnd === input.value.length), true, "the field's text is all marked");
      await page.keyboard.press("Backspace");
      await eventually(() => field.inputValue(), "", "the field is empty");
    }

    async function leave(field, shown, what) {
      await page.keyboard.press("Tab");
      await eventually(() => field.inputValue(), shown, `${what}: the text once the field is left`);
    }

    test("typed amounts are read as meant, or stay as typed under a banner that says why, the button off", async () => {
      const field = amountField();
      for (const [typed, shown, problem] of region.typed) {
        await emptyField(field);
        await field.pressSequentially(typed, { delay: 20 });
        await eventually(() => field.inputValue(), typed, `typed ${typed}: the text stays as typed while typing`);
        await leave(field, shown, `typed ${typed}`);
        if (problem) {
          await eventually(async () => (await wizardText()).includes(message(problem)), true,
            `typed ${typed}: the banner says "${message(problem)}"`);
          await eventually(submitTakesTaps, false, `typed ${typed}: the form cannot be sent`);
        } else {
          await eventually(submitTakesTaps, true, `typed ${typed}: the form can be sent`);
        }
      }
      await shootLightAndDark(page, `amount-entry-kept-${region.language}`);
    });

    test("a refused key corrected: the digits around it keep their places", async () => {
      const field = amountField();
      await emptyField(field);
      await field.pressSequentially("12,5a", { delay: 20 });
      await eventually(async () => (await wizardText()).includes(message("generic_amount_input_digits_only")), true,
        "the letter is named");
      await page.keyboard.press("Backspace");
      await eventually(() => field.inputValue(), "12,5", "the letter taken back");
      await field.pressSequentially("0", { delay: 20 });
      await leave(field, "12.50", "12,5 corrected");
      await eventually(async () => (await wizardText()).includes(message("generic_amount_input_digits_only")), false,
        "the banner goes with the letter");
      await eventually(submitTakesTaps, true, "the form can be sent");
    });

    test("an amount pasted with no-break spaces is sent as meant and confirmed so", async () => {
      const field = amountField();
      await emptyField(field);
      await page.evaluate((t) => navigator.clipboard.writeText(t), region.pasted);
      await page.keyboard.press("Control+V");
      await eventually(() => field.inputValue(), region.pasted, "the pasted text stays while editing");
      await leave(field, region.typed[0][1], "pasted with no-break spaces");
      await eventually(submitTakesTaps, true, "the transfer is complete", 10000);
      await el("payment_wizard_submit").click();
      await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
      await settled(page);
      assert.match(plainText(await el("payment_summary_amount").textContent()), region.confirmed,
        "the amount confirmed is the one meant");
      await el("payment_summary_close").click();
      await eventually(() => page.locator(byTestId("payment_summary")).count(), 0, "the success screen closed", HANG_GUARD_MS);
    });

    // An international payment: the currency's decimals rule the reading, and a change of currency
    // reads the text again. Typed, left, then what the success screen confirms.
    test("in euro and in yen the amount is read with the currency's decimals and confirmed as meant", async () => {
      await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
      await settled(page);
      await shortcutTile(page, appText("payment_module_new_payment", region.language)).click();
      await untilVisible(page, byTestId("recipient_search"), "the element recipient_search");
      await eventually(() => visible(page, byTestId("recipient_search_row")).count(), (n) => n >= 8,
        "the earlier recipients", 10000);
      await visible(page, byTestId("recipient_search_row")).filter({ hasText: "DE89370400440532013000" }).last().click();
      await untilVisible(page, byTestId("recipient_form"), "the element recipient_form");
      await eventually(() => takesTaps(el("recipient_use_button")), true, "the earlier recipient is complete", 10000);
      await el("recipient_use_button").click();
      await untilVisible(page, byTestId("payment_wizard"), "the element payment_wizard");
      await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()),
        (t) => t.includes(region.debit), "the default debit account is chosen", 10000);
      const field = amountField();
      await chooseCurrency(page, "JPY - ");
      for (const [typed, shown, problem] of region.yen) {
        await emptyField(field);
        await field.pressSequentially(typed, { delay: 20 });
        await leave(field, shown, `yen, typed ${typed}`);
        if (problem) {
          await eventually(async () => (await wizardText()).includes(message(problem)), true,
            `yen, typed ${typed}: the banner says "${message(problem)}"`);
          await eventually(submitTakesTaps, false, `yen, typed ${typed}: the form cannot be sent`);
        } else {
          await eventually(submitTakesTaps, true, `yen, typed ${typed}: the form can be sent`, 10000);
        }
      }
      // "12,55" kept in yen; in euro the same text is 12.55.
      await emptyField(field);
      await field.pressSequentially("12,55", { delay: 20 });
      await leave(field, "12,55", "yen, 12,55");
      await shootLightAndDark(page, `amount-entry-yen-decimals-${region.language}`);
      // At the largest text size the message and the kept text still show whole.
      await textSizeShown(page, "accessibility5", field);
      await field.scrollIntoViewIfNeeded();
      await shootLightAndDark(page, `amount-entry-yen-decimals-largest-${region.language}`);
      await textSizeShown(page, "large", field);
      await chooseCurrency(page, "EUR - ");
      await eventually(() => field.inputValue(), "12.55", "euro: the text read again");
      await emptyField(field);
      await field.pressSequentially(region.euro.typed, { delay: 20 });
      await leave(field, region.euro.shown, `euro, typed ${region.euro.typed}`);
      await eventually(submitTakesTaps, true, "the euro payment is complete", 10000);
      await el("payment_wizard_submit").click();
      await untilVisible(page, byTestId("payment_summary"), "the element payment_summary");
      await settled(page);
      assert.match(plainText(await el("payment_summary_amount").textContent()), region.euro.confirmed,
        "the euro amount confirmed is the one meant");
      await el("payment_summary_close").click();
      await eventually(() => page.locator(byTestId("payment_summary")).count(), 0, "the success screen closed", HANG_GUARD_MS);
    });
  });
}
