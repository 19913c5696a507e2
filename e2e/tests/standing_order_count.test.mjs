// The number of executions of a standing order, typed and pasted the way people do: a count of up
// to three digits goes with the order as the field shows it, also once the field is left; a text
// that is no such count (99999, -5, 2.5) stays as pasted under a note that says why, with the
// button off, never cut to another count.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { appText, startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, openAccountTransfer, takesTaps, typeInto } from "../lib/payments.mjs";

let demo;
let page;

const el = (id) => visible(page, byTestId(id)).last();
const wizard = () => el("payment_wizard");
const countField = () => el("standing_order_number_of_executions").locator("input").first();

before(async () => {
  demo = await startLoggedInDemo(["--language", "en"]);
  page = demo.page;
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(page.url()).origin });
  await untilVisible(page, byTestId("shortcuts_strip"), "the element shortcuts_strip");
  await visible(page, byTestId("todo_row")).filter({ hasText: "Offline demo mode" }).last().waitFor({ timeout: HANG_GUARD_MS });
  await settled(page);
});

after(async () => demo?.end());

async function paste(text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press("Control+V");
}

/** Empties the field the way a user does: select all, delete. */
async function emptyField(field) {
  await field.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.press("Backspace");
  await settled(page);
}

test("a pasted number of executions is the count it reads as, or stays as pasted under its note", async () => {
  await openAccountTransfer(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
  await typeInto(page, wizard().locator('[data-testid="payment_wizard_amount"] input').first(), "300", "300");
  await page.keyboard.press("Tab");
  await el("payment_wizard_execution_kind").getByText("Standing order").click();
  await untilVisible(page, byTestId("standing_order_end_rule"), "the element standing_order_end_rule");
  await el("standing_order_end_rule").locator("button.menu-label").first().click();
  await visible(page, '[role="menu"]').getByText("After a number of executions", { exact: true }).last().click();
  await untilVisible(page, byTestId("standing_order_number_of_executions"), "the number-of-executions row");

  const note = () => page.locator(`${byTestId("standing_order_number_of_executions_problem")} >> visible=true`);
  const cases = [
    // pasted, shown in the field once left, the note's text key (none: a count)
    ["99999", "99999", "generic_amount_input_too_long"],
    ["-5", "-5", "generic_amount_input_sign"],
    ["2.5", "2.5", "generic_amount_input_whole_only"],
    ["0", "0", "generic_amount_input_at_least_one"],
    ["0005", "5"],
    ["+5", "+5", "generic_amount_input_sign"],
    ["1e2", "1e2", "generic_amount_input_exponent"],
    ["1,5", "1,5", "generic_amount_input_whole_only"],
    ["1 2", "1 2", "generic_amount_input_separator"],
    ["12345678901234567890", "12345678901234567890", "generic_amount_input_too_long"],
    ["12.", "12"],
    ["42", "42"],
  ];
  const field = countField();
  for (const [pasted, shown, problem] of cases) {
    await emptyField(field);
    await paste(pasted);
    await settled(page);
    assert.equal(await field.inputValue(), pasted, `pasted ${JSON.stringify(pasted)}: kept as pasted while editing`);
    await page.keyboard.press("Tab");
    await eventually(() => countField().inputValue(), shown, `pasted ${JSON.stringify(pasted)}: the field once left`);
    if (problem) {
      await eventually(() => note().textContent(), appText(problem), `pasted ${JSON.stringify(pasted)}: the note`);
      await eventually(() => takesTaps(el("payment_wizard_submit")), false, `pasted ${JSON.stringify(pasted)}: the order cannot be sent`);
    } else {
      await eventually(() => note().count(), 0, `pasted ${JSON.stringify(pasted)}: no note`);
      await eventually(() => takesTaps(el("payment_wizard_submit")), true, `pasted ${JSON.stringify(pasted)}: the order can be sent`);
    }
  }
  await settled(page);
  // The field is as wide as its digits and ends within its row and the display.
  const [fieldBox, rowBox, display] = await Promise.all([
    countField().boundingBox(), el("standing_order_number_of_executions").boundingBox(), page.locator("#display").boundingBox()]);
  assert.ok(fieldBox.x + fieldBox.width <= Math.min(rowBox.x + rowBox.width, display.x + display.width) + 0.5,
    `the count field ends within its row: ${JSON.stringify({ fieldBox, rowBox })}`);
  assert.ok(fieldBox.width < rowBox.width / 2, `the count field is as wide as its digits: ${fieldBox.width} of ${rowBox.width}`);
  await shootLightAndDark(page, "standing-order-count-pasted");
});
