// The number of executions of a standing order, typed and pasted the way people do: the field
// keeps three digits, and the count the order goes with is the number the field shows, also once
// the field is left.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { startLoggedInDemo } from "../lib/road.mjs";
import { chooseCreditAccount, openAccountTransfer, typeInto } from "../lib/payments.mjs";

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

test("a pasted number of executions counts as the three digits the field keeps", async () => {
  await openAccountTransfer(page);
  await chooseCreditAccount(page, "CH9708352000100471002");
  await typeInto(page, wizard().locator('[data-testid="payment_wizard_amount"] input').first(), "300", "300");
  await page.keyboard.press("Tab");
  await el("payment_wizard_execution_kind").getByText("Standing order").click();
  await untilVisible(page, byTestId("standing_order_end_rule"), "the element standing_order_end_rule");
  await el("standing_order_end_rule").locator("button.menu-label").first().click();
  await visible(page, '[role="menu"]').getByText("After a number of executions", { exact: true }).last().click();
  await untilVisible(page, byTestId("standing_order_number_of_executions"), "the number-of-executions row");

  const cases = [
    // pasted, shown in the field while editing and once left
    ["99999", "999"],
    ["0005", ""],
    ["42", "42"],
  ];
  const field = countField();
  for (const [pasted, shown] of cases) {
    await emptyField(field);
    await paste(pasted);
    await settled(page);
    assert.equal(await field.inputValue(), shown, `pasted ${JSON.stringify(pasted)}: the field while editing`);
    await page.keyboard.press("Tab");
    // Left, the field shows the count itself once the app has taken the end of editing; an empty
    // field counts as 1.
    await eventually(() => countField().inputValue(), shown === "" ? "1" : String(Number(shown)),
      `pasted ${JSON.stringify(pasted)}: the count once the field is left`);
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
