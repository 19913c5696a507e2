// The date rows of the forms at the largest text size, in German: a payment's execution date and
// a buy order's valid-until date. Each row's label and date grow with the text size like the texts
// of the rows around them, and the label and the date are of one size. Each screen is shot in light
// and dark as date-rows-largest-text-<screen>-<appearance>.png.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { HANG_GUARD_MS, byTestId, eventually, settled, shootLightAndDark, untilVisible, visible } from "../lib/page.mjs";
import { appText, startLargestTextDemo } from "../lib/road.mjs";
import { cancelWizard, plainText, shortcutTile } from "../lib/payments.mjs";
import { openBuyWizardOfTheDemoShare } from "../lib/trading.mjs";

// The body size at the standard text size.
const STANDARD_SIZE = 17;

/** The font sizes of the label and of the date of the date row whose input is `id`. */
function dateRowSizes(page, id) {
  return visible(page, `#display input.date-picker-input[data-testid="${id}"]`).last().evaluate((input) => {
    const row = input.closest(".date-picker");
    const size = (node) => parseFloat(getComputedStyle(node).fontSize);
    return { label: size(row.querySelector(":scope > .text")), date: size(row.querySelector(".date-picker-shown")) };
  });
}

/** The font size of the first text of the element `id`. */
function textSize(page, id) {
  return visible(page, byTestId(id)).last().evaluate((node) =>
    parseFloat(getComputedStyle(node.matches(".text") ? node : node.querySelector(".text")).fontSize));
}

function assertGrown(sizes, neighbour, what) {
  assert.ok(sizes.label > STANDARD_SIZE, `${what}: the label grew: ${JSON.stringify(sizes)}`);
  assert.equal(sizes.date, sizes.label, `${what}: the date is of the label's size`);
  if (neighbour !== undefined)
    assert.equal(sizes.label, neighbour, `${what}: the label is of the size of the rows around it`);
}

describe("in the offline demo", () => {
  let demo;
  let page;
  const el = (id) => visible(page, byTestId(id)).last();

  before(async () => {
    demo = await startLargestTextDemo("de");
    page = demo.page;
  });

  after(async () => demo?.end());

  test("the execution date of a payment grows with the text size", async () => {
    await shortcutTile(page, appText("payment_module_account_transfer", "de")).click();
    await el("payment_wizard").waitFor({ timeout: HANG_GUARD_MS });
    await eventually(async () => plainText(await el("payment_wizard_debit_row").textContent()), (t) => t.includes("Haushalt"),
      "the default debit account", 10000);
    await el("payment_wizard_execution_date").scrollIntoViewIfNeeded();
    await settled(page);
    await shootLightAndDark(page, "date-rows-largest-text-payment");
    const sizes = await dateRowSizes(page, "payment_wizard_execution_date");
    await cancelWizard(page, false);
    assertGrown(sizes, undefined, "execution date");
  });

  test("the valid-until date of a buy order is of the size of the order's other rows", async () => {
    await page.locator("#display nav.tab-bar .tab-item").filter({ hasText: "Trading" }).click();
    await untilVisible(page, byTestId("trading_overview"), "the element trading_overview");
    await openBuyWizardOfTheDemoShare(page);
    await el("trading_wizard_valid_to_date").scrollIntoViewIfNeeded();
    await settled(page);
    await shootLightAndDark(page, "date-rows-largest-text-trading");
    assertGrown(await dateRowSizes(page, "trading_wizard_valid_to_date"), await textSize(page, "trading_wizard_trading_place"),
      "valid until");
  });
});
